#pragma once

#include <optional>
#include <string_view>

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

// What the game needs from the desktop it runs on: modal boxes and the end of
// the program. The window implements it with real boxes; tests script it.
class Shell {
public:
    virtual ~Shell() = default;

    // Shows a modal box and returns the button pressed. While the box is open
    // the window takes no input, but it is repainted as the form stands. The
    // description, if any, is what a screen reader is told of the box beyond
    // its text; the box shows only its prompt and title.
    MsgBoxResult msgBox(std::string_view prompt, MsgBoxStyle style,
                        std::optional<std::string_view> title = std::nullopt, std::string_view description = {})
    {
        return showBox(prompt, style, title.value_or(kApplicationTitle), description);
    }

    // Ends the program at once: no further event reaches the game.
    virtual void endProgram() = 0;

protected:
    virtual MsgBoxResult showBox(std::string_view prompt, MsgBoxStyle style, std::string_view title,
                                 std::string_view description) = 0;
};

} // namespace runtime
