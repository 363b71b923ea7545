#include "prescription/eighth_rounding.h"
#include "prescription/spherocylinder.h"
#include "prescription/tilt_compensation.h"

#include "common/angles.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

constexpr double kCr39 = 1.499;

TEST(VertexPower, RefitsToTheNewLensPosition)
{
    // +10.00 refracted at 13.5 mm and fitted 5 mm further out: 10 / 1.05.
    EXPECT_NEAR(vertexPower(10.0, 5.0), 9.5238, 5e-5);
    // Moving a -10.00 lens 5 mm closer: -10 / (1 + 0.05) by the same rule.
    EXPECT_NEAR(vertexPower(-10.0, -5.0), -10.0 / 1.05, 1e-12);
}

struct VertexCase {
    const char* name;
    double sphere, cylinder, axis, vertexChange;
    double expectedSphere, expectedCylinder, expectedAxisDegrees;
};

class VertexCompensateTest : public ::testing::TestWithParam<VertexCase> {};

TEST_P(VertexCompensateTest, GivesMinusCylinderForm)
{
    const VertexCase& c = GetParam();
    const SphCyl rx = vertexCompensate(c.sphere, c.cylinder, c.axis, c.vertexChange);
    EXPECT_NEAR(rx.sphere, c.expectedSphere, 5e-5);
    EXPECT_NEAR(rx.cylinder, c.expectedCylinder, 5e-5);
    EXPECT_NEAR(radToDeg(rx.axis), c.expectedAxisDegrees, 1e-9);
}

// Transpositions by hand (sphere + cylinder, cylinder negated, axis turned a
// quarter); vertex refits by F / (1 + 0.001 d F) of each principal meridian.
INSTANTIATE_TEST_SUITE_P(
    Prescriptions, VertexCompensateTest,
    ::testing::Values(
        VertexCase{"minusCylinderStays", -2.0, -1.0, 30.0, 0.0, -2.0, -1.0, 30.0},
        VertexCase{"plusCylinderTransposed", 1.0, 2.0, 30.0, 0.0, 3.0, -2.0, 120.0},
        VertexCase{"plusCylinderObliqueTransposed", 1.0, 2.0, 120.0, 0.0, 3.0, -2.0, 30.0},
        VertexCase{"axis180IsHorizontal", -1.0, -0.5, 180.0, 0.0, -1.0, -0.5, 0.0},
        VertexCase{"axis90PlusCylinderOnto180", 1.0, 1.0, 90.0, 0.0, 2.0, -1.0, 0.0},
        VertexCase{"justAbove90PlusCylinderSnaps", 1.0, 1.0, 90.04, 0.0, 2.0, -1.0, 0.0},
        VertexCase{"axis179point6Snaps", -1.0, -1.0, 179.6, 0.0, -1.0, -1.0, 0.0},
        VertexCase{"axis179point4Stays", -1.0, -1.0, 179.4, 0.0, -1.0, -1.0, 179.4},
        VertexCase{"sphereOnly", 4.0, 0.0, 180.0, 0.0, 4.0, 0.0, 0.0},
        VertexCase{"plusSphereFittedFurther", 10.0, 0.0, 180.0, 5.0, 9.5238, 0.0, 0.0},
        // -4 / 0.98 = -4.08163 and -6 / 0.97 = -6.18557, 2.10394 apart.
        VertexCase{"minusCylinderFittedFurther", -4.0, -2.0, 90.0, 5.0, -4.0816, -2.1039, 90.0}),
    rowName);

TEST(PowerMatrix, ResolvesTheCylinderIntoItsComponents)
{
    // -2.00 -2.00 x 45: half the cylinder acts along each of x and y, and the
    // cross term is -C sin 45 cos 45 = +1.
    const PowerMatrix oblique = powerMatrix({-2.0, -2.0, degToRad(45.0)});
    EXPECT_NEAR(oblique.xx, -3.0, 1e-12);
    EXPECT_NEAR(oblique.yy, -3.0, 1e-12);
    EXPECT_NEAR(oblique.xy, 1.0, 1e-12);
    // Axis horizontal: the cylinder acts along the vertical only.
    const PowerMatrix horizontal = powerMatrix({1.0, -0.5, 0.0});
    EXPECT_NEAR(horizontal.xx, 1.0, 1e-12);
    EXPECT_NEAR(horizontal.yy, 0.5, 1e-12);
    EXPECT_NEAR(horizontal.xy, 0.0, 1e-12);
}

