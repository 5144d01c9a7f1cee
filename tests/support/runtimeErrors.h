#pragma once

#include <vector>

namespace testing_support {

// Races that raise a runtime error, as every front end meets them: a draw of
// 1, which the generator never yields, makes a lane that does not exist.
// Each is played with lane 1 backed and ends the program through the error
// box with status 1.
struct RuntimeErrorRace {
    const char* when;
    std::vector<float> draws;
    const char* boxText;
};

inline const std::vector<RuntimeErrorRace> kRuntimeErrorRaces = {
    {"the race's first draw", {1.0f}, "运行时错误：下标越界"},
    {"a draw in mid-race", {0.125f, 0.625f, 0.375f, 1.0f}, "运行时错误：下标越界"},
};

} // namespace testing_support
