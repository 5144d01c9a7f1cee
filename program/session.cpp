/*
 * Gathers the player's choice, the display variables and Qt's version for platformFor, once the
 * session bus setting is in place.
 */
#include "program/session.h"

#include "program/platform.h"
#include "program/sessionBus.h"

#include <QByteArray>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <QtGlobal>

namespace program {

std::string prepareSession(std::string_view chosen)
{
    keepFromLaunchingASessionBus();
    // Kept in a local because chosen may become a view into it; platformFor returns its own
    // string, so the result outlives it.
    const QByteArray environment = qgetenv("QT_QPA_PLATFORM");
    // A -platform name beats the environment, and a display variable that is set but empty counts
    // as absent.
    return platformFor({.chosen = chosen.empty() ? std::string_view(environment.constData(), environment.size()) : chosen,
                        .x11Display = !qEnvironmentVariableIsEmpty("DISPLAY"),
                        .waylandDisplay = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"),
                        .qtAtHomeOnWayland = QLibraryInfo::version() >= QVersionNumber(6, 8)});
}

std::string_view platformHelp()
{
    return "show the window through Qt's platform plug-in NAME (xcb for\n"
           "                  X11, wayland), as QT_QPA_PLATFORM=NAME does, rather than\n"
           "                  the one chosen for the desktop\n";
}

} // namespace program
