#pragma once

#include <string>
#include <string_view>

namespace program {

// Readies the desktop session for the game before the application object is
// built, and says which of Qt's platform plug-ins it is to try, as -platform
// takes them: empty for Qt's own choice. `chosen` is the player's -platform
// NAME, or empty. Each operating system has its own: the free desktops' in
// session.cpp (the session bus, X11 or Wayland), Windows' in win32/.
std::string prepareSession(std::string_view chosen);

// What --help says of -platform NAME after the option itself: the plug-ins a
// player may name here, in lines of the help's width.
std::string_view platformHelp();

} // namespace program
