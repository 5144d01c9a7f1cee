#include "runtime/nearestDouble.h"

#include <cstdlib>
#include <string>

// The browser's build reads with its own C library's strtod (musl's, which
// rounds correctly and knows only the C locale's '.'), so the wasm carries no
// table of powers of ten of its own; what it is worth is the same as
// fast_float's on the desktop (tests/numbers_test.cpp runs under node too).
namespace runtime {

// Out of range, strtod gives infinity or zero (setting errno, which the
// caller does not need: it tests the value).
double nearestDouble(std::string_view decimal)
{
    const std::string text(decimal); // strtod reads up to a NUL
    return std::strtod(text.c_str(), nullptr);
}

} // namespace runtime
