#pragma once

#include <string>
#include <string_view>

namespace program {

// What the choice of Qt's platform plug-in looks at.
struct PlatformSurroundings {
    // The player's own choice: the name after -platform on the command line,
    // or else QT_QPA_PLATFORM; empty when there is none.
    std::string_view chosen;
    bool x11Display = false;     // DISPLAY names an X server (in a Wayland session, the desktop's Xwayland)
    bool waylandDisplay = false; // WAYLAND_DISPLAY names a Wayland compositor
    // Qt 6.8 or later: on Wayland it tells the compositor which window is a
    // modal box of which (xdg-dialog), and under GNOME draws a title bar in
    // GNOME's style.
    bool qtAtHomeOnWayland = false;
};

// The platform plug-ins Qt is to try, in order, as -platform takes them; empty
// for Qt's own choice. The player's choice is taken as it stands. Otherwise
// Qt's own choice stands, except in a Wayland session with a Qt before 6.8:
// there the compositor cannot know that a box is modal, so a click on the
// window behind takes the keyboard from the box (GNOME Shell and KWin alike),
// and GNOME places the window in a corner and leaves it Qt's generic title
// bar. Through the desktop's Xwayland the window gets the desktop's own
// frame and place, and modal boxes attached to it; Wayland stays second, for
// a session whose X server cannot be reached.
std::string platformFor(const PlatformSurroundings& surroundings);

} // namespace program
