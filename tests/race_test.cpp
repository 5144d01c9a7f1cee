/*
 * Runs onStart on a bare Form1, with no window: scripted draws pick the lanes, a scripted shell
 * records the boxes, and the form's fields are compared afterwards. The Race tests pin where the
 * runners stop, how many draws are taken and which bet buttons end up disabled. The Settlement
 * tests put lane 1 on the finish so that a single draw ends the race, which leaves the purse, the
 * boxes and the buttons to check. A script has to match its race draw for draw: ScriptedRandom
 * throws when it runs out, and unused draws leave taken() below size().
 */
#include "game/Form1.h"
#include "game/handlers.h"
#include "game/race.h"
#include "support/ScriptedRandom.h"
#include "support/ScriptedShell.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using game::Form1;
using runtime::MsgBoxStyle;
using testing_support::ScriptedRandom;
using testing_support::ScriptedShell;

std::array<float, 4> lefts(const Form1& form)
{
    return {form.Image1(1).Left, form.Image1(2).Left, form.Image1(3).Left, form.Image1(4).Left};
}

std::array<bool, 4> betButtonsEnabled(const Form1& form)
{
    return {form.Option1(1).Enabled, form.Option1(2).Enabled, form.Option1(3).Enabled, form.Option1(4).Enabled};
}

// GoogleTest builds a new fixture for each test, so moved runners, scripted draws and recorded
// boxes do not carry over.
class Race : public ::testing::Test {
protected:
    // The shell copies the form through this pointer each time a box opens; without it a BoxCall
    // would hold a default Form1.
    Race() { shell.watched = &form; }

    Form1 form;
    ScriptedShell shell;
    ScriptedRandom random;
};

TEST_F(Race, FromResetTheWinnerStopsExactlyOnTheFinishAndOnlyMoversLoseTheirBetButton)
{
    game::onReset(form);
    form.Option1.select(2);
    // First draw tests lane 2 before anything moves; then 10 steps for lane 1,
    // 5 for lane 3, and lane 2 runs its 2820 steps from 585 to 6225.
    random.then(2).then(1, 10).then(3, 5).then(2, 2820);
    EXPECT_FALSE(game::reachedFinish(form, 2));

    game::onStart(form, random, shell);

    EXPECT_EQ(random.taken(), random.size()) << "the race ends on the step that reaches the finish";
    EXPECT_EQ(random.taken(), 1 + 10 + 5 + 2820u) << "draws are one more than steps";
    // A step is 2 twips: lane 2 covers 6225 - 585 = 5640 in 2820 steps, lane 1 ends at 585 + 10 ×
    // 2 = 605 and lane 3 at 585 + 5 × 2 = 595.
    EXPECT_EQ(lefts(form), (std::array<float, 4>{605, 6225, 595, 585}));
    EXPECT_TRUE(game::reachedFinish(form, 2)) << "its right edge is exactly on the finish line";
    EXPECT_EQ(betButtonsEnabled(form), (std::array<bool, 4>{false, false, false, true}));
    // An ASSERT, because boxes[0] below must exist.
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].prompt, "你赢了 !");
    EXPECT_EQ(form.Label2.Caption, "60");
    EXPECT_FALSE(form.Command1.Enabled);
}

TEST_F(Race, FromTheStoredStartTheWinnerStopsOneTwipPast)
{
    form.Command1.Enabled = true;
    random.then(4).then(4, 2813);

    game::onStart(form, random, shell);

    // From 600, 2812 steps reach 6224, one short of 6225, so a 2813th is needed and ends on 6226.
    // The opening draw makes it 2814.
    EXPECT_EQ(random.taken(), 2814u);
    EXPECT_EQ(lefts(form), (std::array<float, 4>{600, 600, 600, 6226}));
    EXPECT_EQ(shell.boxes.at(0).prompt, "你输了!") << "no bet button is selected";
}

TEST_F(Race, OnlyTheRunnerJustMovedIsTested)
{
    // Runner 4 stands past the finish but is not drawn until the end: the race
    // goes on while others move, then lane 4 moves once more and wins.
    game::onReset(form);
    form.Image1(4).Left = 6300;
    form.Option1.select(4);
    random.then(1).then(1, 3).then(3, 2).then(4);

    game::onStart(form, random, shell);

    EXPECT_EQ(random.taken(), 7u);
    // Lane 1's opening draw is only a test, so its three further draws take it from 585 to 591.
    // Lane 4 steps from 6300 to 6302 before it is tested.
    EXPECT_EQ(lefts(form), (std::array<float, 4>{591, 585, 589, 6302}));
    EXPECT_EQ(shell.boxes.at(0).prompt, "你赢了 !");
}

