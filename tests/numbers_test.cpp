#include "runtime/RuntimeError.h"
#include "runtime/numbers.h"

#include <gtest/gtest.h>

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

TEST(NumberConversions, TooLargeANumberIsAnOverflowError)
{
    EXPECT_THROW((void)strictNumber("1e999"), RuntimeError);
    EXPECT_THROW((void)leadingNumber("1e999"), RuntimeError);
}

TEST(NumberText, WritesTheShortestTextThatReadsBack)
{
    const std::pair<double, const char*> cases[] = {
        {60, "60"}, {0, "0"}, {-0.0, "0"}, {-10, "-10"}, {2.5, "2.5"}, {1e6, "1000000"}, {0.1, "0.1"},
        {-123456789012345.0, "-123456789012345"}, {1e20, "1e+20"},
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
