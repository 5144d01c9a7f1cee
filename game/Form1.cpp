/*
 * Fills in the form's start-up state. Positions are in twips, 15 to a pixel at 96 dots per inch,
 * so 7590 x 4290 gives a 506 x 286 window. The constructor's initialiser list sets the lines and
 * push buttons, and its body then places the per-lane controls and the labels.
 */
#include "game/Form1.h"

namespace game {

namespace {

constexpr Twips kLaneSpacing = 720;
constexpr Rgb kButtonFace{255, 255, 192};

// Lane 4 gives y = 480 + 720 * 3 = 2640, still within the finish line's 240 to 2760.
Line laneLine(int lane)
{
    const Twips y = 480 + kLaneSpacing * static_cast<Twips>(lane - 1);
    return {1440, y, 7080, y};
}

PushButton pushButton(Twips left, Twips top, const char* caption, bool enabled, int tabIndex)
{
    PushButton button;
    static_cast<Box&>(button) = {left, top, 1095, 375};
    button.Caption = caption;
    button.Enabled = enabled;
    button.BackColor = kButtonFace;
    button.TabIndex = tabIndex;
    return button;
}

} // namespace

Form1::Form1()
    : Caption("Zandrel"), ClientWidth(7590), ClientHeight(4290), BackColor{192, 255, 192},
      Line1(laneLine(1)), Line2(laneLine(2)), Line3(laneLine(3)), Line4(laneLine(4)),
      Line5{7080, 240, 7080, 2760},
      Command1(pushButton(4560, 2880, "开始", false, 4)),
      Command2(pushButton(5880, 2880, "复位", true, 5)),
      Command3(pushButton(5880, 3600, "退出", true, 6))
{
    for (int k = 1; k <= 4; ++k) {
        const Twips offset = kLaneSpacing * static_cast<Twips>(k - 1);

        OptionButton& bet = Option1(k);
        static_cast<Box&>(bet) = {120, 240 + offset, 255, 255};
        bet.Caption = "Option1";
        // The tab order starts here: bets take 0 to 3, push buttons 4 to 6, labels 7 and 8.
        bet.TabIndex = k - 1;

        Picture& runner = Image1(k);
        static_cast<Box&>(runner) = {600, 120 + offset, 855, 375};
    }

    static_cast<Box&>(Label1) = {240, 2880, 1440, 495};
    Label1.Caption = "赌金：";
    Label1.font = {"宋体", 24, 400, 134};
    Label1.AutoSize = true;
    Label1.TabIndex = 7;

    static_cast<Box&>(Label2) = {2040, 2880, 1335, 735};
    Label2.Caption = "40";
    Label2.font = {"宋体", 36, 400, 134};
    Label2.TabIndex = 8;
}

} // namespace game
