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
        GeometryCase{"flatBack", lens(4.0, 4.0, 50), 50, 124.75, kAny, kAny, kAny, 1.0, kAny, kAny},
        // -0.25 D on a +13.25 D p = 2 front in MR-174 (n 1.732), 76 mm: at
        // the minimum 1.5 mm the oblate front would leave the rim -3.9 mm
        // thick; thickened until the rim keeps 1.5 mm, the back refitted.
        GeometryCase{"oblateMinusThickenedAtTheRim", lens(-0.25, 13.25, 76, 14, 2), 76, 55.245, -14.148, 51.74,
                     6.093, 1.5, 22.72, kAny},
        // +6.50 D on a +16.00 D p = -1 front, CR-39, 76 mm: at the 2.0 mm
        // minimum the flattening hyperboloid leaves -0.29 mm at 28 mm from
        // the axis; thickened until 1 mm is left there.
        GeometryCase{"hyperbolicPlusThickenedInside", lens(6.5, 16, 76, 0, -1), 76, 31.19, -10.045, 49.68, 3.087,
                     2.795, 20.77, kAny}),
    rowName);

// Thickness of the formed lens at height y, mm.
double thicknessAt(const LensSpec& lensSpec, const LensGeometry& g, double y)
{
    return g.centerThickness - calcSag(lensSpec, g, LensSurface::front, y)
           + calcSag(lensSpec, g, LensSurface::back, y);
}

struct ThinnestPoint {
    double height;     // mm
    double thickness;  // mm
};

ThinnestPoint thinnestOf(const LensSpec& lensSpec, const LensGeometry& g, int steps)
{
    ThinnestPoint thinnest{0.0, thicknessAt(lensSpec, g, 0.0)};
    for (int i = 1; i <= steps; ++i) {
        const double y = g.diameter / 2.0 * i / steps;
        const double thickness = thicknessAt(lensSpec, g, y);
        if (thickness < thinnest.thickness)
            thinnest = {y, thickness};
    }
    return thinnest;
}

// Where a strongly aspheric front would take the lens below its limit, the
// thinnest point of the thickened lens lies exactly at the limit, where the
// worked lens puts it: found by bisection on the centre thickness with the
// back refitted at each step and the profile sampled every 2 microns.
struct ThickenedCase {
    const char* name;
    LensSpec lensSpec;
    double limit;   // mm
    double center;  // mm
    double height;  // mm, of the thinnest point
};

class ThickenedLensTest : public ::testing::TestWithParam<ThickenedCase> {};

TEST_P(ThickenedLensTest, ThinnestPointMeetsTheLimit)
{
    const ThickenedCase& c = GetParam();
    const LensGeometry g = calcLensGeometry(c.lensSpec);
    EXPECT_NEAR(g.centerThickness, c.center, 1e-4);
    const ThinnestPoint thinnest = thinnestOf(c.lensSpec, g, 20000);
    EXPECT_NEAR(thinnest.thickness, c.limit, 1e-6);
    EXPECT_NEAR(thinnest.height, c.height, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedLenses, ThickenedLensTest,
    ::testing::Values(ThickenedCase{"oblateMinusAtTheRim", lens(-0.25, 13.25, 76, 14, 2), 1.5, 6.09296, 38.0},
                      ThickenedCase{"hyperbolicPlusInside", lens(6.5, 16, 76, 0, -1), 1.0, 3.08666, 27.341},
                      ThickenedCase{"hyperbolicPlusAtItsMinimum", lens(7.5, 15, 76, 0, -3), 1.0, 2.93527, 26.594}),
    rowName);

// Over the window's range, coarsely, with the asphericities closest
// together where the profile turns (around the sphere and the paraboloid):
// every lens that can be formed keeps its limit (1 mm for the plus form, the
// minimum centre thickness for the minus form) at every height from centre
// to rim.
TEST(LensGeometry, NoLensIsThinnerThanItsLimitAnywhere)
{
    int formed = 0;
    for (int power = -12; power <= 8; ++power)
        for (int frontCurve = -4; frontCurve <= 16; ++frontCurve)
            for (const double asphericity : {-10.0, -6.0, -3.0, -2.0, -1.0, -0.4, 0.0, 0.4, 0.8, 1.0, 1.4, 2.0, 3.0,
                                             5.0, 10.0, 20.0})
                for (const double diameter : {30.0, 52.0, 76.0})
                    for (const int material : {0, 14, 19})
                        for (const MinimumCenter minimum : {MinimumCenter::automatic, MinimumCenter::oneMm}) {
                            LensSpec lensSpec = lens(power, frontCurve, diameter, material, asphericity);
                            lensSpec.minimumCenter = minimum;
                            LensGeometry g;
                            try {
                                g = calcLensGeometry(lensSpec);
                            } catch (const CalcError&) {
                                continue;
                            }
                            const double a = minimumCenterThickness(lensSpec);
                            const double n = lensSpec.material.refractiveIndex;
                            const bool plusForm = power > -0.001 * a * frontCurve * frontCurve / n;
                            const double limit = plusForm ? 1.0 : a;
                            const ThinnestPoint thinnest = thinnestOf(lensSpec, g, 200);
                            ASSERT_GE(thinnest.thickness, limit - 1e-6)
                                << power << " D on " << frontCurve << " D, p " << asphericity << ", " << diameter
                                << " mm, material " << material << ": " << thinnest.thickness << " mm at "
                                << thinnest.height << " mm";
                            ++formed;
                        }
    EXPECT_GT(formed, 100000);
}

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
