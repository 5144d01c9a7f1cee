#include "game/descriptions.h"
#include "game/Form1.h"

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

TEST(Descriptions, RaceResultNamesWinnerBetAndThePurseItSettlesTo)
{
    game::Form1 form;
    EXPECT_EQ(game::raceResult(form), "");
    form.Image1(4).Left = 6225;
    form.Option1.select(1);
    EXPECT_EQ(game::raceResult(form), "第 4 道获胜，你押的是第 1 道，赌金由 40 变为 30");
    form.Option1.select(4);
    form.Label2.Caption = "10";
    EXPECT_EQ(game::raceResult(form), "第 4 道获胜，你押的是第 4 道，赌金由 10 变为 30");
}

} // namespace
