/*
 * Turns a prompt, style and title into a filled-in MessageBox, and finds a box's button by the
 * name a front end reports or by its answer.
 */
#include "runtime/MessageBox.h"

#include "runtime/RuntimeError.h"

#include <algorithm>
#include <stdexcept>

namespace runtime {

namespace {

constexpr BoxButton kOk{MsgBoxResult::Ok, "ok", "确定"};
constexpr BoxButton kYes{MsgBoxResult::Yes, "yes", "是"};
constexpr BoxButton kNo{MsgBoxResult::No, "no", "否"};

} // namespace

const BoxButton* MessageBox::button(std::string_view name) const
{
    const auto found = std::find_if(buttons.begin(), buttons.end(), [&](const BoxButton& b) { return b.name == name; });
    // Points into `buttons`, so it holds only while the box lives and its buttons are unchanged.
    return found == buttons.end() ? nullptr : &*found;
}

const BoxButton& MessageBox::button(MsgBoxResult answer) const
{
    const auto found =
        std::find_if(buttons.begin(), buttons.end(), [&](const BoxButton& b) { return b.answer == answer; });
    if (found == buttons.end())
        throw std::logic_error("the box has no button for that answer");
    return *found;
}

MessageBox messageBox(std::string_view prompt, MsgBoxStyle style, std::string_view title,
                      std::string_view description)
{
    MessageBox box;
    box.title = title;
    box.prompt = prompt;
    box.description = description;
    box.style = style;
    if (style == MsgBoxStyle::YesNoQuestion) {
        box.icon = BoxIcon::Question;
        box.buttons = {kYes, kNo};
        // Both answers start as Ok, which this box has no button for: left so,
        // button(box.defaultAnswer) would throw.
        box.defaultAnswer = MsgBoxResult::Yes;
        box.escapeAnswer = MsgBoxResult::No;
    } else {
        box.buttons = {kOk};
    }
    return box;
}

MessageBox errorBox(std::string_view errorText)
{
    // The joined text is a temporary; messageBox copies it into the box's prompt before it goes.
    MessageBox box = messageBox(std::string(kErrorBoxLead) + std::string(errorText), MsgBoxStyle::Ok,
                                kApplicationTitle);
    box.icon = BoxIcon::Critical;
    return box;
}

} // namespace runtime
