#include "runtime/nearestDouble.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstddef>

// The browser's build reads with the browser's own reader of numbers
// (JavaScript's Number, which rounds correctly to the nearest, ties to the
// even one, and knows only '.'), so the wasm carries neither a table of powers
// of ten nor the C library's strtod, whose long double arithmetic is a fifth
// of the code; what it is worth is the same as fast_float's on the desktop
// (tests/numbers_test.cpp runs under node too).
namespace runtime {

namespace {

// Number reads every spelling the game's grammar matches ("5.", ".5", "1e5",
// "2E-3"); out of range, it gives infinity or zero, as the caller tests. The
// text is ASCII, a character a byte: read from the wasm's memory as it is,
// with nothing of the glue's (which emscripten's later releases include
// only where asked).
EM_JS(double, readNumber, (const char* text, std::size_t size), {
    let spelled = "";
    for (let i = 0; i < size; ++i)
        spelled += String.fromCharCode(HEAPU8[text + i]);
    return Number(spelled);
});

} // namespace

double nearestDouble(std::string_view decimal) { return readNumber(decimal.data(), decimal.size()); }

} // namespace runtime
