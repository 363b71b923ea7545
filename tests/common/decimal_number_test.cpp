#include "common/decimal_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace kavenda {
namespace {

struct DecimalCase {
    const char* text;
    std::size_t length;
    std::optional<double> value;
};

// The number a text begins with and how far it runs; a number below the
// smallest double reads as 0, one above the largest as nothing.
TEST(LeadingDecimal, TakesTheNumberAtTheStart)
{
    const DecimalCase cases[] = {
        {"1.5", 3, 1.5},       {"-0.25x", 5, -0.25},       {"+7", 2, 7.0},         {".5", 2, 0.5},
        {"5.", 2, 5.0},        {"1e3", 3, 1000.0},         {"2.5E-1", 6, 0.25},    {"1e", 1, 1.0},
        {"1e+", 1, 1.0},       {"1.e2", 4, 100.0},         {"12abc", 2, 12.0},     {"1,5", 1, 1.0},
        {"1e-400", 6, 0.0},    {"-1e-400", 7, 0.0},        {"0.0001e-400", 11, 0.0},
        {"1e-310", 6, 1e-310}, {"1e400", 5, std::nullopt}, {"-1e999", 6, std::nullopt},
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(c.text);
        const DecimalNumber number = leadingDecimal(c.text);
        EXPECT_EQ(number.length, c.length);
        EXPECT_EQ(number.value, c.value);
    }
}

TEST(LeadingDecimal, NoDigitIsNoNumber)
{
    for (const char* text : {"", "-", "+", ".", "-.", "e5", "abc", "inf", "nan", " 1"})
        EXPECT_EQ(leadingDecimal(text).length, 0u) << '"' << text << '"';
}

// A command line's numbers: the whole text or nothing.
TEST(WholeDecimal, AcceptsOnlyANumberAndNothingElse)
{
    EXPECT_EQ(wholeDecimal("+2.25"), 2.25);
    EXPECT_EQ(wholeDecimal("-12"), -12.0);
    EXPECT_EQ(wholeDecimal("1e-400"), 0.0) << "underflow reads as 0";
    EXPECT_TRUE(std::signbit(*wholeDecimal("-1e-400")));
    for (const char* text : {"", "60mm", "1,5", "inf", "nan", "1e400", "+-5", "0x10", " 1", "1 ", "1e"})
        EXPECT_EQ(wholeDecimal(text), std::nullopt) << '"' << text << '"';
}

}  // namespace
}  // namespace kavenda
