#pragma once

#include "game/Form1.h"
#include "runtime/Handler.h"
#include "runtime/Random.h"
#include "runtime/Session.h"
#include "runtime/Shell.h"

#include <memory>
#include <optional>

namespace game {

// The controls a player can click.
enum class Clickable { Command1, Command2, Command3, Option1 };

// A game being played: the form in its start-up state, the generator, and the
// session that runs its handlers on the front end's shell. Every front end
// and the tests play through here and decide nothing of their own: they
// deliver clicks, draw the form, show the boxes they are given and end when
// told (runtime::Shell::end).
class Game {
public:
    explicit Game(runtime::Shell& shell,
                  std::unique_ptr<runtime::Random> random = std::make_unique<runtime::Generator>());

    const Form1& form() const { return form_; }

    // A click on a control (for Option1, on its element `index`). A click on a
    // disabled control does nothing; a click on a bet button first selects it,
    // then raises the Bet handler. Handlers run one at a time, each to its end:
    // a click that arrives while one is running (from inside one of its boxes,
    // by a screen reader's action or any other way) or after the end is
    // dropped. An error that escapes a handler shows the runtime's error box
    // and ends the program with status 1.
    void click(Clickable control, int index = 0);

    // The window was closed: the program ends at once, asking nothing.
    void close() { session_.endProgram(); }

    // Whether a click on the control would reach its handler now; false for
    // a bet button outside 1..4.
    bool isEnabled(Clickable control, int index = 0) const;

    // The control whose handler is running, if one is: while a box is open,
    // the handler that opened it.
    std::optional<Clickable> running() const;

    bool ended() const { return session_.ended(); }

private:
    bool isDesignEnabled(Clickable control, int index) const;
    runtime::Handler handler(Clickable control, int index);

    Form1 form_;
    std::unique_ptr<runtime::Random> random_;
    runtime::Session session_;
    Clickable last_ = Clickable::Command1;
};

} // namespace game
