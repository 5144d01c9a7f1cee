#pragma once

#include <QString>

namespace game {
struct Form1;
}

namespace window {

// What assistive technology (a screen reader, through AT-SPI) is told about
// the game window: the window is a frame named by its caption; the four bet
// buttons are radio buttons in one group named 押注, each named by its lane
// and telling its place among the four; each runner is an image named by its
// lane whose description tells how far it has come; the purse is a label
// named by its amount and labelled by "赌金：". Everything is read from the
// form as it stands. Call once, after the application object.
void installAccessibility();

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
