#pragma once

#include <QString>

#include <string>

// What a reader is told about the form (game/descriptions.h), as Qt's
// accessibility hands it on.
namespace window {

inline QString spoken(const std::string& utf8) { return QString::fromStdString(utf8); }

} // namespace window
