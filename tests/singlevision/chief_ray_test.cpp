#include "common/angles.h"
#include "common/calc_error.h"
#include "singlevision/chief_ray.h"
#include "tests/singlevision/lens_of.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

// A spherical lens with the object at infinity, 13.5 mm from the eye.
LensSpec lens(double power, double frontCurve, double diameter, int materialRow = 0)
{
    return lensOf(power, frontCurve, 1.0, materialRow, diameter, 13.5, 0.0);
}

RayAnalysis trace(const LensSpec& lensSpec, double y)
{
    return traceChiefRay(lensSpec, calcLensGeometry(lensSpec), y);
}

// The start-up lens (+2.00 D, +6.00 D front, CR-39, 60 mm, vertex 13.5 mm)
// at 15 mm with the object at infinity, as the window shows it at start.
TEST(ChiefRay, StartUpLensAtFifteenMillimetres)
{
    const RayAnalysis r = trace(lens(2, 6, 60), 15);
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.rotation, 0.522, 0.0005);
    EXPECT_NEAR(radToDeg(r.rotation), 29.9, 0.05);
    EXPECT_NEAR(r.tangentialError, 0.07, 0.005);
    EXPECT_NEAR(r.sagittalError, -0.05, 0.005);
    EXPECT_NEAR(r.astigmatismError, 0.12, 0.005);
    EXPECT_NEAR(r.meanError, 0.01, 0.005);
    EXPECT_NEAR(r.rmsError, 0.06, 0.005);
    EXPECT_NEAR(r.distortion, 2.5, 0.05);
    EXPECT_NEAR(r.chromatism, 0.07, 0.005);
    EXPECT_EQ(r.objectVergence, 0.0);
    EXPECT_NEAR(r.astigmatismError, std::fabs(r.tangentialError - r.sagittalError), 1e-12);
}

TEST(ChiefRay, NearObjectAtFortyCentimetres)
{
    LensSpec lensSpec = lens(2, 6, 60);
    lensSpec.nearVergence = 2.5;
    const RayAnalysis r = trace(lensSpec, 10);
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.objectVergence, 2.36, 0.005);
    EXPECT_NEAR(r.tangentialError, 0.13, 0.005);
    EXPECT_NEAR(r.sagittalError, 0.12, 0.005);
}

// Rotatory distortion belongs to the chief ray alone, which does not depend
// on the object distance: it is the same for every object and vanishes on
// the axis. At 15 mm the start-up lens shows 2.47 %.
TEST(ChiefRay, DistortionIsTheSameForEveryObjectDistance)
{
    for (const double vergence : {0.0, 2.5, 3.0, 4.0}) {
        LensSpec lensSpec = lens(2, 6, 60);
        lensSpec.nearVergence = vergence;
        EXPECT_NEAR(trace(lensSpec, 15).distortion, 2.47, 0.005) << vergence;
        EXPECT_NEAR(trace(lensSpec, 0.1).distortion, 0.0, 0.001) << vergence;
    }
}

TEST(ChiefRay, MinusLensHasNegativeDistortionAndChromatism)
{
    const RayAnalysis r = trace(lens(-4, 2, 60), 15);
    ASSERT_TRUE(r.valid);
    EXPECT_LT(r.distortion, 0.0);
    EXPECT_LT(r.chromatism, 0.0);
}

TEST(ChiefRay, AxialRayHasNoObliqueError)
{
    LensSpec lensSpec = lens(2, 6, 60);
    lensSpec.nearVergence = 3.0;
    for (const double y : {0.0, 0.02}) {
        const RayAnalysis r = trace(lensSpec, y);
        EXPECT_TRUE(r.valid);
        EXPECT_LE(std::fabs(r.rotation), 0.001);
        EXPECT_EQ(r.objectVergence, 3.0);
        EXPECT_EQ(r.tangentialError, 0.0);
        EXPECT_EQ(r.sagittalError, 0.0);
        EXPECT_EQ(r.distortion, 0.0);
    }
}

