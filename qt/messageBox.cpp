#include "qt/messageBox.h"

#include "qt/placement.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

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

QMessageBox::Icon icon(runtime::BoxIcon icon)
{
    switch (icon) {
    case runtime::BoxIcon::Question:
        return QMessageBox::Question;
    case runtime::BoxIcon::Critical:
        return QMessageBox::Critical;
    case runtime::BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole role(runtime::MsgBoxResult answer)
{
    switch (answer) {
    case runtime::MsgBoxResult::Yes:
        return QMessageBox::YesRole;
    case runtime::MsgBoxResult::No:
        return QMessageBox::NoRole;
    case runtime::MsgBoxResult::Ok:
        break;
    }
    return QMessageBox::AcceptRole;
}

} // namespace

runtime::MsgBoxResult showMessageBox(QWidget* parent, const runtime::MessageBox& design,
                                     const QString& spokenDescription)
{
    PlacedMessageBox box(parent);
    box.setWindowTitle(fromUtf8(design.title));
    box.setIcon(icon(design.icon));
    box.setTextFormat(Qt::PlainText);
    box.setText(fromUtf8(design.prompt));
    tellReader(box, spokenDescription);
    std::vector<std::pair<QPushButton*, runtime::MsgBoxResult>> buttons;
    for (const runtime::BoxButton& button : design.buttons) {
        QPushButton* added = box.addButton(fromUtf8(button.caption), role(button.answer));
        buttons.emplace_back(added, button.answer);
        if (button.answer == design.defaultAnswer)
            box.setDefaultButton(added);
        if (button.answer == design.escapeAnswer)
            box.setEscapeButton(added);
    }
    box.exec();
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return design.escapeAnswer;
}

} // namespace window