TEST_F(Race, ARunnerAlreadyPastTheFinishWinsAtOnceWhenDrawnFirst)
{
    game::onReset(form);
    form.Image1(3).Left = 6225;
    form.Option1.select(1);
    form.Option1(1).Enabled = false; // a disabled selected button is still the bet
    random.then(3);

    game::onStart(form, random, shell);

    EXPECT_EQ(random.taken(), 1u) << "no step at all";
    EXPECT_EQ(lefts(form), (std::array<float, 4>{585, 585, 6225, 585}));
    // Lane 1 is false because the test disabled it; the winner's own button stays enabled, since
    // nobody moved.
    EXPECT_EQ(betButtonsEnabled(form), (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(shell.boxes.at(0).prompt, "你输了!");
    EXPECT_EQ(form.Label2.Caption, "30");
}

TEST_F(Race, TheSelectedButtonCountsEvenWhenDisabled)
{
    game::onReset(form);
    form.Option1.select(3);
    form.Option1(3).Enabled = false;
    form.Image1(3).Left = 6225;
    random.then(3);

    game::onStart(form, random, shell);

    // Settlement that looked only at enabled buttons would find no bet here and report a loss.
    EXPECT_EQ(shell.boxes.at(0).prompt, "你赢了 !");
}

// Settlement: a race won at once by lane 1, with the bet on lane 1 (win) or
// lane 2 (loss), from a given purse.
struct SettlementCase {
    const char* purse;
    bool win;
    const char* purseAfter;
    bool topUp;
};

TEST(Settlement, ShowsTheResultThenSettlesThenWarnsInThatOrder)
{
    // A win adds 20 and a loss takes 10, so losing from 10 is the one row that comes down to 0 and
    // expects the top-up box.
    const SettlementCase cases[] = {
        {"10", true, "30", false}, {"10", false, "0", true},   {"20", true, "40", false},
        {"20", false, "10", false}, {"40", true, "60", false}, {"40", false, "30", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("purse ") + c.purse + (c.win ? " win" : " lose"));
        Form1 form;
        ScriptedShell shell;
        shell.watched = &form;
        ScriptedRandom random;
        form.Label2.Caption = c.purse;
        form.Image1(1).Left = 6225;
        form.Option1.select(c.win ? 1 : 2);
        // Enabled first, so that true in the result box's copy and false after the race show when
        // Start was disabled.
        form.Command1.Enabled = true;
        random.then(1);

        game::onStart(form, random, shell);

        ASSERT_EQ(shell.boxes.size(), c.topUp ? 2u : 1u);
        const auto& result = shell.boxes[0];
        EXPECT_EQ(result.prompt, c.win ? "你赢了 !" : "你输了!");
        EXPECT_EQ(result.style, MsgBoxStyle::Ok);
        EXPECT_EQ(result.title, "Zandrel");
        // result.form is the copy taken while the box was open; form itself has been settled by
        // now.
        EXPECT_EQ(result.form.Label2.Caption, c.purse) << "the purse changes only after the result box";
        EXPECT_TRUE(result.form.Command1.Enabled) << "Start is disabled last";
        if (c.topUp) {
            const auto& topUp = shell.boxes[1];
            EXPECT_EQ(topUp.prompt, "请充值！ ");
            EXPECT_EQ(topUp.style, MsgBoxStyle::Ok);
            EXPECT_EQ(topUp.title, "Zandrel");
            EXPECT_EQ(topUp.form.Label2.Caption, c.purseAfter) << "the warning follows the settlement";
            EXPECT_TRUE(topUp.form.Command2.Enabled) << "Reset is disabled after the warning";
        }
        EXPECT_EQ(form.Label2.Caption, c.purseAfter);
        EXPECT_FALSE(form.Command1.Enabled);
        EXPECT_EQ(form.Command2.Enabled, !c.topUp);
        EXPECT_TRUE(form.Command3.Enabled);
    }
}

TEST(Settlement, APurseTextThatIsNotANumberCountsAsZero)
{
    // The race reads the purse leniently, so a text that is no number settles
    // from 0; the new purse is the race's own text and reads back strictly.
    Form1 form;
    ScriptedShell shell;
    ScriptedRandom random;
    form.Label2.Caption = "四十";
    form.Image1(1).Left = 6225;
    random.then(1);
    game::onStart(form, random, shell);
    // With no bet selected the race is lost: 0 - 10 = -10. The second box shows that the warning
    // also comes below zero.
    EXPECT_EQ(form.Label2.Caption, "-10");
    EXPECT_EQ(shell.boxes.size(), 2u);
}

} // namespace
