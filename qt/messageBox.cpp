#include "qt/messageBox.h"

#include "qt/placement.h"

#include "runtime/RuntimeError.h"

#include <QMessageBox>
#include <QPushButton>

namespace window {

namespace {

// What a reader is told of a box beyond its title and buttons, once its text
// is set. Orca before 48 speaks a box's text and then its description, so
// there the description is what the text leaves out. Orca 48 speaks an alert's
// description in place of its text, and without one only labels of three or
// more space-separated words, which a Chinese phrase never is: with the Qt that
// comes with it (6.8) the description is the text itself, then what it leaves
// out. Either way each part is heard once, the text first.
void tellReader(QMessageBox& box, const QString& beyondText)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    box.setAccessibleDescription(beyondText.isEmpty() ? box.text() : box.text() + u' ' + beyondText);
#else
    box.setAccessibleDescription(beyondText);
#endif
}

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A modal box with one button 确定, which Enter and Esc press too.
void showOkBox(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon,
               const QString& description = {})
{
    PlacedMessageBox box(parent);
    box.setWindowTitle(title);
    box.setIcon(icon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    tellReader(box, description);
    QPushButton* ok = box.addButton(kOkText, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace

runtime::MsgBoxResult showMessageBox(QWidget* parent, std::string_view prompt, runtime::MsgBoxStyle style,
                                     std::string_view title, const QString& description)
{
    if (style == runtime::MsgBoxStyle::Ok) {
        showOkBox(parent, fromUtf8(title), fromUtf8(prompt), QMessageBox::NoIcon, description);
        return runtime::MsgBoxResult::Ok;
    }

    PlacedMessageBox box(parent);
    box.setWindowTitle(fromUtf8(title));
    box.setIcon(QMessageBox::Question);
    box.setTextFormat(Qt::PlainText);
    box.setText(fromUtf8(prompt));
    tellReader(box, {});
    QPushButton* yes = box.addButton(kYesText, QMessageBox::YesRole);
    QPushButton* no = box.addButton(kNoText, QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? runtime::MsgBoxResult::Yes : runtime::MsgBoxResult::No;
}

void showErrorBox(QWidget* parent, const QString& error)
{
    showOkBox(parent, fromUtf8(runtime::kApplicationTitle), QString::fromUtf8(runtime::kErrorBoxLead) + error,
              QMessageBox::Critical);
}

} // namespace window
