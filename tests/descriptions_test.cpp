#include "game/descriptions.h"
#include "game/Form1.h"
#include "game/handlers.h"
#include "support/ScriptedRandom.h"
#include "support/ScriptedShell.h"

#include <gtest/gtest.h>

namespace {

TEST(Descriptions, RunnerProgressFollowsTheRightEdgeFromStartToFinish)
{
    game::Form1 form;
    const struct {
        game::Twips left;
        const char* heard;
    } cases[] = {
        {585, "已跑完全程的 0%"},  // right edge on the start line
        {3405, "已跑完全程的 50%"}, // half of the course
        {6224, "已跑完全程的 99%"}, // a twip short is not there yet
        {6225, "已到终点"},
        {6226, "已到终点"},
    };
    for (const auto& c : cases) {
        form.Image1(4).Left = c.left;
        EXPECT_EQ(game::runnerProgress(form, 4), c.heard) << c.left;
    }
}

TEST(Descriptions, RaceResultNamesWinnerBetAndTheSettledPurse)
{
    game::Form1 form;
    form.Image1(4).Left = 6225;
    form.Option1.select(1);
    EXPECT_EQ(game::raceResult(form, 4, "30"), "第 4 道获胜，你押的是第 1 道，赌金由 40 变为 30");
    form.Option1.select(4);
    form.Label2.Caption = "10";
    EXPECT_EQ(game::raceResult(form, 4, "30"), "第 4 道获胜，你押的是第 4 道，赌金由 10 变为 30");
}

// The game tells a reader how a race came out, and the front ends only pass it
// on: Start's result box carries the race's result, and the purse label keeps
// its change from the moment it is settled, before any top-up box.
TEST(Descriptions, StartTellsTheResultWithItsBoxAndLeavesThePurseChangeOnTheForm)
{
    const struct {
        const char* purse;
        int bet;
        int winner;
        int earlier; // a lane whose runner still stands at the finish from an earlier race, or 0
        const char* result; // with the result box
        const char* change; // the purse's description once settled
        bool topUp;
    } races[] = {
        {"40", 2, 1, 0, "第 1 道获胜，你押的是第 2 道，赌金由 40 变为 30", "赌金由 40 变为 30", false},
        {"40", 3, 3, 0, "第 3 道获胜，你押的是第 3 道，赌金由 40 变为 60", "赌金由 40 变为 60", false},
        {"10", 4, 2, 0, "第 2 道获胜，你押的是第 4 道，赌金由 10 变为 0", "赌金由 10 变为 0", true},
        // A race begun again without Reset: the earlier winner is not this one.
        {"30", 2, 3, 1, "第 3 道获胜，你押的是第 2 道，赌金由 30 变为 20", "赌金由 30 变为 20", false},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race.result);
        game::Form1 form;
        form.Label2.Caption = race.purse;
        form.Option1.select(race.bet);
        if (race.earlier != 0)
            form.Image1(race.earlier).Left = 6226;
        testing_support::ScriptedShell shell;
        shell.watched = &form;
        testing_support::ScriptedRandom random;
        random.then(race.winner).then(race.winner, 2813); // from the stored start, 600, to the finish

        game::onStart(form, random, shell);

        ASSERT_EQ(shell.boxes.size(), race.topUp ? 2u : 1u);
        EXPECT_EQ(shell.boxes[0].description, race.result);
        EXPECT_EQ(shell.boxes[0].form.Label2.AccessibleDescription, "") << "not settled while the result box is open";
        if (race.topUp) {
            EXPECT_EQ(shell.boxes[1].description, "");
            EXPECT_EQ(shell.boxes[1].form.Label2.AccessibleDescription, race.change);
        }
        EXPECT_EQ(form.Label2.AccessibleDescription, race.change);
    }
}

} // namespace
