/*
 * Plays whole rounds through clicks alone and checks what the form shows after each. The fixture
 * joins a game to scripted draws and a scripted shell, so a race has a known winner and no box
 * waits for a player. situation() folds the form into one value, which a test compares with an
 * expected one or with a snapshot taken earlier. Draws, and any answer a test depends on, are
 * queued before the click that uses them, because the race and its boxes are over when the click
 * returns.
 */
#include "game/Game.h"
#include "support/ScriptedRandom.h"
#include "support/ScriptedShell.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::Clickable;
using game::Form1;
using runtime::MsgBoxResult;
using runtime::MsgBoxStyle;
using testing_support::ScriptedRandom;
using testing_support::ScriptedShell;

// What a player can see of the state: enabled flags, bet, runners, purse.
struct Situation {
    // Filled by position here and in the tests, so the order of the fields matters: start and
    // reset are both bool, and swapping them would still compile.
    bool start;
    bool reset;
    std::array<bool, 4> betEnabled;
    int selected; // 0: none
    std::array<float, 4> lefts;
    std::string purse;
    friend bool operator==(const Situation&, const Situation&) = default;
};

Situation situation(const Form1& form)
{
    Situation s{form.Command1.Enabled, form.Command2.Enabled, {}, 0, {}, form.Label2.Caption};
    for (int k = 1; k <= 4; ++k) {
        // The controls count from 1 and the arrays from 0: Option1(4) lands in betEnabled[3].
        s.betEnabled[static_cast<std::size_t>(k - 1)] = form.Option1(k).Enabled;
        s.lefts[static_cast<std::size_t>(k - 1)] = form.Image1(k).Left;
        if (form.Option1(k).Value())
            s.selected = k;
    }
    return s;
}

constexpr std::array<bool, 4> kAllEnabled{true, true, true, true};
// A fresh form has its runners at 600 and Reset puts them at 585, so the positions also tell
// whether Reset has run.
constexpr std::array<float, 4> kAtStart{600, 600, 600, 600};
constexpr std::array<float, 4> kOnMarks{585, 585, 585, 585};

class Cycle : public ::testing::Test {
protected:
    Cycle()
    {
        auto scripted = std::make_unique<ScriptedRandom>();
        // The raw pointer is taken before the move: the game then owns the draws, and the pointer
        // is good only while the game lives.
        random = scripted.get();
        game = std::make_unique<game::Game>(shell, std::move(scripted));
        shell.watched = &game->form();
    }

    const Form1& form() const { return game->form(); }

    // Declared before the game and so destroyed after it, which keeps the shell alive for as long
    // as the game can call it.
    ScriptedShell shell;
    ScriptedRandom* random = nullptr;
    std::unique_ptr<game::Game> game;
};

TEST_F(Cycle, WaitingBetPlacedRaceOverAndBackAgain)
{
    EXPECT_EQ(situation(form()), (Situation{false, true, kAllEnabled, 0, kAtStart, "40"})) << "waiting for a bet";

    game->click(Clickable::Option1, 2);
    EXPECT_EQ(situation(form()), (Situation{true, true, kAllEnabled, 2, kAtStart, "40"})) << "bet placed";

    game->click(Clickable::Option1, 3);
    EXPECT_EQ(situation(form()), (Situation{true, true, kAllEnabled, 3, kAtStart, "40"})) << "the bet moves";

    // Runner 1 alone leaves its place, from 600 to 6226, and its bet button alone ends disabled.
    // The bet stands on 3, so the purse drops from 40 to 30.
    random->then(1).then(1, 2813);
    game->click(Clickable::Command1);
    EXPECT_EQ(situation(form()),
              (Situation{false, true, {false, true, true, true}, 3, {6226, 600, 600, 600}, "30"}))
        << "race over";

    game->click(Clickable::Command2);
    EXPECT_EQ(situation(form()), (Situation{false, true, kAllEnabled, 3, kOnMarks, "30"}))
        << "Reset keeps the bet and the purse, and Start stays disabled until a bet button is clicked";
}

TEST_F(Cycle, ResetTwiceIsResetOnce)
{
    game->click(Clickable::Command2);
    const Situation once = situation(form());
    game->click(Clickable::Command2);
    EXPECT_EQ(situation(form()), once);
    // Reset sets a position instead of shifting by 15; a shift would leave the runners at 570
    // after the second click.
    EXPECT_EQ(once.lefts, kOnMarks);
}

TEST_F(Cycle, ResetAfterABetDisarmsStart)
{
    game->click(Clickable::Option1, 4);
    game->click(Clickable::Command2);
    EXPECT_FALSE(form().Command1.Enabled);
    game->click(Clickable::Command1);
    EXPECT_EQ(random->taken(), 0u) << "a click on disabled Start runs no race";
    EXPECT_TRUE(shell.boxes.empty());
}

TEST_F(Cycle, ClicksOnDisabledControlsDoNothing)
{
    random->then(2).then(2, 2813);
    game->click(Clickable::Option1, 1);
    game->click(Clickable::Command1);
    const Situation after = situation(form());
    // Were this button still enabled, the click below could rightly move the bet and the
    // comparison would prove nothing.
    ASSERT_FALSE(form().Option1(2).Enabled);

    game->click(Clickable::Option1, 2);
    game->click(Clickable::Command1);
    EXPECT_EQ(situation(form()), after);
    EXPECT_EQ(after.selected, 1) << "a disabled bet button cannot be selected by a click";
}

