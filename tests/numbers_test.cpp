#include "runtime/RuntimeError.h"
#include "runtime/numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using namespace runtime;

TEST(FloorOf, RoundsDownIncludingNegatives)
{
    EXPECT_EQ(floorOf(4.999), 4);
    EXPECT_EQ(floorOf(1.0), 1);
    EXPECT_EQ(floorOf(-0.5), -1);
}

struct LeadingCase {
    const char* text;
    double value;
};

TEST(LeadingNumber, ReadsTheNumberATextStartsWithAndZeroOtherwise)
{
    const LeadingCase cases[] = {
        {"40", 40},     {"-10", -10},   {"0", 0},        {"2.5", 2.5}, {"  60", 60},  {"+7", 7},
        {"30 元", 30},  {"1e3", 1000},  {".5", 0.5},     {"12abc", 12}, {"", 0},      {"abc", 0},
        {"-", 0},       {"inf", 0},     {"nan", 0},      {"赌金", 0},  {".", 0},     {"1e", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(StrictNumber, AcceptsOnlyAWholeNumber)
{
    EXPECT_EQ(strictNumber("40"), 40);
    EXPECT_EQ(strictNumber("-10"), -10);
    EXPECT_EQ(strictNumber(" 2.5 "), 2.5);
    for (const char* bad : {"", " ", "abc", "12abc", "1 2", "inf", "-", "四十"}) {
        SCOPED_TRACE(bad);
        try {
            (void)strictNumber(bad);
            ADD_FAILURE() << "accepted";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.code(), ErrorCode::TypeMismatch);
        }
    }
}

// The nearest double, ties to the even one, on every platform: among these,
// one that MinGW-w64's strtod misreads, just below a power of two.
TEST(StrictNumber, ReadsTheNearestDouble)
{
    const std::string halfwayAboveOne = "1.00000000000000011102230246251565404236316680908203125";
    const LeadingCase cases[] = {
        {"0.30000000000000004", 0.1 + 0.2},
        {"2e-308", 2e-308}, // below the smallest normal double, still one
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()}, // just past halfway to zero
        {"1.7976931348623158e308", std::numeric_limits<double>::max()},
        {"3.839223843572815e-239", 0x1.fffffffffffffp-793}, // just below a power of two
        {halfwayAboveOne.c_str(), 1.0},                      // a tie, to the even one
        {"9007199254740993", 0x1p53},                        // a whole number's tie, past 2^53
        {"0.0000000000000000000000000000001e31", 1},         // the exponent undoes the zeros
        {"1000000000000000000000000e-24", 1},
        {"15e-0001", 1.5},
        {"5.", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strictNumber(c.text), c.value) << c.text;
    // Past its 800th digit, only whether a longer text lies beyond the tie.
    EXPECT_EQ(strictNumber(halfwayAboveOne + std::string(800, '0') + "1"), 1 + 0x1p-52);
}

TEST(NumberConversions, OutOfADoublesRangeIsAnOverflowError)
{
    for (const char* text : {"1e999", "-1.7976931348623159e308", "1e-400", "2.4703282292062327e-324"}) {
        SCOPED_TRACE(text);
        for (const auto read : {strictNumber, leadingNumber}) {
            try {
                (void)read(text);
                ADD_FAILURE() << "read";
            } catch (const RuntimeError& error) {
                EXPECT_EQ(error.code(), ErrorCode::Overflow);
            }
        }
    }
}

TEST(NumberText, WritesTheShortestTextThatReadsBack)
{
    const std::pair<double, const char*> cases[] = {
        {60, "60"}, {0, "0"}, {-0.0, "0"}, {-10, "-10"}, {2.5, "2.5"}, {1e6, "1000000"}, {0.1, "0.1"},
        {-123456789012345.0, "-123456789012345"}, {1e20, "1e+20"},
        {0.1 + 0.2, "0.30000000000000004"},
        // Plain digits from 1e-5 up to 1e15; beyond, the shorter form, plain on a tie.
        {1e-5, "0.00001"}, {9.99e-6, "9.99e-06"}, {999999999999999.0, "999999999999999"}, {1e15, "1e+15"},
        {1234567890123456.8, "1234567890123456.8"}, {0x1p60, "1152921504606846976"},
        {2e-308, "2e-308"}, {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {0x1p-1017, "7.120236347223045e-307"}, // the nearest 16 digits read back as the double below
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(numberText(value), text) << value;
    for (double value : {40.0, -30.0, 123.25, 1.0 / 3, 1e-5, 9.999e14, 2e-300, -1.7e308})
        EXPECT_EQ(strictNumber(numberText(value)), value);
}

TEST(RuntimeErrorText, IsChineseForThePlayer)
{
    EXPECT_STREQ(RuntimeError(ErrorCode::TypeMismatch).what(), "类型不匹配");
    EXPECT_STREQ(RuntimeError(ErrorCode::SubscriptOutOfRange).what(), "下标越界");
}

} // namespace
