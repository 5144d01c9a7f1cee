#include "game/race.h"
#include "runtime/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

TEST(Generator, StartsFromTheSameFixedStateEveryTime)
{
    runtime::Generator first;
    runtime::Generator second;
    // The first word of mt19937 from its default seed is 3499211612; its top 24
    // bits are 13668795. Pinning it proves no library distribution or seed is
    // involved, so a race replays the same with any standard library.
    EXPECT_EQ(first.randomNext(), 13668795.0f / 16777216.0f);
    (void)second.randomNext();
    for (int n = 0; n < 1000; ++n)
        ASSERT_EQ(first.randomNext(), second.randomNext()) << "draw " << n;
}

TEST(Generator, DrawsLieInZeroToOneAndCoverEveryLaneEvenly)
{
    runtime::Generator generator;
    std::array<int, 5> perLane{};
    constexpr int kDraws = 400000;
    for (int n = 0; n < kDraws; ++n) {
        const float r = generator.randomNext();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ++perLane[static_cast<std::size_t>(game::laneFor(r))];
    }
    EXPECT_EQ(perLane[0], 0);
    for (int lane = 1; lane <= 4; ++lane)
        EXPECT_NEAR(perLane[static_cast<std::size_t>(lane)], kDraws / 4, kDraws / 100) << "lane " << lane;
}

TEST(LaneDraw, MapsEachQuarterOfTheRangeToItsLane)
{
    const float largestBelowOne = std::nextafter(1.0f, 0.0f);
    // In float arithmetic largestBelowOne × 4 + 1 rounds to 5, a lane that does
    // not exist; the draw must still land on lane 4.
    ASSERT_EQ(largestBelowOne * 4.0f + 1.0f, 5.0f);

    const std::pair<float, float> cases[] = {
        {0.0f, 1},  {std::nextafter(0.25f, 0.0f), 1}, {0.25f, 2}, {std::nextafter(0.5f, 0.0f), 2},
        {0.5f, 3},  {std::nextafter(0.75f, 0.0f), 3}, {0.75f, 4}, {largestBelowOne, 4},
    };
    for (const auto& [r, lane] : cases)
        EXPECT_EQ(game::laneFor(r), lane) << "r = " << r;
}

} // namespace
