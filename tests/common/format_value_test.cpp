#include "common/format_value.h"

#include <clocale>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

struct FormatCase {
    const char* name;
    double value;
    const char* pattern;
    const char* expected;
};

class FormatValueTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatValueTest, RendersByPattern)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatValue(c.value, c.pattern), c.expected) << c.pattern << " of " << c.value;
}

// The example of every pattern the program uses, then the edge cases of the
// pattern language.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatValueTest,
    ::testing::Values(
        FormatCase{"whole", 58.2, "0", "58"},
        FormatCase{"padded", 5, "000", "005"},
        FormatCase{"kelvin", 6504, "0000°K", "6504°K"},
        FormatCase{"oneDecimal", 2.04, "0.0", "2.0"},
        FormatCase{"twoDecimals", 1.2, "0.00", "1.20"},
        FormatCase{"threeDecimals", 1.5, "0.000", "1.500"},
        FormatCase{"addition", 2, "+0.00", "+2.00"},
        FormatCase{"plotScale", 0.5, "+0.0", "+0.5"},
        FormatCase{"signedNegative", -4.25, "+0.00;-0.00", "-4.25"},
        FormatCase{"signedZero", 0, "+0.00;-0.00", "+0.00"},
        FormatCase{"sphereWord", 0, "+0.00;-0.00;Sph", "Sph"},
        FormatCase{"cylinder", -1.5, "+0.00;-0.00;Sph", "-1.50"},
        FormatCase{"additionTip", 2.25, "+0.00 D", "+2.25 D"},
        FormatCase{"powerTip", -4, "+0.00 D;-0.00 D", "-4.00 D"},
        FormatCase{"metres", 0.5, "+0.00 m;-0.00 m", "+0.50 m"},
        FormatCase{"vertexTip", 13.5, "0.00 mm", "13.50 mm"},
        FormatCase{"diameterTip", 60, "0 mm", "60 mm"},
        FormatCase{"corridorTip", 15, "0.0 mm", "15.0 mm"},
        FormatCase{"scaleMm", -20, "+0 mm;-0 mm", "-20 mm"},
        FormatCase{"gluedMm", 1.5, "+0.0mm;-0.0mm", "+1.5mm"},
        FormatCase{"scaleInteger", 2, "+0;-0", "+2"},
        FormatCase{"scaleTenths", -2.5, "+0.0;-0.0", "-2.5"},
        FormatCase{"degreesSigned", 30, "+0.0°;-0.0°", "+30.0°"},
        FormatCase{"degrees", 12, "0.0°", "12.0°"},
        FormatCase{"asphericityTip", 1, "0.0 p", "1.0 p"},
        FormatCase{"centimetres", 40, "0 cm", "40 cm"},
        FormatCase{"percent", 0.023, "0.0%", "2.3%"},
        FormatCase{"signedPercent", -0.012, "+0.0%;-0.0%", "-1.2%"},
        FormatCase{"prismDown", -1.5, "0.00 BU;0.00 BD", "1.50 BD"},
        FormatCase{"prismUp", 0.5, "0.0 BU;0.0 BD", "0.5 BU"},
        // The section follows the sign before rounding.
        FormatCase{"tinyNegative", -0.004, "+0.00;-0.00", "-0.00"},
        FormatCase{"tinyPositive", 0.004, "+0.00;-0.00", "+0.00"},
        FormatCase{"nearZeroCylinder", 0.001, "+0.00;-0.00;Sph", "+0.00"},
        FormatCase{"zeroAxis", 0, "000", "000"},
        FormatCase{"axis90", 90, "000", "090"},
        FormatCase{"axis180", 180, "000", "180"},
        FormatCase{"wideInteger", 10000, "0000°K", "10000°K"},
        FormatCase{"noGrouping", 10000, "0", "10000"},
        FormatCase{"prismZero", 0, "0.00 BU;0.00 BD", "0.00 BU"},
        FormatCase{"prismDownSmall", -0.75, "0.00 BU;0.00 BD", "0.75 BD"},
        FormatCase{"percentRounded", 0.1234, "0.0%", "12.3%"},
        FormatCase{"percentNegative", -0.05, "0.0%", "-5.0%"},
        FormatCase{"oneSectionNegative", -2.04, "0.0", "-2.0"},
        FormatCase{"negativeZeroIsZero", -0.0, "+0.00;-0.00", "+0.00"},
        FormatCase{"integerRounding", 59.5, "0", "60"}),
    [](const auto& info) { return std::string(info.param.name); });

// Exact halves of the last digit go to the even neighbour, symmetrically:
// quarter-millimetre vertex distances shown to one decimal are the case met.
TEST(FormatValueHalves, GoToEvenNeighbourForEitherSign)
{
    EXPECT_EQ(formatValue(13.25, "0.0"), "13.2");
    EXPECT_EQ(formatValue(13.75, "0.0"), "13.8");
    EXPECT_EQ(formatValue(-13.25, "0.0"), "-13.2");
    EXPECT_EQ(formatValue(-13.75, "+0.0;-0.0"), "-13.8");
    EXPECT_EQ(formatValue(0.125, "0.00"), "0.12");
    EXPECT_EQ(formatValue(-0.375, "+0.00;-0.00"), "-0.38");
    EXPECT_EQ(formatValue(2.5, "0"), "2");
    EXPECT_EQ(formatValue(-2.5, "0"), "-2");
}

// Values that are not exactly halves in binary round by their true value.
TEST(FormatValueHalves, NearHalvesRoundByTheirBinaryValue)
{
    EXPECT_EQ(formatValue(2.675, "0.00"), "2.67");  // 2.67499999...
    EXPECT_EQ(formatValue(1.005, "0.00"), "1.00");  // 1.00499999...
    EXPECT_EQ(formatValue(0.15, "0.0"), "0.1");     // 0.1499999...
    EXPECT_EQ(formatValue(0.35, "0.0"), "0.3");     // 0.3499999...
}

// Huge values render in full, with no overflow when scaled to per cent.
TEST(FormatValueExtremes, HugeValuesStayNumbers)
{
    EXPECT_EQ(formatValue(1e20, "0"), "100000000000000000000");
    EXPECT_EQ(formatValue(-1e307, "0.0%").substr(0, 4), "-999") << "1e307 is 9.99...e306 in binary";
    EXPECT_EQ(formatValue(1e307, "0.0%").find("inf"), std::string::npos);
    EXPECT_EQ(formatValue(0.125, "0%"), "12%") << "12.5 % is an exact half, to the even 12";
    EXPECT_EQ(formatValue(0.375, "0%"), "38%");
    EXPECT_EQ(formatValue(0.0001, "0.0%"), "0.0%");
    EXPECT_EQ(formatValue(12.5, "0%"), "1250%");
}

TEST(FormatValueLocale, DecimalMarkIsAlwaysAPoint)
{
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(formatValue(1.5, "0.000"), "1.500");
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace kavenda
