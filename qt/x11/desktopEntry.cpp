// The desktop entry's name on an X11 window, as KWin (_KDE_NET_WM_DESKTOP_FILE)
// and GNOME Shell (_GTK_APPLICATION_ID) read it; on Wayland Qt gives the same
// name as the window's app_id. Nothing where there is no X server.
#include "qt/windowManager.h"

#include "qt/x11/connection.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

namespace window {

void nameDesktopEntry(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    const QByteArray entry = QGuiApplication::desktopFileName().toUtf8();
    if (!connection || entry.isEmpty())
        return;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    for (const char* property : {"_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"})
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, property), utf8, 8,
                            static_cast<uint32_t>(entry.size()), entry.constData());
    xcb_flush(connection);
}

} // namespace window
