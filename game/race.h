#pragma once

#include "game/Form1.h"
#include "game/controls.h"
#include "runtime/numbers.h"

#include <string>

namespace game {

inline constexpr Twips kRaceStep = 2; // twips a drawn runner advances
inline constexpr double kWinGain = 20;
inline constexpr double kLossCost = 10;
inline constexpr double kTopUpBelow = 10; // a purse strictly below this is warned about

// Whether lane's runner has reached the finish: its right edge touches or
// passes the finish line. The race ends on the first runner that has.
bool reachedFinish(const Form1& form, int lane);

// The purse text a race settles to from `purse`, the text the purse label
// holds, for a player who won or lost it.
std::string settledPurse(const std::string& purse, bool won);

// The lane for a draw r in [0, 1): r × 4 + 1 rounded down, as a float 1..4.
// In float arithmetic the sum rounds up to exactly 5 for the largest r below 1
// (1 − 2^-24), a lane that does not exist. In double the product and the sum are
// exact for every float r, so each r lands on the lane it belongs to.
inline float laneFor(float r) { return static_cast<float>(runtime::floorOf(static_cast<double>(r) * 4 + 1)); }

} // namespace game