TEST_F(Cycle, OutOfMoneyLeavesOnlyExit)
{
    // Four straight losses from 40 leave 0: the warning shows and Reset goes.
    // As in any real race, every runner moves, so every bet button ends disabled.
    for (const char* purse : {"30", "20", "10", "0"}) {
        // The race before has left the bet buttons disabled, so each round needs Reset before its
        // bet. In the first round it only moves the runners to their marks.
        game->click(Clickable::Command2);
        game->click(Clickable::Option1, 1);
        random->then(2).then(1).then(3).then(4).then(2, 2820);
        game->click(Clickable::Command1);
        EXPECT_EQ(form().Label2.Caption, purse);
    }
    // The losing race shows its result box first, so the warning is the last box recorded.
    EXPECT_EQ(shell.boxes.back().prompt, "请充值！ ");
    EXPECT_FALSE(form().Command1.Enabled);
    EXPECT_FALSE(form().Command2.Enabled);

    const Situation dead = situation(form());
    for (Clickable c : {Clickable::Command1, Clickable::Command2})
        game->click(c);
    for (int k = 1; k <= 4; ++k)
        game->click(Clickable::Option1, k);
    EXPECT_EQ(situation(form()), dead);
    EXPECT_TRUE(form().Command3.Enabled);
}

TEST_F(Cycle, ExitAsksAndEndsOnlyOnYes)
{
    game->click(Clickable::Option1, 2);
    const Situation before = situation(form());

    // Queued before the click, since the box takes its answer while the click is still running.
    shell.answer(MsgBoxResult::No);
    game->click(Clickable::Command3);
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].prompt, " 你真的想退出吗？");
    EXPECT_EQ(shell.boxes[0].style, MsgBoxStyle::YesNoQuestion);
    EXPECT_EQ(shell.boxes[0].title, "退出");
    EXPECT_EQ(shell.endProgramCalls, 0);
    EXPECT_EQ(situation(form()), before) << "No changes nothing";

    shell.answer(MsgBoxResult::Yes);
    game->click(Clickable::Command3);
    EXPECT_EQ(shell.boxes.size(), 2u);
    EXPECT_EQ(shell.endProgramCalls, 1);
}

// Clicks that arrive while a box is open (a screen reader's press action goes
// past a modal box) reach no handler: the box's own handler runs to its end as
// if they had never come, and a click after it has returned works again.
TEST_F(Cycle, ClicksWhileABoxIsOpenAreDropped)
{
    int boxesClickedIn = 0;
    shell.whileOpen = [&] {
        // Taken inside the open box, so what the handler had already changed by then is not
        // counted against the clicks.
        const Situation open = situation(form());
        const std::size_t draws = random->taken();
        const std::size_t boxes = shell.boxes.size();
        for (Clickable c : {Clickable::Command1, Clickable::Command2, Clickable::Command3})
            game->click(c);
        for (int k = 1; k <= 4; ++k)
            game->click(Clickable::Option1, k);
        EXPECT_EQ(situation(form()), open) << "inside " << shell.boxes.back().prompt;
        EXPECT_EQ(random->taken(), draws) << "no second race";
        EXPECT_EQ(shell.boxes.size(), boxes) << "no box over the box";
        ++boxesClickedIn;
    };

    // Four lost races: four result boxes, the last followed by the top-up box.
    for (const char* purse : {"30", "20", "10", "0"}) {
        game->click(Clickable::Command2);
        game->click(Clickable::Option1, 1);
        random->then(2).then(1).then(3).then(4).then(2, 2820);
        game->click(Clickable::Command1);
        EXPECT_EQ(form().Label2.Caption, purse) << "settled once";
    }
    shell.answer(MsgBoxResult::No);
    game->click(Clickable::Command3);

    std::vector<std::string> prompts;
    for (const auto& box : shell.boxes)
        prompts.push_back(box.prompt);
    EXPECT_EQ(prompts, (std::vector<std::string>{"你输了!", "你输了!", "你输了!", "你输了!", "请充值！ ",
                                                 " 你真的想退出吗？"}));
    // Four result boxes, the top-up box and the exit box make six; this also shows that the checks
    // inside the hook really ran.
    EXPECT_EQ(boxesClickedIn, 6);
    EXPECT_EQ(shell.endProgramCalls, 0) << "the Exit clicked inside the exit box asked nothing";

    // The hook goes first, so that this last Exit is a plain click with no others inside its box.
    shell.whileOpen = nullptr;
    shell.answer(MsgBoxResult::Yes);
    game->click(Clickable::Command3);
    EXPECT_EQ(shell.endProgramCalls, 1);
}

TEST(CycleRestart, EveryProgramStartShowsFortyAgain)
{
    // One shell serves both games, so a purse of 40 in the second shows that nothing carried over
    // through the shell or through static state.
    ScriptedShell shell;
    {
        game::Game first(shell, std::make_unique<ScriptedRandom>(ScriptedRandom{}.then(1).then(1, 2813)));
        first.click(Clickable::Option1, 2);
        first.click(Clickable::Command1);
        // Bet on 2 while runner 1 wins: the purse must really have left 40, or the check on the
        // second game would pass for nothing.
        ASSERT_EQ(first.form().Label2.Caption, "30");
    }
    const game::Game second(shell);
    EXPECT_EQ(second.form().Label2.Caption, "40");
}

} // namespace
