#include "game/race.h"

#include "game/handlers.h"
#include "game/texts.h"
#include "runtime/numbers.h"

#include <array>
#include <cstddef>

namespace game {

using runtime::MsgBoxStyle;

namespace {

// Where the runner's left edge stands once its right edge is on the finish line.
Twips finishLeft(const Form1& form, const Picture& runner) { return form.Line5.X1 - runner.Width; }

// A runner whose left edge is at `left` has its right edge on or past the
// finish line.
bool atOrPast(Twips finishLeft, Twips left) { return !(finishLeft > left); }

} // namespace

bool reachedFinish(const Form1& form, int lane)
{
    const Picture& runner = form.Image1(lane);
    return atOrPast(finishLeft(form, runner), runner.Left);
}

int finishedLane(const Form1& form)
{
    for (int k = 1; k <= 4; ++k)
        if (reachedFinish(form, k))
            return k;
    return 0;
}

namespace {

// The runners' places, held apart from the form while a race runs so that each
// step touches four floats instead of the form's controls. Whatever way the
// race ends, also by an error raised mid-race, the destructor writes the places
// back and disables the bet button of every lane that moved, so the form
// stands exactly as if each step had been applied to it directly.
class Track {
public:
    explicit Track(Form1& form) : form_(form)
    {
        for (int k = 1; k <= 4; ++k) {
            const Picture& runner = form.Image1(k);
            left_[slot(k)] = runner.Left;
            finish_[slot(k)] = finishLeft(form, runner);
        }
    }
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    ~Track()
    {
        for (int k = 1; k <= 4; ++k) {
            form_.Image1(k).Left = left_[slot(k)];
            if (moved_[slot(k)])
                form_.Option1(k).Enabled = false;
        }
    }

    // The lane is held as a float, the way it is drawn, and becomes a slot here;
    // a lane outside 1..4 raises as the control arrays do.
    static std::size_t slot(float lane) { return ControlArray<Picture>::slot(static_cast<int>(lane)); }

    bool finished(std::size_t runner) const { return atOrPast(finish_[runner], left_[runner]); }

    void step(std::size_t runner)
    {
        left_[runner] += kRaceStep;
        moved_[runner] = true;
    }

private:
    Form1& form_;
    std::array<Twips, 4> left_{};
    std::array<Twips, 4> finish_{};
    std::array<bool, 4> moved_{};
};

// The program's generator is drawn from directly, without a virtual call per
// step; any other source (a test's script) through the interface.
float draw(runtime::Generator& generator) { return generator.next(); }
float draw(runtime::Random& random) { return random.randomNext(); }

// Runs the race and returns the winner's lane. Only the runner that has just
// moved is tested, and the first test looks at a freshly drawn runner before
// anything moves: draws are one more than steps.
template <class Source>
float race(Form1& form, Source& source)
{
    Track track(form);
    float lane = laneFor(draw(source));
    while (!track.finished(Track::slot(lane))) {
        lane = laneFor(draw(source));
        track.step(Track::slot(lane));
    }
    return lane;
}

int index(float lane) { return static_cast<int>(lane); }

} // namespace

void onStart(Form1& form, runtime::Random& random, runtime::Shell& shell)
{
    auto* generator = dynamic_cast<runtime::Generator*>(&random);
    const float lane = generator ? race(form, *generator) : race(form, random);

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
