#pragma once

#include "game/ControlArray.h"
#include "game/controls.h"

#include <string>

namespace game {

// The game's only window and its whole state: where the runners stand, which
// lane is backed, what may be clicked and the purse all live in its controls'
// properties. Lane k (1 at the top) is Image1(k), Option1(k) and Line<k>.
struct Form1 {
    // Starts in the stored design's start-up state.
    Form1();

    std::string Caption;
    Twips ClientWidth = 0;
    Twips ClientHeight = 0;
    Rgb BackColor;

    OptionGroup Option1;        // bet buttons
    ControlArray<Picture> Image1; // runners
    Line Line1, Line2, Line3, Line4; // lane lines; Line1.X1 is the start line
    Line Line5;                      // finish line
    Label Label1;                    // "赌金："
    Label Label2;                    // the purse, as text
    PushButton Command1;             // Start
    PushButton Command2;             // Reset
    PushButton Command3;             // Exit
};

} // namespace game
