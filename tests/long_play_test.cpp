/*
 * Plays the game with a seeded random player and no window, through a scripted shell that answers
 * the boxes and records them. The first test compares the form before and after each click, and
 * keeps its own count of wins and losses to work out what the purse must be. The second plays one
 * fixed series of clicks on two new games and compares what they recorded.
 */
#include "game/Game.h"
#include "support/ScriptedShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using game::Clickable;
using game::Form1;
using runtime::MsgBoxResult;
using testing_support::ScriptedShell;

constexpr float kFinishLeft = 6225;

struct Click {
    Clickable control;
    int index;
};

const std::vector<Click> kAllClicks = {
    {Clickable::Command1, 0}, {Clickable::Command2, 0}, {Clickable::Command3, 0}, {Clickable::Option1, 1},
    {Clickable::Option1, 2},  {Clickable::Option1, 3},  {Clickable::Option1, 4},
};

int runnersAtFinish(const Form1& form)
{
    int count = 0;
    for (int k = 1; k <= 4; ++k)
        count += form.Image1(k).Left >= kFinishLeft;
    return count;
}

// A lost race costs 10, so a purse below that cannot cover another bet.
bool outOfMoney(const Form1& form) { return std::stod(form.Label2.Caption) < 10; }

std::uint32_t seedFromEnvironment()
{
    // Text that is not a number gives seed 0, not the default, which serves only when the variable
    // is unset.
    const char* text = std::getenv("ZANDREL_LONG_PLAY_SEED");
    return text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 20261212u;
}

// Mostly a click a player could make, now and then one on a disabled control.
Click pickClick(const game::Game& game, std::mt19937& player)
{
    std::vector<Click> enabled;
    for (const Click& click : kAllClicks)
        if (game.isEnabled(click.control, click.index))
            enabled.push_back(click);
    // The one pick in ten from the full list can still land on an enabled control, so disabled
    // ones come up less often than that. The pick below needs a non-empty list, as size() - 1
    // would wrap around at zero.
    const std::vector<Click>& from = std::bernoulli_distribution(0.9)(player) ? enabled : kAllClicks;
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(player)];
}

