#pragma once

#include "game/Form1.h"
#include "runtime/Handler.h"
#include "runtime/Random.h"
#include "runtime/Shell.h"

// The four click handlers. They act only on the form's properties and the
// services passed in, and keep nothing of their own between calls. The two
// that ask a box are coroutines: they go on once the box is answered, at once
// on the desktop, later in a page.
namespace game {

// Start (Command1): runs a whole race, marks the winner, shows the result
// (telling which lane won and which was backed), settles the purse (leaving
// its change for a reader), warns a player who can no longer bet, and
// disables Start.
runtime::Handler onStart(Form1& form, runtime::Random& random, runtime::Shell& shell);

// Reset (Command2): lines the runners up on the start line again, clears the
// winner's mark, enables the bet buttons and disables Start. The bet and the purse stay as they are.
void onReset(Form1& form);

// Bet (Option1(index)): the clicked button is already the selected one; this
// only arms Start. The index is delivered but not needed.
void onBet(Form1& form, int index);

// Exit (Command3): asks, and ends the program on Yes.
runtime::Handler onExit(Form1& form, runtime::Shell& shell);

} // namespace game