// From the power matrix back to sphere, minus cylinder and axis: the
// matrices of -2.00 -2.00 x 45 (Fxx = Fyy = -3, Fxy = +1) and of the
// others above, read by hand.
TEST(SphCylOf, ReadsTheMatrixBackIntoSphereCylinderAndAxis)
{
    struct Case {
        PowerMatrix powers;
        SphCyl expected;  // axis in degrees
    };
    for (const Case& c : {Case{{-3.0, -3.0, 1.0}, {-2.0, -2.0, 45.0}}, Case{{1.0, 0.5, 0.0}, {1.0, -0.5, 0.0}},
                          Case{{0.5, 1.0, 0.0}, {1.0, -0.5, 90.0}}, Case{{-3.0, -3.0, -1.0}, {-2.0, -2.0, 135.0}},
                          Case{{4.0, 4.0, 0.0}, {4.0, 0.0, 0.0}}}) {
        const SphCyl rx = sphCylOf(c.powers);
        EXPECT_NEAR(rx.sphere, c.expected.sphere, 1e-12);
        EXPECT_NEAR(rx.cylinder, c.expected.cylinder, 1e-12);
        EXPECT_NEAR(radToDeg(rx.axis), c.expected.axis, 1e-9);
    }
    // Any prescription comes back through its matrix, its axis in [0, 180).
    for (double axis = 0.0; axis < 180.0; axis += 7.5) {
        const SphCyl back = sphCylOf(powerMatrix({1.25, -0.75, degToRad(axis)}));
        EXPECT_NEAR(back.sphere, 1.25, 1e-12);
        EXPECT_NEAR(back.cylinder, -0.75, 1e-12);
        EXPECT_NEAR(radToDeg(back.axis), axis, 1e-9);
    }
}

TEST(CompensateTilt, UntiltedLensComesBackUnchanged)
{
    for (double axis : {30.0, 150.0, 90.0, 1.0}) {
        const CompensatedRx order = compensateTilt({-2.0, -1.0, degToRad(axis)}, 0.0, 0.0, kCr39);
        EXPECT_NEAR(order.sphere, -2.0, 1e-12) << axis;
        EXPECT_NEAR(order.cylinder, -1.0, 1e-12) << axis;
        EXPECT_EQ(order.axis, axis);
    }
    // A horizontal axis and a sphere both come back as 180.
    EXPECT_EQ(compensateTilt({-2.0, -1.0, 0.0}, 0.0, 0.0, kCr39).axis, 180.0);
    const CompensatedRx sphere = compensateTilt({3.0, 0.0, 0.0}, 0.0, 0.0, kCr39);
    EXPECT_EQ(sphere.axis, 180.0);
    EXPECT_EQ(sphere.cylinder, 0.0);
}

TEST(CompensateTilt, BarelyTiltedLensKeepsItsAxis)
{
    // A face-form tilt of a few hundredths of a degree, from a slightly
    // decentred optical centre, changes nothing that can be ordered: the axis
    // must stay where it is for either eye, not turn a quarter.
    for (double faceForm : {0.0005, -0.0005, 0.00005, 0.002}) {
        const CompensatedRx order = compensateTilt({-2.0, -1.0, degToRad(30.0)}, faceForm, 0.0, kCr39);
        EXPECT_NEAR(order.sphere, -2.0, 1e-5) << faceForm;
        EXPECT_NEAR(order.cylinder, -1.0, 1e-5) << faceForm;
        EXPECT_EQ(order.axis, 30.0) << faceForm;
    }
}

// Martin's formulas in their textbook form: a sphere F tilted by theta acts
// as the sphere F (1 + sin^2 theta / (2n)) with the cylinder tan^2 theta
// times that, the cylinder's power lying across the tilt axis.
struct MartinSphere {
    double sphere;
    double cylinder;
};

MartinSphere martinTilted(double power, double theta, double n)
{
    const double sphere = power * (1.0 + std::pow(std::sin(theta), 2) / (2.0 * n));
    return {sphere, sphere * std::pow(std::tan(theta), 2)};
}