// -12.00 D on a -4.00 D front in MR-174, 70 mm: the chief ray is totally
// reflected at the front surface from 20.5 mm outwards.
TEST(ChiefRay, HighIndexMinusLensLosesTheRayBeyondTwentyMillimetres)
{
    const LensSpec lensSpec = lens(-12, -4, 70, 14);
    const LensGeometry g = calcLensGeometry(lensSpec);
    for (double y = 0.5; y <= 20.0; y += 0.5)
        EXPECT_TRUE(traceChiefRay(lensSpec, g, y).valid) << y;
    for (double y = 20.5; y <= 35.0; y += 0.5) {
        const RayAnalysis r = traceChiefRay(lensSpec, g, y);
        EXPECT_FALSE(r.valid) << y;
        EXPECT_EQ(r.tangentialError, 0.0);
        EXPECT_EQ(r.sagittalError, 0.0);
        EXPECT_EQ(r.deviation, 0.0);
        EXPECT_EQ(r.chromatism, 0.0);
        EXPECT_NE(r.rotation, 0.0) << "kept for the drawing";
        EXPECT_GT(r.heightThickness, 0.0) << "kept for the drawing";
    }
}

TEST(ChiefRay, ResultsAreEvenInHeightExceptRotationAndDeviation)
{
    for (const LensSpec& lensSpec : {lens(2, 6, 60), lens(-4, 2, 60), lens(-12, -4, 70, 14)}) {
        const LensGeometry g = calcLensGeometry(lensSpec);
        for (const double y : {5.0, 12.5, 20.0}) {
            const RayAnalysis up = traceChiefRay(lensSpec, g, y);
            const RayAnalysis down = traceChiefRay(lensSpec, g, -y);
            EXPECT_DOUBLE_EQ(up.rotation, -down.rotation);
            EXPECT_DOUBLE_EQ(up.deviation, -down.deviation);
            EXPECT_DOUBLE_EQ(up.tangentialError, down.tangentialError);
            EXPECT_DOUBLE_EQ(up.sagittalError, down.sagittalError);
            EXPECT_DOUBLE_EQ(up.distortion, down.distortion);
            EXPECT_DOUBLE_EQ(up.chromatism, down.chromatism);
            EXPECT_DOUBLE_EQ(up.heightThickness, down.heightThickness);
            EXPECT_EQ(up.valid, down.valid);
        }
    }
}

struct LostRayCase {
    const char* name;
    LensSpec lensSpec;
    double y;  // mm
    RayLoss loss;
    // The centre thickness the lens is held at instead of its form's, mm
    // (0: the form's own).
    double heldCenterThickness = 0.0;
};

using kavenda::PrintTo;

class LostRayTest : public ::testing::TestWithParam<LostRayCase> {};

// Each way a lens of the window's range loses its chief ray is reported as
// that reason, with zero errors and the rotation and thickness found before
// the loss; none of them raises an error.
TEST_P(LostRayTest, ReportsWhyWithZeroErrors)
{
    const LostRayCase& c = GetParam();
    const LensGeometry g = c.heldCenterThickness > 0.0 ? heldAtCenterThickness(c.lensSpec, c.heldCenterThickness)
                                                       : calcLensGeometry(c.lensSpec);
    RayAnalysis r;
    ASSERT_NO_THROW(r = traceChiefRay(c.lensSpec, g, c.y));
    EXPECT_EQ(r.loss, c.loss);
    EXPECT_FALSE(r.valid);
    for (const double value : {r.objectVergence, r.tangentialError, r.sagittalError, r.astigmatismError,
                               r.meanError, r.rmsError, r.deviation, r.distortion, r.chromatism})
        EXPECT_EQ(value, 0.0);
    EXPECT_EQ(r.heightThickness,
              calcSag(c.lensSpec, g, LensSurface::back, c.y) - calcSag(c.lensSpec, g, LensSurface::front, c.y)
                  + g.centerThickness);
    if (c.loss == RayLoss::backBeyondCenter || c.loss == RayLoss::beyondBackSphere)
        EXPECT_EQ(r.rotation, 0.0) << "lost before the eye could turn";
    else
        EXPECT_GT(r.rotation, 0.5);
}

