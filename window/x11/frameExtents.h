#pragma once

#include <QMarginsF>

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

} // namespace window
