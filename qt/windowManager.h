#pragma once

#include <QMarginsF>

#include <functional>
#include <optional>

class QWidget;

// What the window asks of the desktop's window manager, so that it stands
// where a native program would. Each operating system answers in a folder of
// its own: X11 window managers in x11/, Windows in win32/.
namespace window {

// Names the application's desktop entry (QGuiApplication::desktopFileName) on
// the window where the desktop reads it from the window itself, so that its
// task bar and window switcher show the entry's name and icon. Call before
// the window is first shown.
void nameDesktopEntry(QWidget* window);

// Gives the window, whose size is fixed, the frame a fixed-size window has,
// where the window manager must be told so: on Windows a dialog frame without
// a resize border or a maximise button. An X11 window manager reads it from
// the fixed size itself. Call before the window is first shown.
void fixFrame(QWidget* window);

// The frame the window will have, asked before the window is first shown, so
// that it can be placed frame included without a visible jump; in the
// window's logical pixels, as its geometry is. Nothing where the frame cannot
// be told in advance or is already known.
std::optional<QMarginsF> expectedFrame(QWidget* window);

// Calls `framed` with the frame each time the window manager reports the frame
// it puts around the shown `window`, as it takes the window in, before the
// window is first drawn: the way to learn the frame from a window manager that
// cannot tell it in advance, or tells it wrongly. The watch ends with the
// window; nothing is ever reported where the frame is known in advance.
void onFrameReported(QWidget* window, std::function<void(const QMarginsF&)> framed);

} // namespace window
