/*
 * Builds the Chinese phrases for a screen reader from the form, which it never changes. Longer
 * phrases are composed from shorter ones, so rewording betName also alters runnerName and
 * raceResult. raceResult takes the old amount from the purse label, so it has to run before that
 * label is settled.
 */
#include "game/descriptions.h"

#include "game/ControlArray.h"
#include "game/Form1.h"
#include "game/race.h"

#include <algorithm>
#include <cmath>

namespace game {

std::string betName(int lane) { return "第 " + std::to_string(lane) + " 道"; }

std::string betDescription(int lane)
{
    return "共 " + std::to_string(OptionGroup::kLast) + " 道中的第 " + std::to_string(lane) + " 道";
}

std::string runnerName(int lane) { return betName(lane) + "的马"; }

std::string runnerProgress(const Form1& form, int lane)
{
    if (reachedFinish(form, lane))
        return "已到终点";
    // The course runs from the start line to the finish line; a runner is as
    // far along it as its right edge.
    const Picture& runner = form.Image1(lane);
    const double course = form.Line5.X1 - form.Line1.X1;
    const double run = runner.Left + runner.Width - form.Line1.X1;
    // A run of 375 twips on a course of 1000 gives 37.5, floored to 37. The clamp shows a runner
    // behind the start line as 0 and keeps 100 from appearing before reachedFinish holds.
    const int percent = static_cast<int>(std::clamp(std::floor(100 * run / course), 0.0, 99.0));
    return "已跑完全程的 " + std::to_string(percent) + "%";
}

std::string raceResult(const Form1& form, int winner, const std::string& settled)
{
    // With no button selected, the clause about the bet is left out.
    std::string result = betName(winner) + "获胜";
    for (int k = 1; k <= 4; ++k)
        if (form.Option1(k).Value())
            result += "，你押的是" + betName(k);
    return result + "，" + purseChange(form.Label2.Caption, settled);
}

std::string purseChange(const std::string& before, const std::string& after)
{
    return "赌金由 " + before + " 变为 " + after;
}

} // namespace game
