#pragma once

#include <QString>

namespace program {

// The design's font for Chinese text.
inline const QString kSongFamily = QStringLiteral("宋体");

// The family of the Song-style subset embedded in the program, which covers
// every character the game shows; empty until installFonts() has run.
QString embeddedSongFamily();

// Registers the embedded face, maps "宋体" onto SimSun where installed, then
// the embedded face (without the mapping a family Qt cannot find falls back to
// a sans face) and makes the face that shows "宋体" on this machine the
// application's font, so that buttons and boxes show Song too. Call once,
// after the application object.
void installFonts();

} // namespace program
