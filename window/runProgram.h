#pragma once

namespace window {

// Starts the program: builds the window in its start-up state, shows it
// centred and runs the event loop until the program ends. Returns the exit
// status: 0 after Exit or closing the window, 1 when no display can be opened
// or a runtime error ended the game.
int runProgram(int argc, char** argv);

} // namespace window
