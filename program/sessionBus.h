#pragma once

#include <QByteArray>

namespace program {

// Whether this user's session bus can be reached without starting one: its
// address is in the environment, or the per-user bus socket exists in the
// runtime directory (where D-Bus looks when no address is given).
bool sessionBusExists(const QByteArray& address, const QByteArray& runtimeDirectory);

// With no session bus, D-Bus would start one on the first connection (the
// screen-reader bridge connects at start-up): a daemon that writes under the
// home and runtime directories and outlives the game. This gives D-Bus an
// address that cannot be reached, so nothing is started, written or left
// behind; where a session bus exists it is used as it is. Call before the
// application object is built.
void keepFromLaunchingASessionBus();

} // namespace program
