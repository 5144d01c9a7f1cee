#pragma once

#include "game/controls.h"

#include <QColor>
#include <QPoint>
#include <QRect>

#include <cmath>

// Twips to the window's logical pixels. Qt scales logical pixels to the
// screen's resolution, so the layout holds at any DPI.
namespace window {

inline int toPixels(game::Twips twips)
{
    return static_cast<int>(std::lround(twips / game::kTwipsPerPixel));
}

inline QRect toPixels(const game::Box& box)
{
    return {toPixels(box.Left), toPixels(box.Top), toPixels(box.Width), toPixels(box.Height)};
}

inline QPoint toPixels(game::Twips x, game::Twips y) { return {toPixels(x), toPixels(y)}; }

inline QColor toColor(game::Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// A font size in points as logical pixels: 24 pt is 32 px at 96 dpi.
inline int pointsToPixels(int points) { return points * 96 / 72; }

} // namespace window
