/*
 * Looks for a session bus and, when none is found, changes this process's environment so that
 * D-Bus fails to connect instead of starting one.
 */
#include "program/sessionBus.h"

#include <QtGlobal>

#include <filesystem>
#include <system_error>

namespace program {

bool sessionBusExists(const QByteArray& address, const QByteArray& runtimeDirectory)
{
    if (!address.isEmpty())
        return true;
    if (runtimeDirectory.isEmpty())
        return false;
    std::error_code error;
    // With an error_code, a path that is missing or cannot be examined gives false rather than an
    // exception.
    return std::filesystem::is_socket(std::filesystem::path(runtimeDirectory.toStdString()) / "bus", error);
}

void keepFromLaunchingASessionBus()
{
    if (!sessionBusExists(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR")))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:"); // no transport of that name: connecting fails at once
}

} // namespace program
