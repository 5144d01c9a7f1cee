#pragma once

#include <QString>

namespace game {
struct Form1;
}

// What a reader is told about the form beyond what its widgets say, each read
// from the form as it stands.
namespace window {

// The lane's runner, as a reader hears it: "第 2 道的马".
QString runnerName(int lane);

// How far lane's runner has come, from the start line to the finish line.
QString runnerProgress(const game::Form1& form, int lane);

// What a reader is told with the result of a race that has ended and is not
// yet settled: which lane won, which was backed and what the purse becomes,
// e.g. "第 3 道获胜，你押的是第 2 道，赌金由 40 变为 30"; empty while no runner
// has reached the finish.
QString raceResult(const game::Form1& form);

// What a reader is told about a change of the purse: "赌金由 40 变为 60".
QString purseChange(const QString& before, const QString& after);

} // namespace window
