#pragma once

#include <QColor>
#include <QPalette>

// The colours the form draws with. The design gives the window and its push
// buttons fixed light backgrounds of their own, and leaves what is drawn on
// them (the labels, the captions, the lines, the bet buttons' marks, the focus)
// to the system's colours, "black by default". A desktop's dark or inverse
// palette would put its light text on those light backgrounds, so on the form
// the system's colours are always the default light ones: the form looks the
// same on every desktop. The message boxes, drawn on the desktop's own
// backgrounds, keep the desktop's palette.
namespace window {

// The form's palette: every role of every group set, `window` as the window's
// background and the default light colours for the rest, so that no palette
// the desktop gives the application, then or later, reaches the form.
QPalette formPalette(const QColor& window);

} // namespace window
