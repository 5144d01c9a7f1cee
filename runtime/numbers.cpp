#include "runtime/numbers.h"

#include "runtime/RuntimeError.h"
#include "runtime/nearestDouble.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// The same conversions on every platform the game is built for. Which texts
// are numbers is the game's own grammar (parseLeading); what they are worth is
// the nearest double, correctly rounded whatever the locale (nearestDouble.h:
// fast_float on the desktop, JavaScript's Number in the browser, where
// emscripten 3.1.6's libc++ has no from_chars for double).
// Writing takes printf's "%e" and "%.0f", which write a double's exact digits,
// correctly rounded, on all of them, and lays the digits out by the game's
// rules.
namespace runtime {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimLeft(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// A decimal number as a whole number and a power of ten: digits × 10^exponent,
// negated when negative. The digits have no leading zero; none at all is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

// The same for a decimal's digits and exponent, as the writer keeps them.
double valueOf(const Decimal& decimal)
{
    const double magnitude = nearestDouble(decimal.digits + 'e' + std::to_string(decimal.exponent));
    return decimal.negative ? -magnitude : magnitude;
}

struct Parsed {
    double value = 0;
    const char* end = nullptr; // nullptr: the text does not start with a number
};

// Reads the decimal number at the start of text: a sign ('+' or '-'), digits
// with at most one '.' among them and at least one digit, then an exponent
// ("e5", "E-3") where digits follow the 'e'. Nothing else counts: no "inf",
// "nan" or "0x" spellings, which are no numbers a player could see. This is
// the game's grammar; the value of what it matched is nearestDouble's.
Parsed parseLeading(std::string_view text)
{
    const char* p = text.data();
    const char* const last = p + text.size();
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const digits = p; // the number without its sign

    bool anyDigit = false;
    bool nonZero = false;
    const auto takeDigits = [&] {
        for (; p != last && isDigit(*p); ++p) {
            anyDigit = true;
            nonZero |= *p != '0';
        }
    };
    takeDigits();
    if (p != last && *p == '.' && (anyDigit || (p + 1 != last && isDigit(p[1])))) {
        ++p;
        takeDigits();
    }
    if (!anyDigit)
        return {};

    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-'))
            ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q))
                ++q;
            p = q;
        }
    }

    // Zero, whatever its exponent; otherwise what nearestDouble reads, which
    // takes every unsigned number this grammar matches.
    const double magnitude = nonZero ? nearestDouble({digits, static_cast<std::size_t>(p - digits)}) : 0.0;
    // Out of a double's range: too large, or so small it would read as zero.
    // The smallest doubles (2e-308, 5e-324) are in range.
    if (nonZero && (std::isinf(magnitude) || magnitude == 0))
        throw RuntimeError(ErrorCode::Overflow);
    return {negative ? -magnitude : magnitude, p};
}

// The decimal that printf's "%e" wrote: a sign, digits around the decimal
// point (whatever the locale spells it), 'e' and the exponent.
Decimal scientificDecimal(const char* text)
{
    Decimal decimal;
    decimal.negative = *text == '-';
    long long digitsAfterFirst = -1;
    for (; *text != 'e'; ++text) {
        if (isDigit(*text)) {
            ++digitsAfterFirst;
            decimal.digits += *text;
        }
    }
    decimal.exponent = std::strtol(text + 1, nullptr, 10) - digitsAfterFirst;
    return decimal;
}

// The next decimal up in magnitude with as many digits: 1.9 to 2.0, 9.9 to 10.0.
void stepUp(Decimal& decimal)
{
    auto digit = decimal.digits.rbegin();
    for (; digit != decimal.digits.rend() && *digit == '9'; ++digit)
        *digit = '0';
    if (digit == decimal.digits.rend())
        decimal.digits.insert(decimal.digits.begin(), '1');
    else
        ++*digit;
}

void dropTrailingZeros(Decimal& decimal)
{
    while (!decimal.digits.empty() && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
        ++decimal.exponent;
    }
}

// The fewest significant digits that read back as x (finite, not zero), and of
// those the nearest to x: printf's correctly rounded "%.*e" at one digit, two,
// and so on; seventeen always read back. Where the nearest falls short of a
// power of two, below which doubles lie twice as close together as above it,
// the next decimal up may still read back.
Decimal shortestDecimal(double x)
{
    for (int precision = 0;; ++precision) {
        std::array<char, 64> buffer{};
        std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, x);
        Decimal decimal = scientificDecimal(buffer.data());
        const double back = valueOf(decimal);
        bool readsBack = back == x;
        if (!readsBack && std::fabs(back) < std::fabs(x)) {
            Decimal above = decimal;
            stepUp(above);
            readsBack = valueOf(above) == x;
            if (readsBack)
                decimal = above;
        }
        if (readsBack || precision >= 16) {
            dropTrailingZeros(decimal);
            return decimal;
        }
    }
}

// "1234.5", "0.00012", "1500": the digits around a decimal point, or with zeros
// for the places down to the units.
std::string fixedText(const Decimal& decimal)
{
    const long long size = static_cast<long long>(decimal.digits.size());
    std::string text = decimal.negative ? "-" : "";
    if (decimal.exponent >= 0) {
        text += decimal.digits;
        text.append(static_cast<std::size_t>(decimal.exponent), '0');
    } else if (-decimal.exponent < size) {
        const std::size_t whole = static_cast<std::size_t>(size + decimal.exponent);
        text.append(decimal.digits, 0, whole);
        text += '.';
        text.append(decimal.digits, whole);
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-decimal.exponent - size), '0');
        text += decimal.digits;
    }
    return text;
}

// "1e+20", "-1.5e-06": one digit before the point, and an exponent of at
// least two digits with its sign.
std::string scientificText(const Decimal& decimal)
{
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits.front();
    if (decimal.digits.size() > 1) {
        text += '.';
        text.append(decimal.digits, 1);
    }
    const long long exponent = decimal.exponent + static_cast<long long>(decimal.digits.size()) - 1;
    text += exponent < 0 ? "e-" : "e+";
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    if (magnitude.size() < 2)
        text += '0';
    text += magnitude;
    return text;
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
    if (plain && x == std::trunc(x))
        return std::to_string(static_cast<long long>(x)); // a whole number is its own shortest digits
    const Decimal shortest = shortestDecimal(x);
    std::string fixed = fixedText(shortest);
    if (plain)
        return fixed;
    // Beyond, the shorter of the two forms, plain digits on a tie.
    std::string scientific = scientificText(shortest);
    if (scientific.size() < fixed.size())
        return scientific;
    if (shortest.exponent > 0) {
        // A whole number (below 1e22, or the exponent would be shorter) in all
        // the double's own digits: from 2^53 on, they are not the shortest
        // padded with zeros ("1152921504606846976" for 2^60).
        std::array<char, 64> buffer{};
        const int size = std::snprintf(buffer.data(), buffer.size(), "%.0f", x);
        return {buffer.data(), static_cast<std::size_t>(size)};
    }
    return fixed;
}

} // namespace runtime
