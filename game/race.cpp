#include "game/race.h"

#include "game/handlers.h"
#include "game/texts.h"
#include "runtime/numbers.h"

namespace game {

using runtime::MsgBoxStyle;

float laneFor(float r)
{
    return static_cast<float>(runtime::floorOf(static_cast<double>(r) * 4 + 1));
}

bool reachedFinish(const Form1& form, int lane)
{
    const Picture& runner = form.Image1(lane);
    return !(form.Line5.X1 - runner.Width > runner.Left);
}

int finishedLane(const Form1& form)
{
    for (int k = 1; k <= 4; ++k)
        if (reachedFinish(form, k))
            return k;
    return 0;
}

namespace {

// The lane is held as a float, the way it is drawn, and becomes an index here.
int index(float lane) { return static_cast<int>(lane); }

} // namespace

void onStart(Form1& form, runtime::Random& random, runtime::Shell& shell)
{
    // Only the runner that has just moved is tested, and the first test looks at
    // a freshly drawn runner before anything moves: draws are one more than steps.
    float lane = laneFor(random.randomNext());
    while (!reachedFinish(form, index(lane))) {
        lane = laneFor(random.randomNext());
        form.Image1(index(lane)).Left += kRaceStep;
        form.Option1(index(lane)).Enabled = false;
    }

    // The box comes first: the purse label changes only once it is closed.
    const bool won = form.Option1(index(lane)).Value();
    shell.msgBox(won ? kWonText : kLostText, MsgBoxStyle::Ok);
    const double purse = runtime::leadingNumber(form.Label2.Caption);
    form.Label2.Caption = runtime::numberText(won ? purse + kWinGain : purse - kLossCost);

    if (runtime::strictNumber(form.Label2.Caption) < kTopUpBelow) {
        shell.msgBox(kTopUpText, MsgBoxStyle::Ok);
        form.Command2.Enabled = false;
    }
    form.Command1.Enabled = false;
}

} // namespace game
