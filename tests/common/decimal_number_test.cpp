#include "common/decimal_number.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <cstdio>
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

// A per cent reading moved to a fraction by its power of ten is the fraction
// its text would be with the point moved two places: every reading of two
// decimals from 0.00 to 100.00 %, checked against the C library reading the
// moved text. Multiplying the double 73.34 by 0.01 misses 0.7334 by a unit
// in the last place, and so do many others.
TEST(WholeDecimal, PerCentReadsAsItsFractionText)
{
    int missedByMultiplying = 0;
    for (int hundredths = 0; hundredths <= 10000; ++hundredths) {
        char percent[16];
        char fraction[16];
        std::snprintf(percent, sizeof percent, "%d.%02d", hundredths / 100, hundredths % 100);
        std::snprintf(fraction, sizeof fraction, "%d.%04d", hundredths / 10000, hundredths % 10000);
        const std::optional<double> scaled = wholeDecimal(percent, -2);
        ASSERT_EQ(scaled, std::strtod(fraction, nullptr)) << percent;
        missedByMultiplying += *wholeDecimal(percent) * 0.01 != *scaled;
    }
    EXPECT_GT(missedByMultiplying, 0);
}

TEST(WholeDecimal, ScalesEveryFormOfNumber)
{
    const DecimalCase cases[] = {
        {"7.334e1", 7, 0.7334}, {"-45", 3, -0.45},     {"5.", 2, 0.05},         {".5", 2, 0.005},
        {"0", 1, 0.0},          {"1e-400", 6, 0.0},    {"1e308", 5, 1e306},     {"1e310", 5, 1e308},
        {"1e311", 5, std::nullopt},
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(c.text);
        const DecimalNumber number = leadingDecimal(c.text, -2);
        EXPECT_EQ(number.length, c.length);
        EXPECT_EQ(number.value, c.value);
    }
}

}  // namespace
}  // namespace kavenda
