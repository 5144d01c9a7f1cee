#pragma once

#include <cmath>
#include <string>
#include <string_view>

// Number and text conversions the game relies on. Purse texts go through these
// both ways, so "60" reads as 60 and 60 writes as "60".
namespace runtime {

// The largest whole number not above x. Inline: the race calls it on every step.
inline double floorOf(double x) { return std::floor(x); }

// Lenient reading: the number a text starts with (after leading blanks), or 0
// when it does not start with one. "40", " 40", "40 coins" all give 40.
double leadingNumber(std::string_view text);

// Strict reading: the whole text, blanks around it aside, must be a number;
// anything else raises RuntimeError(TypeMismatch).
double strictNumber(std::string_view text);

// The shortest text that reads back as x: "60", "0", "-10", "2.5".
std::string numberText(double x);

} // namespace runtime
