/*
 * Words what a reader is told about the runners and the race from the form's present state, which
 * it only reads. raceResult takes the settled purse from the game's own rule and leaves the
 * wording to purseChange.
 */
#include "window/accessibility/descriptions.h"

#include "game/Form1.h"
#include "game/race.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace window {

QString runnerName(int lane) { return QStringLiteral("第 %1 道的马").arg(lane); }

QString runnerProgress(const game::Form1& form, int lane)
{
    // Asked first, since the arithmetic below stops at 99%.
    if (game::reachedFinish(form, lane))
        return QStringLiteral("已到终点");
    // The course runs from the start line to the finish line; a runner is as
    // far along it as its right edge.
    const game::Picture& runner = form.Image1(lane);
    const double course = form.Line5.X1 - form.Line1.X1;
    const double run = runner.Left + runner.Width - form.Line1.X1;
    const int percent = static_cast<int>(std::clamp(std::floor(100 * run / course), 0.0, 99.0));
    return QStringLiteral("已跑完全程的 %1%").arg(percent);
}

QString raceResult(const game::Form1& form)
{
    const int winner = game::finishedLane(form);
    if (winner == 0)
        return {};
    QString result = QStringLiteral("第 %1 道获胜").arg(winner);
    for (int k = 1; k <= 4; ++k)
        if (form.Option1(k).Value())
            result += QStringLiteral("，你押的是第 %1 道").arg(k);
    const std::string& purse = form.Label2.Caption;
    // The bet is won if the winner's own button is set. The caption must still hold the unsettled
    // purse, or the race would count twice.
    const std::string settled = game::settledPurse(purse, form.Option1(winner).Value());
    return result + QStringLiteral("，") + purseChange(QString::fromStdString(purse), QString::fromStdString(settled));
}

QString purseChange(const QString& before, const QString& after)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside `before` would stay
    // as it is.
    return QStringLiteral("赌金由 %1 变为 %2").arg(before, after);
}

} // namespace window
