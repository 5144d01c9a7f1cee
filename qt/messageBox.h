#pragma once

#include "runtime/MessageBox.h"

#include <QString>

class QWidget;

namespace window {

// Shows `box` as a real modal box over `parent`, as declared: its buttons
// with their captions, the default one focused and pressed by Enter, the
// escape one pressed by Esc or by closing the box; the prompt as plain text;
// the description told to a screen reader (`spokenDescription`, as the
// reader is to hear it). Returns the answer of the button pressed.
runtime::MsgBoxResult showMessageBox(QWidget* parent, const runtime::MessageBox& box,
                                     const QString& spokenDescription);

} // namespace window
