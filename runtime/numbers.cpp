#include "runtime/numbers.h"

#include "runtime/RuntimeError.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace runtime {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimLeft(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

struct Parsed {
    double value = 0;
    const char* end = nullptr; // nullptr: the text does not start with a number
};

// Reads the decimal number at the start of text. from_chars does the digits;
// this only adds the leading '+' it does not take, and refuses the "inf" and
// "nan" spellings it does take, which are no numbers a player could see.
Parsed parseLeading(std::string_view text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    const char* digits = first;
    if (digits != last && (*digits == '+' || *digits == '-'))
        ++digits;
    const bool startsLikeNumber =
        digits != last && ((*digits >= '0' && *digits <= '9') ||
                           (*digits == '.' && digits + 1 != last && digits[1] >= '0' && digits[1] <= '9'));
    if (!startsLikeNumber)
        return {};

    const char* from = (*first == '+') ? first + 1 : first;
    Parsed parsed;
    const auto [end, ec] = std::from_chars(from, last, parsed.value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        throw RuntimeError(ErrorCode::Overflow);
    if (ec != std::errc())
        return {};
    parsed.end = end;
    return parsed;
}

} // namespace

double leadingNumber(std::string_view text)
{
    return parseLeading(trimLeft(text)).value;
}

double strictNumber(std::string_view text)
{
    text = trimLeft(text);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    const Parsed parsed = parseLeading(text);
    if (parsed.end != text.data() + text.size() || text.empty())
        throw RuntimeError(ErrorCode::TypeMismatch);
    return parsed.value;
}

std::string numberText(double x)
{
    if (x == 0)
        return "0"; // also for -0, which has no sign on screen
    // Plain digits for every number a purse can sensibly hold ("1000000", not
    // "1e+06"); exponents only where plain digits would run to dozens.
    const double magnitude = std::fabs(x);
    const bool plain = magnitude >= 1e-5 && magnitude < 1e15;
    std::array<char, 64> buffer{};
    const auto [end, ec] = plain ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed)
                                 : std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
    (void)ec; // 64 characters hold either form of every double in its range
    return {buffer.data(), end};
}

} // namespace runtime