// Plays thousands of random clicks, mostly on enabled controls,
// answering Exit with Yes now and then (and starting a new game when it ends),
// and checks after every click what must always hold. A failure prints the
// seed; ZANDREL_LONG_PLAY_SEED replays it.
TEST(LongPlay, InvariantsHoldAfterEveryClick)
{
    const std::uint32_t seed = seedFromEnvironment();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (set ZANDREL_LONG_PLAY_SEED to replay)");
    std::mt19937 player(seed);

    ScriptedShell shell;
    auto game = std::make_unique<game::Game>(shell);
    shell.watched = &game->form();
    int wins = 0;
    int losses = 0;
    int races = 0;
    int games = 1;

    for (int n = 0; n < 10000; ++n) {
        SCOPED_TRACE("click " + std::to_string(n));
        const Click click = pickClick(*game, player);
        // A copy, because the click changes the game's own form.
        const Form1 before = game->form();
        const bool enabled = game->isEnabled(click.control, click.index);
        const std::size_t boxesBefore = shell.boxes.size();
        const int endsBefore = shell.endProgramCalls;
        // The answer must be in place before the click, since the box is opened and answered
        // inside it.
        if (click.control == Clickable::Command3)
            shell.answer(std::bernoulli_distribution(0.1)(player) ? MsgBoxResult::Yes : MsgBoxResult::No);

        game->click(click.control, click.index);
        const Form1& form = game->form();

        if (!enabled) {
            ASSERT_EQ(shell.boxes.size(), boxesBefore) << "a disabled control shows nothing";
            ASSERT_EQ(form.Label2.Caption, before.Label2.Caption);
            for (int k = 1; k <= 4; ++k)
                ASSERT_EQ(form.Image1(k).Left, before.Image1(k).Left);
            continue;
        }

        if (click.control == Clickable::Command1) {
            ++races;
            // Has to hold before the next line reads the first box this click opened, at index
            // boxesBefore.
            ASSERT_GE(shell.boxes.size(), boxesBefore + 1);
            const std::string& result = shell.boxes[boxesBefore].prompt;
            ASSERT_TRUE(result == "你赢了 !" || result == "你输了!") << result;
            (result == "你赢了 !" ? wins : losses) += 1;
            // The form as it stood while the result box was open: the purse is settled only after
            // that box, so it still shows the old amount.
            ASSERT_EQ(shell.boxes[boxesBefore].form.Label2.Caption, before.Label2.Caption);
            ASSERT_EQ(shell.boxes.size(), boxesBefore + (outOfMoney(form) ? 2 : 1));
            ASSERT_FALSE(form.Command1.Enabled) << "Start is disabled after every race";
            // A race can start without a Reset, with an earlier winner still at the finish. Two
            // runners could then stand there, and the position would not tell who won this race.
            if (runnersAtFinish(before) == 0) {
                ASSERT_EQ(runnersAtFinish(form), 1) << "one winner per race";
                int winner = 1;
                // Ends by lane 4, because the check above found exactly one runner at the finish.
                while (form.Image1(winner).Left < kFinishLeft)
                    ++winner;
                ASSERT_EQ(form.Option1(winner).Value(), result == "你赢了 !");
            }
        }
        // Two wins and three losses give 40 + 40 - 30 = 50. Checked after bets and Resets too,
        // which must leave the purse alone.
        ASSERT_EQ(std::stod(form.Label2.Caption), 40 + 20 * wins - 10 * losses);
        ASSERT_GE(std::stod(form.Label2.Caption), 0);

        // Of the seven clicks only Exit is left here, so the walk goes on once Exit is answered
        // Yes.
        if (outOfMoney(form)) {
            ASSERT_FALSE(form.Command1.Enabled);
            ASSERT_FALSE(form.Command2.Enabled);
            for (int k = 1; k <= 4; ++k)
                ASSERT_FALSE(form.Option1(k).Enabled) << "out of money is a dead end";
        }

        if (shell.endProgramCalls != endsBefore) {
            game = std::make_unique<game::Game>(shell);
            // The old form went with the old game, so the shell must be pointed at the new one
            // before the next click. The tallies restart with the purse at 40, while races and
            // games count the whole walk.
            shell.watched = &game->form();
            wins = losses = 0;
            ++games;
            ASSERT_EQ(game->form().Label2.Caption, "40");
        }
    }
    // Without these two, a walk that hardly ever raced or never ended a game would pass unnoticed.
    EXPECT_GT(races, 500) << "the walk should play many races";
    EXPECT_GT(games, 1) << "and end some games";
}

// The clicks of one player, replayed on two fresh games: races and purses match.
TEST(LongPlay, TheSameClicksGiveTheSameRacesAndPurses)
{
    struct Record {
        std::vector<std::string> purses;
        std::vector<float> lefts;
    };
    const auto play = [] {
        ScriptedShell shell;
        game::Game game(shell);
        std::mt19937 player(7);
        Record record;
        for (int n = 0; n < 600; ++n) {
            // Drawn from all the clicks, not just the enabled ones, so the series depends on the
            // seed alone and not on how the races turn out.
            const Click click = kAllClicks[std::uniform_int_distribution<std::size_t>(0, kAllClicks.size() - 1)(player)];
            if (click.control == Clickable::Command3)
                continue;
            game.click(click.control, click.index);
            record.purses.push_back(game.form().Label2.Caption);
            for (int k = 1; k <= 4; ++k)
                record.lefts.push_back(game.form().Image1(k).Left);
        }
        return record;
    };
    const Record first = play();
    const Record second = play();
    EXPECT_EQ(first.purses, second.purses);
    EXPECT_EQ(first.lefts, second.lefts);
    // If no race were settled, both records would hold 40 throughout and match without proving
    // anything.
    EXPECT_NE(first.purses.front(), first.purses.back()) << "the clicks should have settled races";
}

} // namespace
