#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// The title every box carries unless the caller gives one.
inline constexpr std::string_view kApplicationTitle = "Zandrel";

// The two kinds of box the game asks for; the values are the style codes.
enum class MsgBoxStyle : int {
    Ok = 0,              // one OK button, no icon
    YesNoQuestion = 100, // Yes and No buttons with a question mark
};

// The button the player pressed; the values are the answer codes.
enum class MsgBoxResult : int {
    Ok = 1,
    Yes = 6,
    No = 7,
};

enum class BoxIcon { None, Question, Critical };

// A box's button: the answer it gives, the name a front end reports it by,
// and its caption.
struct BoxButton {
    MsgBoxResult answer;
    std::string_view name;
    std::string_view caption;
};

// A modal box as every front end shows it: the front end draws what is
// declared here and reports which button was pressed; it decides nothing of
// its own. Enter presses the default button (the one focused when the box
// opens), Escape or closing the box the escape button.
struct MessageBox {
    std::string title;
    std::string prompt;
    // What a screen reader is told beyond the prompt; a front end may also
    // show it, smaller, under the prompt.
    std::string description;
    MsgBoxStyle style = MsgBoxStyle::Ok;
    BoxIcon icon = BoxIcon::None;
    std::vector<BoxButton> buttons; // in the order shown
    MsgBoxResult defaultAnswer = MsgBoxResult::Ok;
    MsgBoxResult escapeAnswer = MsgBoxResult::Ok;

    // The button a front end reports by `name`; nullptr for a name the box
    // has no button of.
    const BoxButton* button(std::string_view name) const;
    const BoxButton& button(MsgBoxResult answer) const;
};

// The box the game asks for by prompt, style and title.
MessageBox messageBox(std::string_view prompt, MsgBoxStyle style, std::string_view title,
                      std::string_view description = {});

// The runtime's error box, which ends the program: the error's text after
// kErrorBoxLead, a critical sign, one OK button.
MessageBox errorBox(std::string_view errorText);

} // namespace runtime
