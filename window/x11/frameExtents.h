#pragma once

#include <QMarginsF>

#include <functional>
#include <optional>

class QWidget;

// The window's talk with an X11 window manager, through xcb.
namespace window {

// The frame the window manager will put around `window`, asked before the
// window is first shown, so that it can be placed frame included without a
// visible jump; in the window's logical pixels, as its geometry is. Nothing
// where there is no window manager to ask (offscreen, Wayland, a bare X
// server) or the frame is already known.
std::optional<QMarginsF> expectedFrame(QWidget* window);

// Calls `framed` with the frame each time the window manager reports the
// frame it puts around the shown `window` (EWMH _NET_FRAME_EXTENTS). It does
// so as it takes the window in, before the window is first drawn: the way to
// learn the frame from one that cannot tell it in advance (KWin), or tells it
// wrongly (GNOME Shell 48's X11 frames answer an empty frame). Does nothing
// where there is no X11 window manager; the watch ends with the window.
void onFrameReported(QWidget* window, std::function<void(const QMarginsF&)> framed);

} // namespace window
