#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Medians and spreads of alternating game/floor runs, and the one line per
// ratio that ./dev bench gathers.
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

// Prints the game's and the floor's figures and their ratio. Run n of the game
// and run n of the floor were taken one right after the other, so their
// quotient is one pair ratio; the spread of those shows how steady the ratio is.
inline void printRatio(const char* what, const char* unit, const std::vector<double>& game,
                       const std::vector<double>& floor)
{
    std::vector<double> pairs;
    for (std::size_t n = 0; n < std::min(game.size(), floor.size()); ++n)
        pairs.push_back(game[n] / floor[n]);
    std::printf("  %s, game  [%s]: %s\n", what, unit, spread(game).c_str());
    std::printf("  %s, floor [%s]: %s\n", what, unit, spread(floor).c_str());
    std::printf("RATIO %-34s %.2fx  (ratio of medians; pair ratios %s)\n", what, median(game) / median(floor),
                spread(pairs).c_str());
    std::fflush(stdout);
}

} // namespace bench
