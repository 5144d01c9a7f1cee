#pragma once

#include <QString>

#include <string_view>

// What a reader is told about the form (game/descriptions.h), as Qt's
// accessibility hands it on.
namespace window {

inline QString spoken(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace window
