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

// Calls `framed` once, with the frame, when the window manager first reports
// the frame it put around the shown `window` (EWMH _NET_FRAME_EXTENTS), which
// it does as it takes the window in, before the window is first drawn: the
// way to learn the frame from one that cannot tell it in advance (KWin,
// GNOME Shell's X11 frames). Later reports, a frame changed by a theme or by
// the player, are not passed on. Does nothing where there is no X11 window
// manager; the watch ends with the window.
void whenFramed(QWidget* window, std::function<void(const QMarginsF&)> framed);

} // namespace window
