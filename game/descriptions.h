#pragma once

#include <string>

namespace game {

struct Form1;

// What a screen reader is told about the form beyond the captions it shows,
// each read from the form as it stands. The game tells the outcome of a race
// itself: the Start handler gives raceResult as its result box's description
// (runtime::MessageBox), and leaves purseChange in the purse label's
// AccessibleDescription when it settles. Every front end presents the same.

// The four bet buttons as one group: "押注".
inline constexpr const char* kBetGroupName = "押注";

// A bet button: "第 2 道", and where it stands among the lanes: "共 4 道中的第 2 道".
std::string betName(int lane);
std::string betDescription(int lane);

// The lane's runner, as a reader hears it: "第 2 道的马".
std::string runnerName(int lane);

// How far lane's runner has come, from the start line to the finish line:
// "已跑完全程的 37%", or "已到终点".
std::string runnerProgress(const Form1& form, int lane);

// What the result box of a race that `winner`'s runner has won tells beyond
// its text, before the purse is settled to `settled`: which lane won, which
// was backed and what the purse becomes, e.g. "第 3 道获胜，你押的是第 2 道，
// 赌金由 40 变为 30". Only the race knows its winner: a runner of an earlier
// race may still stand at the finish.
std::string raceResult(const Form1& form, int winner, const std::string& settled);

// What a reader is told about the purse's last change, "赌金由 40 变为 60",
// from then until it changes again.
std::string purseChange(const std::string& before, const std::string& after);

} // namespace game