// The lenses, heights and what a real ray does there, as the exact trace of
// the tests finds it for the named corners.
INSTANTIATE_TEST_SUITE_P(
    Reasons, LostRayTest,
    ::testing::Values(
        // -12.00 D on a -4.00 D CR-39 front: beyond the critical angle at 19 mm.
        LostRayCase{"totalInternalReflection", lens(-12, -4, 60), 19, RayLoss::totalInternalReflection},
        // The same lens at 76 mm: at 32.5 mm the ray passes beside the front sphere.
        LostRayCase{"missesTheFront", lens(-12, -4, 76), 32.5, RayLoss::missesFront},
        // The p = 20 ellipsoid is met only on its far half above its semi-axis.
        LostRayCase{"beyondTheEquator", lensOf(-3, 3, 20, 0, 76, 13.5, 0), 36, RayLoss::beyondEquator},
        // The convex back turns the outer zone away from the centre of rotation.
        LostRayCase{"hiddenByTheConvexBack", lensOf(8, -3, 1, 0, 76, 13.5, 0), 38, RayLoss::hiddenHeight},
        // The oblate front dips behind the back surface inside the rim of a
        // lens held at its 1.5 mm minimum centre (its form now thickens it).
        LostRayCase{"surfacesCross", lensOf(-1, 16, 5, 19, 50, 5, 3), 23, RayLoss::noGlass, 1.5},
        // The ray leaves at more than 90 degrees and never meets the plane 40 cm in front.
        LostRayCase{"nearObjectOutOfReach", lensOf(-8, 9, 1, 0, 60, 13.5, 2.5), 28, RayLoss::objectOutOfReach},
        // -12.00 D on a +10.00 D Schott 1.9 front: the back at 38 mm lies
        // behind the centre of rotation.
        LostRayCase{"backBeyondTheCentreOfRotation", lensOf(-12, 10, 1, 19, 76, 13.5, 0), 38,
                    RayLoss::backBeyondCenter},
        // A height off the back sphere (r2 125 mm) has no ray at all.
        LostRayCase{"beyondTheBackSphere", lens(2, 6, 60), 130, RayLoss::beyondBackSphere}),
    rowName);

// An arithmetic failure is not a lost ray: a front surface of zero radius,
// which no lens form gives, raises CalcError instead of reading as "NA".
TEST(ChiefRay, ArithmeticFailureRaisesInsteadOfLosingTheRay)
{
    const LensSpec lensSpec = lens(2, 6, 60);
    LensGeometry g = calcLensGeometry(lensSpec);
    g.frontRadius = 0.0;
    EXPECT_THROW(traceChiefRay(lensSpec, g, 15.0), CalcError);
}

// The deviation of the chief ray against Prentice's rule: near the axis a
// lens of power F deviates a ray at h mm from its centre by F h / 10 prism
// dioptres, and the lateral chromatism is that prism over the Abbe value.
TEST(ChiefRay, SmallHeightsFollowPrenticesRule)
{
    const LensSpec lensSpec = lens(-4, 2, 60);
    const RayAnalysis r = trace(lensSpec, 1.0);
    // The ray meets the back surface at 1 mm but the front at a slightly
    // different height; the prism is close to 4 x 0.1 = 0.4 prism dioptres.
    EXPECT_NEAR(100.0 * std::tan(std::fabs(r.deviation)), 0.4, 0.03);
    EXPECT_NEAR(std::fabs(r.chromatism), 100.0 * std::tan(std::fabs(r.deviation)) / 58.0, 1e-12);
}

}  // namespace
}  // namespace kavenda
