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

// A half turn and a right angle come out whole in degrees, as the windows show them.
TEST(Angles, ThePiOfTheProductGivesWholeDegrees)
{
    EXPECT_EQ(radToDeg(kPi), 180.0);
    EXPECT_EQ(radToDeg(kHalfPi), 90.0);
    EXPECT_EQ(degToRad(180.0), kPi);
}

}  // namespace
}  // namespace kavenda
