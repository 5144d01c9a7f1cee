#include "runtime/numbers.h"

#include "runtime/RuntimeError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

// The same conversions on every platform the game is built for, done here:
// emscripten's libc++ has no from_chars for double, nor (libc++ 13) to_chars,
// and C libraries' strtod differ (see nearestDouble). What is taken from the C
// library is printf's "%e" and "%.0f", which write a double's exact digits,
// correctly rounded, on all of them.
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

// Whole numbers of any size, in 32-bit limbs from the lowest: just what it
// takes to set a decimal against the points halfway between two doubles.
class BigNumber {
public:
    explicit BigNumber(std::uint64_t value)
    {
        for (; value != 0; value >>= 32)
            limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    explicit BigNumber(std::string_view digits)
    {
        // Nine digits at a time: 10^9 fits a limb.
        for (std::size_t i = 0; i < digits.size();) {
            std::uint32_t chunk = 0;
            std::uint32_t scale = 1;
            for (const std::size_t end = std::min(i + 9, digits.size()); i < end; ++i) {
                chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
                scale *= 10;
            }
            multiplyAdd(scale, chunk);
        }
    }

    void multiplyByPowerOf5(long long n)
    {
        constexpr std::uint32_t k5To13 = 1'220'703'125;
        for (; n >= 13; n -= 13)
            multiplyAdd(k5To13, 0);
        std::uint32_t rest = 1;
        for (; n > 0; --n)
            rest *= 5;
        multiplyAdd(rest, 0);
    }

    void shiftLeft(long long bits)
    {
        if (limbs_.empty())
            return;
        const auto whole = static_cast<std::size_t>(bits / 32);
        const int part = static_cast<int>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    // Roughly the number, as value × 2^scale: its leading bits, from at least
    // 65 of them, rounded to a double's 53.
    double leading(long long& scale) const
    {
        const std::size_t from = limbs_.size() >= 3 ? limbs_.size() - 3 : 0;
        double value = 0;
        for (std::size_t i = limbs_.size(); i-- > from;)
            value = value * 4294967296.0 + limbs_[i];
        scale = 32 * static_cast<long long>(from);
        return value;
    }

    friend int compare(const BigNumber& a, const BigNumber& b)
    {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    std::vector<std::uint32_t> limbs_; // no zero limb at the top
};

// Whether digits × 10^exponent lies below (-1), on (0) or above (1) the
// binary number odd × 2^power.
int compareDecimal(std::string_view digits, long long exponent, std::uint64_t odd, long long power)
{
    BigNumber decimal(digits);
    BigNumber binary(odd);
    // 10^exponent is 5^exponent × 2^exponent: the fives go to one side, then
    // the side with the fewer twos is shifted up to the other's.
    if (exponent >= 0)
        decimal.multiplyByPowerOf5(exponent);
    else
        binary.multiplyByPowerOf5(-exponent);
    if (exponent > power)
        decimal.shiftLeft(exponent - power);
    else
        binary.shiftLeft(power - exponent);
    return compare(decimal, binary);
}

// The double nearest digits × 10^exponent, ties to the even one, for a
// decimal of any length whose leading digit lies within a double's range. A
// first guess from the leading bits of its whole numbers is a few doubles off
// at most; the decimal is then set against the points halfway to the guess's
// neighbours, and the guess moves until it lies between them.
double correctlyRounded(std::string_view digits, long long exponent)
{
    // digits × 10^exponent is numerator / denominator × 2^exponent.
    BigNumber numerator(digits);
    BigNumber denominator(std::uint64_t{1});
    if (exponent >= 0)
        numerator.multiplyByPowerOf5(exponent);
    else
        denominator.multiplyByPowerOf5(-exponent);
    long long numeratorScale = 0;
    long long denominatorScale = 0;
    const double ratio = numerator.leading(numeratorScale) / denominator.leading(denominatorScale);
    const double guess = std::ldexp(ratio, static_cast<int>(numeratorScale - denominatorScale + exponent));

    constexpr double kLargest = std::numeric_limits<double>::max();
    double x = std::min(guess, kLargest);
    for (;;) {
        // x is m × 2^lastBit, m whole, lastBit the place of its last bit.
        int binaryExponent = 0;
        (void)std::frexp(x, &binaryExponent);
        const int lastBit = x == 0 ? -1074 : std::max(binaryExponent - 53, -1074);
        const auto m = static_cast<std::uint64_t>(std::ldexp(x, -lastBit));
        const bool odd = m % 2 != 0;

        const int above = compareDecimal(digits, exponent, 2 * m + 1, lastBit - 1);
        if (above > 0 || (above == 0 && odd)) {
            if (x == kLargest)
                return std::numeric_limits<double>::infinity();
            x = std::nextafter(x, kLargest);
            continue;
        }
        if (m != 0) {
            // Just below a power of two, the doubles lie twice as close.
            const bool powerOfTwo = m == std::uint64_t{1} << 52 && lastBit > -1074;
            const int below = powerOfTwo ? compareDecimal(digits, exponent, 4 * m - 1, lastBit - 2)
                                         : compareDecimal(digits, exponent, 2 * m - 1, lastBit - 1);
            if (below < 0 || (below == 0 && odd)) {
                x = std::nextafter(x, 0.0);
                continue;
            }
        }
        return x;
    }
}

// The double nearest a decimal, ties to the even one, as from_chars reads it;
// infinite or zero where it is out of range. No std::strtod: it reads the
// decimal point as the C locale spells it, which the window's setlocale may
// make a comma, and MinGW-w64's misreads numbers just below a power of two
// and some below the smallest normal double.
double nearestDouble(const Decimal& decimal)
{
    std::string_view digits = decimal.digits;
    long long exponent = decimal.exponent;
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent;
    }
    const double zero = decimal.negative ? -0.0 : 0.0;
    if (digits.empty())
        return zero;
    const long long leading = exponent + static_cast<long long>(digits.size()) - 1; // 10^leading <= magnitude
    double magnitude = 0;
    if (leading > 308)
        magnitude = std::numeric_limits<double>::infinity(); // at least 1e309
    else if (leading < -324)
        return zero; // below 1e-324, nearer to zero than to the smallest double
    else if (digits.size() <= 15 && exponent >= -22 && exponent <= 22) {
        // Whole numbers below 10^15 and powers of ten up to 10^22 are doubles:
        // one multiplication or division rounds them once, correctly.
        constexpr std::array<double, 23> kPowersOf10 = {
            1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
        };
        std::uint64_t whole = 0;
        for (const char digit : digits)
            whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
        const double power = kPowersOf10[static_cast<std::size_t>(exponent < 0 ? -exponent : exponent)];
        magnitude = exponent < 0 ? static_cast<double>(whole) / power : static_cast<double>(whole) * power;
    } else {
        magnitude = correctlyRounded(digits, exponent);
    }
    return decimal.negative ? -magnitude : magnitude;
}

// More significant digits than any point halfway between two doubles has
// (767 at most): the digits of a longer text past these only tell which side
// of such a point it lies, which one nonzero digit in their place keeps.
constexpr std::size_t kDigitsKept = 800;

// Far beyond any double (whose decimal exponents run from -324 to 308), and far
// from long long's limits after the shift by the digits after the point.
constexpr long long kExponentCap = 1'000'000'000;

struct Parsed {
    double value = 0;
    const char* end = nullptr; // nullptr: the text does not start with a number
};

// Reads the decimal number at the start of text: a sign ('+' or '-'), digits
// with at most one '.' among them and at least one digit, then an exponent
// ("e5", "E-3") where digits follow the 'e'. Nothing else counts: no "inf",
// "nan" or "0x" spellings, which are no numbers a player could see.
Parsed parseLeading(std::string_view text)
{
    const char* p = text.data();
    const char* const last = p + text.size();
    Decimal decimal;
    if (p != last && (*p == '+' || *p == '-')) {
        decimal.negative = *p == '-';
        ++p;
    }

    bool anyDigit = false;
    bool droppedNonZero = false;
    long long scale = 0; // the power of ten of the last digit kept
    const auto takeDigits = [&](bool afterPoint) {
        for (; p != last && isDigit(*p); ++p) {
            anyDigit = true;
            if (decimal.digits.size() < kDigitsKept) {
                if (*p != '0' || !decimal.digits.empty())
                    decimal.digits += *p;
                scale -= afterPoint;
            } else {
                droppedNonZero |= *p != '0';
                scale += !afterPoint;
            }
        }
    };
    takeDigits(false);
    if (p != last && *p == '.' && (anyDigit || (p + 1 != last && isDigit(p[1])))) {
        ++p;
        takeDigits(true);
    }
    if (!anyDigit)
        return {};
    if (droppedNonZero) {
        decimal.digits += '1';
        --scale;
    }

    long long exponent = 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negativeExponent = q != last && *q == '-';
        if (q != last && (*q == '+' || *q == '-'))
            ++q;
        if (q != last && isDigit(*q)) {
            for (; q != last && isDigit(*q); ++q)
                exponent = std::min(exponent * 10 + (*q - '0'), kExponentCap);
            if (negativeExponent)
                exponent = -exponent;
            p = q;
        }
    }
    decimal.exponent = exponent + scale;

    const double value = nearestDouble(decimal);
    // Out of a double's range: too large, or so small it would read as zero.
    // The smallest doubles (2e-308, 5e-324) are in range.
    if (!decimal.digits.empty() && (std::isinf(value) || value == 0))
        throw RuntimeError(ErrorCode::Overflow);
    return {value, p};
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
        const double back = nearestDouble(decimal);
        bool readsBack = back == x;
        if (!readsBack && std::fabs(back) < std::fabs(x)) {
            Decimal above = decimal;
            stepUp(above);
            readsBack = nearestDouble(above) == x;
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
