#include "common/calc_error.h"
#include "common/format_value.h"
#include "singlevision/lens_geometry.h"
#include "tests/singlevision/lens_of.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kavenda {
namespace {

// A lens for an object at infinity, 13.5 mm from the eye.
LensSpec lens(double power, double frontCurve, double diameter, int materialRow = 0,
              double asphericity = 1.0)
{
    return lensOf(power, frontCurve, asphericity, materialRow, diameter, 13.5, 0.0);
}

struct GeometryCase {
    const char* name;
    LensSpec lensSpec;
    double diameter, frontRadius, backPower, backRadius, center, edge, plate, weight;
};

class LensGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

// Expected values: the worked lenses of the design notes, checked by hand
// with r = 1000 (n - 1) / F and the sag of a sphere r - sqrt(r^2 - y^2);
// NaN marks a value the case does not pin down.
TEST_P(LensGeometryTest, FormsTheLens)
{
    const GeometryCase& c = GetParam();
    const LensGeometry g = calcLensGeometry(c.lensSpec);
    const auto expectNear = [](double actual, double expected, double tolerance, const char* what) {
        if (!std::isnan(expected)) {
            EXPECT_NEAR(actual, expected, tolerance) << what;
        }
    };
    expectNear(g.diameter, c.diameter, 1e-12, "diameter");
    expectNear(g.frontRadius, c.frontRadius, 0.005, "front radius");
    expectNear(g.backPower, c.backPower, 0.005, "back power");
    expectNear(g.backRadius, c.backRadius, 0.05, "back radius");
    expectNear(g.centerThickness, c.center, 0.05, "centre thickness");
    expectNear(g.edgeThickness, c.edge, 0.05, "edge thickness");
    expectNear(g.plateHeight, c.plate, 0.05, "plate height");
    expectNear(g.weight, c.weight, 0.05, "weight");
}

constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    WorkedLenses, LensGeometryTest,
    ::testing::Values(
        // +2.00 D on a +6.00 D CR-39 front, 60 mm: edge-limited, two passes.
        GeometryCase{"startUpPlus", lens(2, 6, 60), 60, 83.17, -4.07, 122.61, 2.87, 1.0, 6.6, 7.3},
        // -4.00 D on +2.00 D, CR-39: centre-limited at the automatic 2.0 mm.
        GeometryCase{"minus", lens(-4, 2, 60), 60, 249.5, -6.005, 83.09, 2.0, 5.8, kAny, kAny},
        // Polycarbonate is above n 1.525: the automatic minimum is 1.5 mm.
        GeometryCase{"minusPolycarbonate", lens(-4, 2, 60, 1), 60, 293.0, kAny, kAny, 1.5, kAny, kAny, kAny},
        // +8.00 D on a +16.00 D sphere, 76 mm asked: the front (r1 31.19 mm)
        // limits the diameter to 2 * 31 - 2 = 60 mm; the edge ends at 1 mm.
        GeometryCase{"steepPlus", lens(8, 16, 76), 60, 31.19, kAny, 47.3, 12.9, 1.0, kAny, kAny},
        // A p = 20 ellipsoid on +12.00 D: its semi-axis 41.58 / sqrt(20) = 9.30 mm
        // allows 2 * 9 - 2 = 16 mm.
        GeometryCase{"oblateEllipsoid", lens(2, 12, 60, 0, 20), 16, 41.58, kAny, kAny, kAny, kAny, kAny,
                     kAny},
        // A flat front is given a 1,000,000 mm radius; a flat back 100,000 mm.
        GeometryCase{"flatFront", lens(-2, 0, 60), 60, 1'000'000, -2.0, 249.5, 2.0, kAny, kAny, kAny},
        GeometryCase{"flatBack", lens(4.0, 4.0, 50), 50, 124.75, kAny, kAny, kAny, 1.0, kAny, kAny}),
    rowName);

TEST(LensGeometry, StartUpLensHasATinyNegativeNearResidue)
{
    const LensGeometry g = calcLensGeometry(lens(2, 6, 60));
    EXPECT_LT(g.nearEffectivityError, 0.0);
    EXPECT_GT(g.nearEffectivityError, -0.005);
    EXPECT_EQ(formatValue(g.nearEffectivityError, "+0.00;-0.00"), "-0.00");
}

