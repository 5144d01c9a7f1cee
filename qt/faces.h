#pragma once

#include <QString>

namespace window {

// The family that shows the face FAMILY names on this machine: FAMILY itself
// where it is installed, else the first of its substitutes (QFont::substitutes)
// that is, else FAMILY for Qt's own fallbacks. Qt finds the same face when
// asked for FAMILY, but where FAMILY is not installed it first reads the names
// of every installed face in search of an alias, which on Windows costs tens
// of milliseconds at start-up.
QString installedFamily(const QString& family);

} // namespace window
