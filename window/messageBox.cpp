#include "window/messageBox.h"

#include "window/placement.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace window {

namespace {

// What a reader is told beside the box's text. Readers before Orca 48 speak a
// box's text and then its description. Orca 48 speaks the description of an
// alert in place of its text, so with the Qt that comes with it (6.8, which
// can announce) the box keeps its text alone and the rest is announced once
// the box is up: each part is heard once either way.
void tellReader(QMessageBox& box, const QString& description)
{
    if (description.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QTimer::singleShot(0, &box, [&box, description] {
        QAccessibleAnnouncementEvent announcement(&box, description); // polite: after what is being said
        QAccessible::updateAccessibility(&announcement);
    });
#else
    box.setAccessibleDescription(description);
#endif
}

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A modal box with one button 确定, which Enter and Esc press too.
void showOkBox(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon,
               const QString& description = {})
{
    PlacedMessageBox box(parent);
    tellReader(box, description);
    box.setWindowTitle(title);
    box.setIcon(icon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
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
    QPushButton* yes = box.addButton(kYesText, QMessageBox::YesRole);
    QPushButton* no = box.addButton(kNoText, QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? runtime::MsgBoxResult::Yes : runtime::MsgBoxResult::No;
}

void showErrorBox(QWidget* parent, const QString& error)
{
    showOkBox(parent, fromUtf8(runtime::kApplicationTitle), QStringLiteral("运行时错误：") + error,
              QMessageBox::Critical);
}

} // namespace window
