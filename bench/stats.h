#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Medians and spreads of alternating game/floor runs, and the one line per
// ratio that ./dev bench gathers: the one place they are computed, for the C++
// benchmarks directly and for the scripts through summarise.cpp.
namespace bench {

// The q-quantile (0 <= q <= 1) of the samples, interpolated between neighbours.
inline double quantile(std::vector<double> samples, double q)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const double at = q * static_cast<double>(samples.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, samples.size() - 1);
    return samples[below] + (samples[above] - samples[below]) * (at - static_cast<double>(below));
}

inline double median(const std::vector<double>& samples) { return quantile(samples, 0.5); }

inline std::string spread(const std::vector<double>& samples)
{
    char text[160];
    std::snprintf(text, sizeof text, "median %.3g, IQR %.3g-%.3g, min-max %.3g-%.3g (n=%zu)", median(samples),
                  quantile(samples, 0.25), quantile(samples, 0.75), quantile(samples, 0), quantile(samples, 1),
                  samples.size());
    return text;
}

// Prints a program's and the floor's figures and their ratio, on a line that
// starts with `tag`. Run n of the program and run n of the floor were taken one
// right after the other, so their quotient is one pair ratio; the spread of
// those shows how steady the ratio is.
inline void printComparison(const char* tag, const char* who, const char* what, const char* unit,
                            const std::vector<double>& program, const std::vector<double>& floor)
{
    std::vector<double> pairs;
    for (std::size_t n = 0; n < std::min(program.size(), floor.size()); ++n)
        pairs.push_back(program[n] / floor[n]);
    std::printf("  %s, %-9s [%s]: %s\n", what, who, unit, spread(program).c_str());
    std::printf("  %s, %-9s [%s]: %s\n", what, "floor", unit, spread(floor).c_str());
    std::printf("%s %-34s %.2fx  (ratio of medians; pair ratios %s)\n", tag, what,
                median(program) / median(floor), spread(pairs).c_str());
    std::fflush(stdout);
}

// One of the game's goals: the game against its floor.
inline void printRatio(const char* what, const char* unit, const std::vector<double>& game,
                       const std::vector<double>& floor)
{
    printComparison("RATIO", "game", what, unit, game, floor);
}

// Not a goal: the bare window with one line of text against the same floor.
inline void printReference(const char* what, const char* unit, const std::vector<double>& reference,
                           const std::vector<double>& floor)
{
    printComparison("REFERENCE", "reference", what, unit, reference, floor);
}

} // namespace bench
