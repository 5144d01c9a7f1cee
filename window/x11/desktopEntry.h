#pragma once

class QWidget;

namespace window {

// Names the application's desktop entry (QGuiApplication::desktopFileName) on
// an X11 window, as KWin (_KDE_NET_WM_DESKTOP_FILE) and GNOME Shell
// (_GTK_APPLICATION_ID) read it, so that their task bars and window switchers
// show the entry's name and icon; on Wayland Qt gives the same name as the
// window's app_id. Call before the window is first shown. Does nothing where
// there is no X server.
void nameDesktopEntry(QWidget* window);

} // namespace window
