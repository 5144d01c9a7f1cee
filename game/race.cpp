#include "game/race.h"

#include "game/descriptions.h"
#include "game/handlers.h"
#include "game/texts.h"
#include "runtime/numbers.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

using runtime::MsgBoxStyle;

bool reachedFinish(const Form1& form, int lane)
{
    const Picture& runner = form.Image1(lane);
    // Where the left edge stands once the right edge is on the finish line; a
    // runner there or beyond has finished.
    const Twips finishLeft = form.Line5.X1 - runner.Width;
    return !(finishLeft > runner.Left);
}

std::string settledPurse(const std::string& purse, bool won)
{
    const double before = runtime::leadingNumber(purse);
    return runtime::numberText(won ? before + kWinGain : before - kLossCost);
}

namespace {

// The lane is held as a float, the way it is drawn, and becomes an index of
// the control arrays where it is used; those raise for anything outside 1..4.
int index(float lane) { return static_cast<int>(lane); }

// Runs the race and returns the winner's lane. Only the runner that has just
// moved is tested, and the first test looks at a freshly drawn runner before
// anything moves: draws are one more than steps.
float race(Form1& form, runtime::Random& random)
{
    float lane = laneFor(random.randomNext());
    while (!reachedFinish(form, index(lane))) {
        lane = laneFor(random.randomNext());
        form.Image1(index(lane)).Left += kRaceStep;
        form.Option1(index(lane)).Enabled = false;
    }
    return lane;
}

// The purse label takes its new amount and tells a reader how it changed.
void settle(Label& purse, std::string amount)
{
    if (amount != purse.Caption)
        purse.AccessibleDescription = purseChange(purse.Caption, amount);
    purse.Caption = std::move(amount);
}

} // namespace

namespace {

// What follows the race: its result, the settlement and the warning, each
// after the box before it is answered.
runtime::Handler settleRace(Form1& form, runtime::Shell& shell, int winner)
{
    // The box comes first: the purse label changes only once it is closed.
    // The box tells which lane won, which was backed and what the purse
    // becomes.
    const bool won = form.Option1(winner).Value();
    std::string purse = settledPurse(form.Label2.Caption, won);
    co_await shell.msgBox(won ? kWonText : kLostText, MsgBoxStyle::Ok, std::nullopt,
                          raceResult(form, winner, purse));
    settle(form.Label2, std::move(purse));

    if (runtime::strictNumber(form.Label2.Caption) < kTopUpBelow) {
        co_await shell.msgBox(kTopUpText, MsgBoxStyle::Ok);
        form.Command2.Enabled = false;
    }
    form.Command1.Enabled = false;
}

} // namespace

// The race itself runs outside the coroutine, where its loop is plain code.
runtime::Handler onStart(Form1& form, runtime::Random& random, runtime::Shell& shell)
{
    for (int k = 1; k <= 4; ++k)
        form.Image1(k).Won = false;
    const int winner = index(race(form, random));
    form.Image1(winner).Won = true;
    return settleRace(form, shell, winner);
}

} // namespace game
