// Which of Qt's platform plug-ins the game asks for.
#include "program/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlatformFor, TakesXwaylandFirstOnlyInAWaylandSessionWithAnOlderQt)
{
    // The first row meets all three conditions: an X server, a Wayland session and an older Qt.
    // The next three rows each drop one of them, and the answer becomes empty. In the last two the
    // conditions hold again, yet the player's own choice comes back unchanged.
    const struct {
        const char* what;
        program::PlatformSurroundings surroundings;
        std::string expected;
    } cases[] = {
        {"a Wayland session with Xwayland, Qt 6.4", {"", true, true, false}, "xcb;wayland"},
        {"a Wayland session with Xwayland, Qt 6.8", {"", true, true, true}, ""},
        {"a Wayland session without an X server", {"", false, true, false}, ""},
        {"an X11 session", {"", true, false, false}, ""},
        {"no display at all", {"", false, false, false}, ""},
        {"the player's -platform or QT_QPA_PLATFORM", {"wayland", true, true, false}, "wayland"},
        {"the player's list, as given", {"offscreen;xcb", true, true, false}, "offscreen;xcb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(program::platformFor(c.surroundings), c.expected) << c.what;
}

} // namespace
