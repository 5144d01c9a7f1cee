/*
 * Turns clicks on the form's controls into handler calls. click() gives the session a lambda that
 * tests the control's Enabled property, notes the control in last_ and picks its handler;
 * isEnabled() and running() only read that same state.
 */
#include "game/Game.h"

#include "game/handlers.h"

namespace game {

Game::Game(runtime::Shell& shell, std::unique_ptr<runtime::Random> random)
    : random_(std::move(random)), session_(shell)
{
}

bool Game::isEnabled(Clickable control, int index) const
{
    // Index 0 or 5 stops here; otherwise Option1(index) could throw SubscriptOutOfRange at the
    // caller, outside any session run.
    if (control == Clickable::Option1 && (index < OptionGroup::kFirst || index > OptionGroup::kLast))
        return false;
    return session_.takesClicks() && isDesignEnabled(control, index);
}

std::optional<Clickable> Game::running() const
{
    if (!session_.running())
        return std::nullopt;
    // last_ keeps its value after a handler finishes, so it counts only while the session runs.
    return last_;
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
        return form_.Option1(index).Enabled;
    }
    return false;
}

void Game::click(Clickable control, int index)
{
    session_.run([this, control, index] {
        // Checked inside the session: a control array raises for a bet
        // button that does not exist, and that error ends the program.
        if (!isDesignEnabled(control, index))
            return runtime::Handler::finished();
        // Set before the handler starts, so running() is already right during its first box.
        last_ = control;
        return handler(control, index);
    });
}

runtime::Handler Game::handler(Clickable control, int index)
{
    switch (control) {
    case Clickable::Command1:
        return onStart(form_, *random_, session_);
    case Clickable::Command2:
        onReset(form_);
        break;
    case Clickable::Command3:
        return onExit(form_, session_);
    case Clickable::Option1:
        form_.Option1.select(index);
        onBet(form_, index);
        break;
    }
    // Reset and a bet have done all their work by now.
    return runtime::Handler::finished();
}

} // namespace game
