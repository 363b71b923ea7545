#include "common/format_value.h"
#include "tests/support/case_name.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <iomanip>
#include <locale>
#include <memory>
#include <sstream>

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
    rowName);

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

// A decimal-comma locale as the program's C and C++ global locale while it
// lives; the classic "C" locale comes back after.
class GermanLocale {
public:
    GermanLocale() { std::locale::global(std::locale(kName)); }
    ~GermanLocale() { std::locale::global(std::locale::classic()); }

    // From locales-all, which ./setup.sh installs.
    static constexpr char kName[] = "de_DE.UTF-8";
};

// Under a locale that writes numbers with a decimal comma (and groups
// thousands), the patterns still give a point and no grouping. The locale is
// checked first to write commas through printf and streams, so that a
// formatValue built on either would fail here.
TEST(FormatValueLocale, DecimalMarkIsAlwaysAPoint)
{
    std::unique_ptr<GermanLocale> german;
    ASSERT_NO_THROW(german = std::make_unique<GermanLocale>())
        << GermanLocale::kName << " is not installed (Debian package locales-all)";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    ASSERT_STREQ(printed, "1,5");
    std::ostringstream streamed;
    streamed << std::fixed << std::setprecision(1) << 1.5;
    ASSERT_EQ(streamed.str(), "1,5");

    EXPECT_EQ(formatValue(1.5, "0.000"), "1.500");
    EXPECT_EQ(formatValue(-2.25, "+0.00;-0.00"), "-2.25");
    EXPECT_EQ(formatValue(0.125, "0.0%"), "12.5%");
    EXPECT_EQ(formatValue(1234567.5, "0.0"), "1234567.5");
}

}  // namespace
}  // namespace kavenda
