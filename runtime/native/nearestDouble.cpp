#include "runtime/nearestDouble.h"

#include <fast_float/fast_float.h>

// fast_float (Debian's libfast-float-dev): correctly rounded and blind to the
// locale, where a desktop C library's strtod reads the decimal point as the
// locale spells it (which the window's setlocale may make a comma) and
// MinGW-w64's misreads some numbers.
namespace runtime {

// fast_float 3.9 does not flag a number out of range and later versions flag
// it as result_out_of_range, with the same value: infinite or zero.
double nearestDouble(std::string_view decimal)
{
    double value = 0;
    (void)fast_float::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    return value;
}

} // namespace runtime
