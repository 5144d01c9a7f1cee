#pragma once

#include <string_view>

namespace program {

// Starts the program: builds the window in its start-up state, shows it
// centred and runs the event loop until the program ends. `platform` is the
// player's -platform NAME, or empty; without one the platform is chosen for
// the desktop (prepareSession). Returns the exit status: 0 after Exit or closing
// the window, 1 when the application cannot start (no display, or whatever
// else Qt reports) or a runtime error ended the game.
int runProgram(char* programName, std::string_view platform);

// What the application object is told about the program once it exists: its
// name and version, its desktop entry, Chinese (PRC) as its language, its
// style, its icon, its fonts and what a screen reader is told about it.
void configureApplication();

} // namespace program
