#include "common/angles.h"
#include "common/maths.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kavenda {
namespace {

// pi to fourteen decimals, and its half as the product writes it out.
static_assert(kPi == 3.14159265358979);
static_assert(kHalfPi == 1.570796326794895);

struct ArcSineCase {
    const char* name;
    double x;
    double expected;
};

class ArcSineTest : public ::testing::TestWithParam<ArcSineCase> {};

TEST_P(ArcSineTest, NeverFails)
{
    double result = 0.0;
    EXPECT_NO_THROW(result = arcSine(GetParam().x));
    EXPECT_DOUBLE_EQ(result, GetParam().expected);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Inside (-1, 1) atan(x / sqrt(1 - x^2)), which for 0.5 is std::asin's value
// to the bit; +-pi/2 at +-1; 0 beyond and for what is no number.
INSTANTIATE_TEST_SUITE_P(
    Values, ArcSineTest,
    ::testing::Values(ArcSineCase{"half", 0.5, std::asin(0.5)},
                      ArcSineCase{"negativeHalf", -0.5, -std::asin(0.5)},
                      ArcSineCase{"zero", 0.0, 0.0},
                      ArcSineCase{"one", 1.0, 1.570796326794895},
                      ArcSineCase{"minusOne", -1.0, -1.570796326794895},
                      ArcSineCase{"justBeyondOne", 1.0000001, 0.0},
                      ArcSineCase{"beyondOne", 1.2, 0.0},
                      ArcSineCase{"beyondMinusOne", -3.0, 0.0},
                      ArcSineCase{"infinity", kInfinity, 0.0},
                      ArcSineCase{"minusInfinity", -kInfinity, 0.0},
                      ArcSineCase{"notANumber", std::numeric_limits<double>::quiet_NaN(), 0.0}),
    rowName);

// The ends are the product's pi/2 to the last bit, for the angle tests that
// compare with them.
TEST(ArcSine, EndsAreHalfThePiOfTheProduct)
{
    EXPECT_EQ(arcSine(1.0), kHalfPi);
    EXPECT_EQ(arcSine(-1.0), -kHalfPi);
}

TEST(ArcSine, KeepsTheSignOfZero)
{
    EXPECT_TRUE(std::signbit(arcSine(-0.0)));
    EXPECT_FALSE(std::signbit(arcSine(0.0)));
}

TEST(Sgn, GivesTheSignAsAUnit)
{
    EXPECT_EQ(sgn(2.5), 1.0);
    EXPECT_EQ(sgn(-1e-300), -1.0);
    EXPECT_EQ(sgn(0.0), 0.0);
    EXPECT_EQ(sgn(-0.0), 0.0);
    EXPECT_EQ(sgn(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(sgn(-kInfinity), -1.0);
}

TEST(Square, MultipliesByItself)
{
    EXPECT_EQ(square(-3.0), 9.0);
    EXPECT_EQ(square(0.1), 0.1 * 0.1);
}

TEST(WholePower, IsExactWhereThePowerFitsADouble)
{
    struct Case {
        double x;
        int n;
        double power;
    };
    // Short binary fractions whose powers need fewer than 53 bits.
    const Case cases[] = {
        {1.5, 9, 38.443359375},         {-1.5, 3, -3.375},      {0.75, 7, 0.13348388671875},
        {65.0 / 64.0, 5, 1160290625.0 / 1073741824.0}, {2.0, 0, 1.0}, {0.0, 0, 1.0},
        {0.0, 4, 0.0},                  {-0.5, 2, 0.25},        {3.0, 1, 3.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholePower(c.x, c.n), c.power) << c.x << "^" << c.n;
}

// The exact power rounded once. A square is what IEEE multiplication gives;
// higher powers agree with the general power function (itself within 0.52
// ulp) but where the exact power lies within hundredths of an ulp of a tie,
// while the plain product chain x * x * ... misses by an ulp or more at many
// bases.
TEST(WholePower, RoundsTheExactPowerOnce)
{
    constexpr int bases = 20000;
    int chainMisses = 0;
    int misses = 0;
    for (int n = 2; n <= 9; ++n) {
        for (int i = 1; i <= bases; ++i) {
            const double x = 2.0 * i / (bases + 1.0);
            double chain = x;
            for (int k = 1; k < n; ++k)
                chain *= x;
            const double power = wholePower(x, n);
            const double general = std::pow(x, n);
            if (n == 2) {
                ASSERT_EQ(power, x * x) << x;
            }
            if (power != general) {
                ++misses;
                ASSERT_TRUE(std::nextafter(power, general) == general) << x << "^" << n;
            }
            chainMisses += chain != general;
        }
    }
    EXPECT_LT(misses, bases * 8 / 500) << "more than 0.2 % of the powers differ from std::pow";
    EXPECT_GT(chainMisses, 10 * misses);
}

TEST(WholePower, NegativeExponentsAreTheGeneralPowers)
{
    EXPECT_EQ(wholePower(0.7, -3), std::pow(0.7, -3));
    EXPECT_EQ(wholePower(0.0, -1), std::pow(0.0, -1));
}

// A half turn and a right angle come out whole in degrees, as the windows show them.
TEST(Angles, ThePiOfTheProductGivesWholeDegrees)
{
    EXPECT_EQ(radToDeg(kPi), 180.0);
    EXPECT_EQ(radToDeg(kHalfPi), 90.0);
    EXPECT_EQ(degToRad(180.0), kPi);
}

}  // namespace
}  // namespace kavenda
