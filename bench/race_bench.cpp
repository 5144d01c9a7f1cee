// One whole race from Reset through the Start handler, beside its floor: a
// plain loop over four floats that draws the same std::mt19937 words and turns
// them into lanes the same way, with no form. Before anything is timed, the
// first 1,000 races of both (from Reset each time, the engine running on) must
// give the same winners and the same places, or the benchmark stops.
#include "game/Form1.h"
#include "game/handlers.h"
#include "runtime/Random.h"
#include "runtime/Shell.h"
#include "stats.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

class SilentShell final : public runtime::Shell {
public:
    void end(int) override {}
    void showBox(const runtime::MessageBox&, Answer answered) override { answered(runtime::MsgBoxResult::Ok); }
};

struct Outcome {
    int winner = 0; // 1..4
    std::array<float, 4> left{};
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The floor: the runners start with their right edges on the start line (585 +
// 855 = 1440) and the race ends when the drawn runner's right edge reaches the
// finish line (6225 + 855 = 7080).
class PlainRace {
public:
    Outcome run()
    {
        Outcome outcome{0, {585, 585, 585, 585}};
        int lane = draw();
        while (outcome.left[static_cast<std::size_t>(lane - 1)] < 6225) {
            lane = draw();
            outcome.left[static_cast<std::size_t>(lane - 1)] += 2;
        }
        outcome.winner = lane;
        return outcome;
    }

private:
    int draw()
    {
        const float r = static_cast<float>(engine_() >> 8) * 0x1p-24f;
        return static_cast<int>(std::floor(static_cast<double>(r) * 4 + 1));
    }

    std::mt19937 engine_;
};

// The game: Reset, a bet on lane 1, Start, with the program's generator.
class HandlerRace {
public:
    Outcome run()
    {
        game::onReset(form_);
        form_.Option1.select(1);
        form_.Label2.Caption = "40";
        game::onStart(form_, generator_, shell_);
        Outcome outcome;
        for (int k = 1; k <= 4; ++k) {
            outcome.left[static_cast<std::size_t>(k - 1)] = form_.Image1(k).Left;
            if (form_.Image1(k).Left >= 6225)
                outcome.winner = k;
        }
        return outcome;
    }

private:
    runtime::Generator generator_;
    SilentShell shell_;
    game::Form1 form_;
};

void verifySameRaces()
{
    PlainRace plain;
    HandlerRace handler;
    for (int n = 1; n <= 1000; ++n) {
        const Outcome a = plain.run();
        const Outcome b = handler.run();
        if (!(a == b)) {
            std::fprintf(stderr,
                         "race_bench: race %d differs: plain loop winner %d at %g %g %g %g, "
                         "Start handler winner %d at %g %g %g %g\n",
                         n, a.winner, double(a.left[0]), double(a.left[1]), double(a.left[2]), double(a.left[3]),
                         b.winner, double(b.left[0]), double(b.left[1]), double(b.left[2]), double(b.left[3]));
            std::abort();
        }
    }
    std::fprintf(stderr, "race_bench: the first 1000 races are identical in both\n");
}

template <class Race>
void timeRaces(benchmark::State& state)
{
    Race race;
    for (auto _ : state)
        benchmark::DoNotOptimize(race.run());
}

void Handler(benchmark::State& state) { timeRaces<HandlerRace>(state); }
void PlainLoop(benchmark::State& state) { timeRaces<PlainRace>(state); }
BENCHMARK(Handler)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);

// Shows the usual table and keeps each repetition's time per race.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, std::vector<double>> times;
};

} // namespace

int main(int argc, char** argv)
{
    verifySameRaces();
    // Repetitions of the two interleaved at random, so the machine's load falls
    // on both alike; options given on the command line come later and win.
    std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_repetitions=25"),
                            const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                            const_cast<char*>("--benchmark_min_time=0.1")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!reporter.times["Handler"].empty() && !reporter.times["PlainLoop"].empty())
        bench::printRatio("one race, Start handler", "us", reporter.times["Handler"], reporter.times["PlainLoop"]);
    return 0;
}
