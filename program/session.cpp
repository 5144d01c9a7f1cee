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
    const QByteArray environment = qgetenv("QT_QPA_PLATFORM");
    return platformFor({.chosen = chosen.empty() ? std::string_view(environment.constData(), environment.size()) : chosen,
                        .x11Display = !qEnvironmentVariableIsEmpty("DISPLAY"),
                        .waylandDisplay = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"),
                        .qtAtHomeOnWayland = QLibraryInfo::version() >= QVersionNumber(6, 8)});
}

} // namespace program
