/*
 * Decides by priority: a named choice, then X11 before Wayland when both exist and
 * qtAtHomeOnWayland is false, otherwise empty.
 */
#include "program/platform.h"

namespace program {

std::string platformFor(const PlatformSurroundings& surroundings)
{
    if (!surroundings.chosen.empty())
        return std::string(surroundings.chosen);
    if (surroundings.waylandDisplay && surroundings.x11Display && !surroundings.qtAtHomeOnWayland)
        return "xcb;wayland";
    return {};
}

} // namespace program