// The near effectivity error against a paraxial (y, nu) ray trace of the
// same thick lens: an object 400 mm in front of the front vertex, the ray
// refracted at both surfaces and transferred through the glass.
TEST(LensGeometry, NearEffectivityErrorMatchesAParaxialRayTrace)
{
    for (const double objectDistance : {400.0, 250.0}) {
        LensSpec lensSpec = lens(2, 6, 60);
        lensSpec.nearVergence = 1000.0 / objectDistance;
        const LensGeometry g = calcLensGeometry(lensSpec);
        const double n = lensSpec.material.refractiveIndex;
        double y = 1.0;
        double nu = y / objectDistance;                     // reduced angle, rising from the object
        nu -= y * lensSpec.frontCurve / 1000.0;                 // front surface, power per mm
        y += nu * g.centerThickness / n;                    // transfer through the glass
        nu -= y * g.backPower / 1000.0;                     // back surface
        const double backVergence = -1000.0 * nu / y;       // D, positive converging
        EXPECT_NEAR(g.nearEffectivityError, backVergence - (lensSpec.power - lensSpec.nearVergence), 1e-9)
            << objectDistance;
    }
}

TEST(LensGeometry, BackPowerMakesTheBackVertexPower)
{
    for (const LensSpec& lensSpec : {lens(2, 6, 60), lens(-4, 2, 60), lens(-12, -4, 70, 14)}) {
        const LensGeometry g = calcLensGeometry(lensSpec);
        const double n = lensSpec.material.refractiveIndex;
        const double thickLens = lensSpec.frontCurve / (1 - 0.001 * g.centerThickness * lensSpec.frontCurve / n) + g.backPower;
        EXPECT_NEAR(thickLens, lensSpec.power, 0.02) << lensSpec.power;
    }
}

TEST(LensSag, MarkersAndFlatSurfaces)
{
    LensSpec lensSpec = lens(2, 6, 60);
    LensGeometry g = calcLensGeometry(lensSpec);
    EXPECT_EQ(calcSag(lensSpec, g, LensSurface::front, 30.5), kNoSag) << "outside the lens";
    EXPECT_EQ(calcSag(lensSpec, g, LensSurface::front, 0.0), 0.0);
    // Sphere: r - sqrt(r^2 - y^2) at the rim of the 83.17 mm front.
    const double r1 = g.frontRadius;
    EXPECT_NEAR(calcSag(lensSpec, g, LensSurface::front, 30), r1 - std::sqrt(r1 * r1 - 900), 1e-9);
    g.backRadius = 29.0;
    EXPECT_EQ(calcSag(lensSpec, g, LensSurface::back, 10), kNoSag) << "back sphere smaller than the lens";
    g.backRadius = 10'000;
    EXPECT_EQ(calcSag(lensSpec, g, LensSurface::back, 10), 0.0);
}

TEST(LensSag, ConicsThroughTheirVertex)
{
    LensSpec lensSpec = lens(2, 6, 60);
    LensGeometry g = calcLensGeometry(lensSpec);
    const double r1 = g.frontRadius;
    lensSpec.asphericity = 0.0;  // paraboloid y^2 = 2 r1 x
    EXPECT_NEAR(calcSag(lensSpec, g, LensSurface::front, 20), 400 / (2 * r1), 1e-12);
    lensSpec.asphericity = -1.0;  // hyperboloid: flatter than the paraboloid
    const double hyperbolic = calcSag(lensSpec, g, LensSurface::front, 20);
    EXPECT_NEAR(20 * 20, 2 * r1 * hyperbolic + hyperbolic * hyperbolic, 1e-9);
    lensSpec.asphericity = 2.0;  // oblate: steeper than the sphere
    const double oblate = calcSag(lensSpec, g, LensSurface::front, 20);
    EXPECT_NEAR(20 * 20, 2 * r1 * oblate - 2 * oblate * oblate, 1e-9);
}

TEST(LensSag, FrontConicThatDoesNotReachRaises)
{
    LensSpec lensSpec = lens(2, 6, 60, 0, 5.0);
    LensGeometry g;
    g.diameter = 60;
    g.frontRadius = 50;  // semi-axis 50 / sqrt(5) = 22.4 mm
    EXPECT_THROW(calcSag(lensSpec, g, LensSurface::front, 25), CalcError);
}

// +5.00 D on a +5.00 D hyperboloid (p = -3) in MR-174, 70 mm: the back
// radius lands on the 10000 mm at which the back sag is taken as flat, and
// the thickness swings between two values 0.06 mm apart for ever. The lens
// cannot be formed, and the calculation says so instead of hanging.
TEST(LensGeometry, ThicknessSwingingAcrossTheFlatBackLimitRaises)
{
    EXPECT_THROW(calcLensGeometry(lens(5, 5, 70, 14, -3)), CalcError);
}

// A back surface that turns convex keeps its negative radius and may give a
// negative plate height: nothing limits it.
TEST(LensGeometry, ConvexBackSurface)
{
    const LensGeometry g = calcLensGeometry(lens(8, 4, 50));
    EXPECT_GT(g.backPower, 0.0);
    EXPECT_LT(g.backRadius, 0.0);
    EXPECT_NEAR(g.plateHeight, calcSag(lens(8, 4, 50), g, LensSurface::back, 25) + g.centerThickness, 1e-12);
}

}  // namespace
}  // namespace kavenda
