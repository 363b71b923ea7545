#include "common/angles.h"
#include "singlevision/chief_ray.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

LensSpec lens(double power, double frontCurve, double diameter, int materialRow = 0)
{
    LensSpec lensSpec;
    lensSpec.power = power;
    lensSpec.frontCurve = frontCurve;
    lensSpec.diameter = diameter;
    lensSpec.material = materialCatalog[materialRow];
    return lensSpec;
}

RayAnalysis trace(const LensSpec& lensSpec, double y)
{
    return traceChiefRay(lensSpec, calcLensGeometry(lensSpec), y);
}

TEST(ArcSin, ReportsInsteadOfFailing)
{
    EXPECT_DOUBLE_EQ(arcSin(0.5), std::asin(0.5));
    EXPECT_DOUBLE_EQ(arcSin(-0.5), -std::asin(0.5));
    EXPECT_DOUBLE_EQ(arcSin(1.0), 1.570796326794895);
    EXPECT_DOUBLE_EQ(arcSin(-1.0), -1.570796326794895);
    EXPECT_EQ(arcSin(1.0000001), 0.0);
    EXPECT_EQ(arcSin(-3.0), 0.0);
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
