// One whole race from Reset through the Start handler, beside the bare random
// walk it is made of: the same generator, the same draw, four floats, no form.
// The gap between the two is what the form, the control arrays and the
// handler's bookkeeping cost per race.
#include "game/Form1.h"
#include "game/handlers.h"
#include "game/race.h"
#include "runtime/Random.h"
#include "runtime/Shell.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

class SilentShell final : public runtime::Shell {
public:
    void endProgram() override {}

protected:
    runtime::MsgBoxResult showBox(std::string_view, runtime::MsgBoxStyle, std::string_view) override
    {
        return runtime::MsgBoxResult::Ok;
    }
};

void HandlerRace(benchmark::State& state)
{
    runtime::Generator generator;
    SilentShell shell;
    game::Form1 form;
    std::int64_t steps = 0;
    for (auto _ : state) {
        game::onReset(form);
        form.Label2.Caption = "40";
        game::onStart(form, generator, shell);
        for (int k = 1; k <= 4; ++k)
            steps += static_cast<std::int64_t>((form.Image1(k).Left - 585) / 2);
        benchmark::DoNotOptimize(form);
    }
    state.counters["steps/race"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(HandlerRace)->Unit(benchmark::kMicrosecond);

void BareWalk(benchmark::State& state)
{
    runtime::Generator generator;
    std::int64_t steps = 0;
    for (auto _ : state) {
        std::array<float, 4> left{585, 585, 585, 585};
        auto lane = static_cast<std::size_t>(game::laneFor(generator.next())) - 1;
        while (left[lane] < 6225) {
            lane = static_cast<std::size_t>(game::laneFor(generator.next())) - 1;
            left[lane] += 2;
            ++steps;
        }
        benchmark::DoNotOptimize(left);
    }
    state.counters["steps/race"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BareWalk)->Unit(benchmark::kMicrosecond);

} // namespace