TEST(CompensateTilt, PantoscopicOrderTiltsBackToTheRefraction)
{
    // +4.00 seen through 10.84 degrees of effective pantoscopic tilt: the
    // order +3.95 -0.14 x 180 (compensation of the +4.00 sphere). Tilted,
    // each of its meridians must act as +4.00: the horizontal one (sagittal)
    // by the sphere factor alone, the vertical one (tangential) with the
    // induced cylinder too.
    const double theta = degToRad(10.839);
    const CompensatedRx order = compensateTilt({4.0, 0.0, 0.0}, 0.0, theta, kCr39);
    EXPECT_NEAR(order.sphere, 3.95, 0.005);
    EXPECT_NEAR(order.cylinder, -0.14, 0.005);
    EXPECT_EQ(order.axis, 180.0);

    const MartinSphere horizontal = martinTilted(order.sphere, theta, kCr39);
    const MartinSphere vertical = martinTilted(order.sphere + order.cylinder, theta, kCr39);
    EXPECT_NEAR(horizontal.sphere, 4.0, 1e-9);
    EXPECT_NEAR(vertical.sphere + vertical.cylinder, 4.0, 1e-9);
}

TEST(CompensateTilt, WrapOrderHasItsCylinderAxisVertical)
{
    // Wrap turns the lens about the vertical: the horizontal meridian is the
    // tangential one, so the order's stronger meridian is the vertical one and
    // its minus cylinder axis is 90. Same for the left eye (negative face form).
    const double theta = degToRad(17.01);
    for (double faceForm : {theta, -theta}) {
        const CompensatedRx order = compensateTilt({4.0, 0.0, 0.0}, faceForm, 0.0, kCr39);
        EXPECT_NEAR(order.sphere, 3.89, 0.005);
        EXPECT_NEAR(order.cylinder, -0.33, 0.005);
        EXPECT_EQ(order.axis, 90.0);
        const MartinSphere vertical = martinTilted(order.sphere, theta, kCr39);
        const MartinSphere horizontal = martinTilted(order.sphere + order.cylinder, theta, kCr39);
        EXPECT_NEAR(vertical.sphere, 4.0, 1e-9);
        EXPECT_NEAR(horizontal.sphere + horizontal.cylinder, 4.0, 1e-9);
    }
}

struct EighthCase {
    const char* name;
    double x;
    double expected;
};

class RoundEighthTest : public ::testing::TestWithParam<EighthCase> {};

TEST_P(RoundEighthTest, WritesTheNearestEighthWithTwoDecimals)
{
    const double rounded = roundEighth(GetParam().x);
    EXPECT_NEAR(rounded, GetParam().expected, 1e-12);
    EXPECT_FALSE(rounded == 0.0 && std::signbit(rounded)) << "negative zero would show as a sign";
}

// 8x rounded (halves to even), times 12.5 cut to a whole number, in hundredths.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundEighthTest,
    ::testing::Values(EighthCase{"halfToEvenZero", 0.0625, 0.0},
                      EighthCase{"halfToEvenQuarter", 0.1875, 0.25},
                      EighthCase{"halfToEvenDownward", 0.3125, 0.25},
                      EighthCase{"threeEighths", 0.37, 0.37},
                      EighthCase{"minusThreeEighths", -0.37, -0.37},
                      EighthCase{"minusEighthCutTowardsZero", -0.125, -0.12},
                      EighthCase{"sevenEighths", 0.875, 0.87},
                      EighthCase{"whole", 4.0, 4.0},
                      EighthCase{"readingPrism", 4.5227, 4.5},
                      EighthCase{"upPrism", 2.1285, 2.12},
                      EighthCase{"downPrism", -1.9201, -1.87},
                      EighthCase{"smallNegativeIsZero", -0.01, 0.0}),
    rowName);

TEST(RoundToEighths, KeepsTheOtherMeridianAsCloselyAsTheGridAllows)
{
    // +3.9534 -0.1398 x 180: sphere to 4.00, other meridian 3.8136, so the
    // cylinder is the eighth nearest -0.1864, -0.125, written -0.12.
    const CompensatedRx order = roundToEighths({3.9534, -0.1398, 180.0});
    EXPECT_NEAR(order.sphere, 4.0, 1e-12);
    EXPECT_NEAR(order.cylinder, -0.12, 1e-12);
    EXPECT_EQ(order.axis, 180.0);
}

}  // namespace
}  // namespace kavenda
