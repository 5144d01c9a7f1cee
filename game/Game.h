#pragma once

#include "game/Form1.h"
#include "runtime/Random.h"
#include "runtime/Shell.h"

#include <memory>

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
    // then raises the Bet handler. Runtime errors pass through to the caller.
    void click(Clickable control, int index = 0);

    // Whether a click on the control would reach its handler.
    bool isEnabled(Clickable control, int index = 0) const;

private:
    Form1 form_;
    std::unique_ptr<runtime::Random> random_;
    runtime::Shell& shell_;
};

} // namespace game
