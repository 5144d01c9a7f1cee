/*
 * Passes clicks to the handlers one at a time. click asks isEnabled first, then records the
 * control in running_ until its handler returns or throws. Since isEnabled reads that same record,
 * a click nested inside a handler is turned away.
 */
#include "game/Game.h"

#include "game/handlers.h"

namespace game {

// The generator is owned but the shell only referenced, so the shell must outlive the game.
Game::Game(runtime::Shell& shell, std::unique_ptr<runtime::Random> random)
    : random_(std::move(random)), shell_(shell)
{
}

bool Game::isEnabled(Clickable control, int index) const
{
    return !running_ && isDesignEnabled(control, index);
}

bool Game::isDesignEnabled(Clickable control, int index) const
{
    switch (control) {
    case Clickable::Command1:
        return form_.Command1.Enabled;
    case Clickable::Command2:
        return form_.Command2.Enabled;
    case Clickable::Command3:
        return form_.Command3.Enabled;
    case Clickable::Option1:
        // Raises for an index outside 1..4, the default 0 included.
        return form_.Option1(index).Enabled;
    }
    return false;
}

void Game::click(Clickable control, int index)
{
    if (!isEnabled(control, index))
        return;
    running_ = control;
    // Cleared however the handler ends, also by a runtime error.
    struct Finished {
        std::optional<Clickable>& running;
        ~Finished() { running.reset(); }
    } finished{running_};
    switch (control) {
    case Clickable::Command1:
        onStart(form_, *random_, shell_);
        break;
    case Clickable::Command2:
        onReset(form_);
        break;
    case Clickable::Command3:
        onExit(form_, shell_);
        break;
    case Clickable::Option1:
        form_.Option1.select(index);
        onBet(form_, index);
        break;
    }
}

} // namespace game
