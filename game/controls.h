#pragma once

#include <cstdint>
#include <string>

// The kinds of control on the form and the properties the game and the window
// use. Positions and sizes are twips (1/1440 inch, 15 to a pixel at 96 dpi).
namespace game {

// Twips are kept as single-precision floats and never rounded to pixels: a race
// step of 2 twips is less than a pixel and only adds up because nothing rounds it.
using Twips = float;

inline constexpr Twips kTwipsPerPixel = 15;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Font {
    std::string name;
    int points = 0;
    int weight = 400;
    int charset = 0; // 134: GB2312
};

struct Box {
    Twips Left = 0;
    Twips Top = 0;
    Twips Width = 0;
    Twips Height = 0;
};

struct PushButton : Box {
    std::string Caption;
    bool Enabled = true;
    Rgb BackColor;
    int TabIndex = 0;
};

class OptionGroup;

// A bet button. Its Value is changed only through its group, which keeps at most
// one button of the four selected. Enabled is independent of Value: a disabled
// button can still be the selected one.
struct OptionButton : Box {
    std::string Caption;
    bool Enabled = true;
    int TabIndex = 0;

    bool Value() const { return value_; }

private:
    friend class OptionGroup;
    bool value_ = false;
};

// A runner. Stretch fills the box with the picture, whatever its proportions.
struct Picture : Box {
    bool Stretch = true;
    // The last race's winner, marked for the eye from its result box until
    // Reset; the rules never read it.
    bool Won = false;
};

struct Line {
    Twips X1 = 0;
    Twips Y1 = 0;
    Twips X2 = 0;
    Twips Y2 = 0;
};

struct Label : Box {
    std::string Caption;
    Font font;
    bool AutoSize = false;    // sizes itself to its text
    bool Transparent = true;  // the window colour shows behind the text
    int TabIndex = 0;
    // What a screen reader is told of the label beyond its caption; never
    // drawn. The purse keeps its last change here (game/descriptions.h).
    std::string AccessibleDescription;
};

} // namespace game
