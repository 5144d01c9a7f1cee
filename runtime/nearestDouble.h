#pragma once

#include <string_view>

// Within runtime/: the value of a number the game's grammar has matched.
namespace runtime {

// The double nearest an unsigned decimal in the C locale's spelling (digits,
// at most one '.', an optional exponent such as "e-3"), ties to the even one,
// whatever the locale: infinite or zero out of a double's range. Each build
// has the reader that serves it best (native/, web/); all read alike.
double nearestDouble(std::string_view decimal);

} // namespace runtime
