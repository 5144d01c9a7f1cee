#pragma once

#include <string_view>

namespace program {

// Gives the player an answer to --help or --version; 0 once it is out, 1 when
// it could not be written (a full disk, a closed pipe), as for any
// command-line tool. On the free desktops it goes to standard output
// (answer.cpp); Windows' windowed programs have their own way (win32/).
int printAnswer(std::string_view text);

} // namespace program
