#pragma once

#include "game/Form1.h"
#include "runtime/Random.h"
#include "runtime/Shell.h"

#include <memory>
#include <optional>

namespace game {

// The controls a player can click.
enum class Clickable { Command1, Command2, Command3, Option1 };

// A game being played: the form in its start-up state, the generator, and the
// shell the window provides. Clicks come in the way the window delivers them;
// the window and the tests both play through here.
class Game {
public:
    explicit Game(runtime::Shell& shell,
                  std::unique_ptr<runtime::Random> random = std::make_unique<runtime::Generator>());

    const Form1& form() const { return form_; }

    // A click on a control (for Option1, on its element `index`). A click on a
    // disabled control does nothing; a click on a bet button first selects it,
    // then raises the Bet handler. Handlers run one at a time, each to its end:
    // a click that arrives while one is running (from inside one of its boxes,
    // by a screen reader's action or any other way) is dropped. Runtime errors
    // pass through to the caller.
    void click(Clickable control, int index = 0);

    // Whether a click on the control would reach its handler now.
    bool isEnabled(Clickable control, int index = 0) const;

    // The control whose handler is running, if one is: while a box is open,
    // the handler that opened it.
    std::optional<Clickable> running() const { return running_; }

private:
    bool isDesignEnabled(Clickable control, int index) const;

    Form1 form_;
    std::unique_ptr<runtime::Random> random_;
    runtime::Shell& shell_;
    std::optional<Clickable> running_;
};

} // namespace game
