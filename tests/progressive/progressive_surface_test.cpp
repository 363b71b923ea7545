#include "common/calc_error.h"
#include "progressive/progressive_surface.h"
#include "tests/progressive/test_designs.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <utility>

namespace kavenda {
namespace {

// The window's start-up design: Volk-Spratt, add 2.00 D, corridor 15 mm,
// hardness 3, index 1.499. Then b = 9 mm, F = 20,
// cS = 2.05 / 0.499 = 4.1082164 1/m and cC = 2.0625 / 0.499 = 4.1332665 1/m.
constexpr double kSag = 2.05 / 0.499;
constexpr double kCross = 2.0625 / 0.499;

// Second derivative of a profile by a one-sided second difference starting
// at v and stepping by delta (negative to look below v).
template <class Profile>
double oneSidedSecondDifference(Profile profile, double v, double delta)
{
    return (profile(v + 2 * delta) - 2 * profile(v + delta) + profile(v)) / (delta * delta);
}

template <class Profile>
double oneSidedSlope(Profile profile, double v, double delta)
{
    return (profile(v + delta) - profile(v)) / delta;
}

TEST(ProgressiveSurface, ElephantTrunkIsFlatAbove6Point5mmForEveryCorridor)
{
    // v > b is y > drpHeight + 1.5 whatever the corridor length.
    for (double corridor : {5.0, 15.0, 25.0}) {
        const ProgressiveDesign d = design(SurfaceType::elephantTrunk, 3.0, corridor, 5);
        for (double x : {0.0, 10.0, -20.0})
            for (double y : {6.51, 10.0, 20.0})
                EXPECT_EQ(calcSurfaceHeight(d, x, y), 0.0)
                    << corridor << " mm at " << x << ", " << y;
        EXPECT_GT(calcSurfaceHeight(d, 0.0, 6.4), 0.0) << "just inside the progression";
    }
}

TEST(ProgressiveSurface, VolkSprattIsFlatOnlyWhereBothDiagonalsLeaveTheProgression)
{
    const ProgressiveDesign d = design(SurfaceType::volkSpratt);
    struct Case {
        const char* name;
        double x, y;
        bool flat;
    };
    // v = y + 2.5; the point is flat when v + |x| > 9 and v - |x| > 9.
    const Case cases[] = {
        {"top centre, v = 17.5", 0.0, 15.0, true},
        {"above the DRP, v = 12.5", 3.0, 10.0, true},
        {"upper temporal, v - x = -2.5", 20.0, 15.0, false},
        {"upper nasal, v + x = -2.5", -20.0, 15.0, false},
        {"distance zone side, v - x = 3.5", 7.0, 8.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.flat)
            EXPECT_EQ(calcSurfaceHeight(d, c.x, c.y), 0.0);
        else
            EXPECT_GT(calcSurfaceHeight(d, c.x, c.y), 1e-4);
    }
}

TEST(ProgressiveSurface, ProfilesAreContinuousWithTheirSlopeAndCurvatureAtTheJoins)
{
    const ProgressiveDesign d = design(SurfaceType::volkSpratt);
    const auto sag = [&](double v) { return calcSagProfile(d, v); };
    const auto cross = [&](double v) { return calcCurvatureProfile(d, v); };
    struct Join {
        const char* name;
        double v;
        double sag;        // mm, by hand from the closed form
        double curvature;  // K, 1/m
    };
    const Join joins[] = {
        // S(b) = 0, K(b) = 0.
        {"v = b", 9.0, 0.0, 0.0},
        // S(0) = 0.0005 cS b^2 / F = 0.0005 * 4.1082164 * 81 / 20, K(0) = cC / 2.
        {"v = 0", 0.0, 0.0083191383, 0.5 * kCross},
        // S(-b) = 0.0005 cS b^2 + 0.001 cS b^2 / F, K(-b) = cC.
        {"v = -b", -9.0, 0.1830210421, kCross},
    };
    constexpr double delta = 1e-3;  // mm
    for (const Join& j : joins) {
        SCOPED_TRACE(j.name);
        EXPECT_NEAR(sag(j.v), j.sag, 1e-9);
        // Across 2e-9 mm the sag moves by the slope (at most 0.04) times that.
        EXPECT_NEAR(sag(j.v + 1e-9), sag(j.v - 1e-9), 1e-10);
        EXPECT_NEAR(cross(j.v), j.curvature, 1e-12);
        EXPECT_NEAR(cross(j.v + 1e-9), cross(j.v - 1e-9), 1e-8);
        // Slopes from either side agree to the order of delta times the
        // curvature (at most 0.001 cS per mm).
        EXPECT_NEAR(oneSidedSlope(sag, j.v, delta), oneSidedSlope(sag, j.v, -delta),
                    2 * delta * 0.001 * kSag);
        // Curvature from either side is 0.001 times the sag ramp at the join:
        // 0, cS / 2 and cS at b, 0 and -b; the one-sided difference adds
        // delta times the third derivative, below 7e-7 per mm.
        const double expected = 0.001 * kSag * j.curvature / kCross;
        EXPECT_NEAR(oneSidedSecondDifference(sag, j.v, delta), expected, 1e-6);
        EXPECT_NEAR(oneSidedSecondDifference(sag, j.v, -delta), expected, 1e-6);
    }
}

TEST(ProgressiveSurface, AZeroAddStillLeavesTheNearZoneCurvatureOffsets)
{
    // Below the progression of a zero add, S'' = 0.001 * 0.05 / (n - 1) per
    // mm and K = 0.0625 / (n - 1): 0.05 D and 0.0625 D of surface power.
    const double n = 1.499;
    const ProgressiveDesign d = design(SurfaceType::elephantTrunk, 0.0, 15.0, 3, n);
    constexpr double step = 0.01;
    const auto sag = [&](double v) { return calcSagProfile(d, v); };
    const double sagPower = 1000.0 * (n - 1.0) * oneSidedSecondDifference(sag, -15.0, step);
    EXPECT_NEAR(sagPower, 0.05, 1e-6);
    EXPECT_NEAR((n - 1.0) * calcCurvatureProfile(d, -15.0), 0.0625, 1e-12);
    EXPECT_GT(calcSurfaceHeight(d, 0.0, -15.0), 0.0);
    EXPECT_GT(calcSurfaceHeight(design(SurfaceType::volkSpratt, 0.0), 10.0, -15.0), 0.0);
}

TEST(ProgressiveSurface, NearZoneSurfacePowersBeforeTheSlopeCorrection)
{
    // Second differences of the height with a 0.01 mm step at x = 0 well
    // below the progression, where both designs are exact parabolas in y.
    struct Case {
        const char* name;
        SurfaceType type;
        double add, index;
        double powerXX, powerYY;  // D: 1000 (n - 1) z_xx and 1000 (n - 1) z_yy
    };
    const Case cases[] = {
        {"Volk-Spratt, 2.00 D, 1.499", SurfaceType::volkSpratt, 2.0, 1.499, 2.05, 2.05},
        {"Volk-Spratt, 3.00 D, 1.7", SurfaceType::volkSpratt, 3.0, 1.7, 3.05, 3.05},
        {"elephant trunk, 2.00 D, 1.499", SurfaceType::elephantTrunk, 2.0, 1.499, 2.0625, 2.05},
        {"elephant trunk, 0.50 D, 1.586", SurfaceType::elephantTrunk, 0.5, 1.586, 0.5625, 0.55},
    };
    constexpr double h = 0.01;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgressiveDesign d = design(c.type, c.add, 15.0, 3, c.index);
        const double y = -18.0;
        const double z0 = calcSurfaceHeight(d, 0.0, y);
        const double zxx =
            (calcSurfaceHeight(d, h, y) - 2 * z0 + calcSurfaceHeight(d, -h, y)) / (h * h);
        const double zyy =
            (calcSurfaceHeight(d, 0.0, y + h) - 2 * z0 + calcSurfaceHeight(d, 0.0, y - h))
            / (h * h);
        const double k = 1000.0 * (c.index - 1.0);
        EXPECT_NEAR(k * zxx, c.powerXX, 1e-5);
        EXPECT_NEAR(k * zyy, c.powerYY, 1e-5);
    }
}

TEST(ProgressiveSurface, CorridorLengthSetsTheProgressionZone)
{
    // b = L / 2 + 1.5: the sag is 0 from v = b up and the cross curvature is
    // full from v = -b down.
    struct Case {
        const char* name;
        double corridor, b;
    };
    const Case cases[] = {{"5 mm corridor", 5.0, 4.0}, {"25 mm corridor", 25.0, 14.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgressiveDesign d = design(SurfaceType::elephantTrunk, 2.0, c.corridor);
        EXPECT_EQ(calcSagProfile(d, c.b + 1e-6), 0.0);
        EXPECT_GT(calcSagProfile(d, c.b - 0.01), 0.0);
        EXPECT_NEAR(calcCurvatureProfile(d, -c.b), kCross, 1e-12);
        EXPECT_LT(calcCurvatureProfile(d, -c.b + 0.01), kCross);
    }
    // The NRP of the 25 mm corridor sits at y = 5 - 25 = -20, where v = -12.5.
    const ProgressiveDesign longCorridor = design(SurfaceType::elephantTrunk, 2.0, 25.0);
    EXPECT_NEAR(calcSurfaceHeight(longCorridor, 0.0, -20.0), calcSagProfile(longCorridor, -12.5),
                1e-15);
}

TEST(ProgressiveSurface, HardnessOneIsALinearRampAndACubicSag)
{
    // With h = 1 and b = 9: K = cC / 2 (1 - v / b) on the upper half,
    // S = 0.0005 cS (b^2 / 6) (1 - v / b)^3.
    const ProgressiveDesign d = design(SurfaceType::volkSpratt, 2.0, 15.0, 1);
    for (double v : {0.0, 2.25, 4.5, 6.75}) {
        SCOPED_TRACE(v);
        const double u = 1.0 - v / 9.0;
        EXPECT_NEAR(calcCurvatureProfile(d, v), 0.5 * kCross * u, 1e-12);
        EXPECT_NEAR(calcSagProfile(d, v), 0.0005 * kSag * 81.0 / 6.0 * u * u * u, 1e-14);
    }
    // The ramp continues as the same straight line below v = 0.
    EXPECT_NEAR(calcCurvatureProfile(d, -4.5), 0.75 * kCross, 1e-12);
}

TEST(ProgressiveSurface, BothDesignsAreEvenInX)
{
    for (SurfaceType type : {SurfaceType::volkSpratt, SurfaceType::elephantTrunk}) {
        const ProgressiveDesign d = design(type, 2.5, 12.0, 4);
        for (double x : {0.5, 7.0, 18.0})
            for (double y : {-20.0, -3.0, 4.0, 12.0})
                EXPECT_EQ(calcSurfaceHeight(d, -x, y), calcSurfaceHeight(d, x, y))
                    << x << ", " << y;
    }
}

TEST(ProgressiveSurface, AnyOtherSurfaceTypeIsFlat)
{
    for (int type : {0, 3, -1}) {
        const ProgressiveDesign d = design(static_cast<SurfaceType>(type));
        EXPECT_EQ(calcSurfaceHeight(d, 5.0, -15.0), 0.0) << type;
    }
}

TEST(ProgressiveSurface, AZeroDivisorRaisesACalculationError)
{
    struct Case {
        const char* name;
        ProgressiveDesign design;
    };
    const Case cases[] = {
        {"index 1", design(SurfaceType::volkSpratt, 2.0, 15.0, 3, 1.0)},
        {"hardness -1 makes (h + 1)(h + 2) zero",
         design(SurfaceType::elephantTrunk, 2.0, 15.0, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(calcSurfaceHeight(c.design, 0.0, -10.0), CalcError);
    }
}

// The stencil takes each profile value once per row where the rows share
// it; every height must still be the one height() gives, to the last bit.
TEST(ProgressiveSurface, StencilHeightsAreTheSingleHeightsBitForBit)
{
    for (SurfaceType type : {SurfaceType::volkSpratt, SurfaceType::elephantTrunk}) {
        const ProgressiveSurface surface(design(type, 2.5, 12.0, 4, 1.6));
        // Points in the distance zone, across both ends of the progression,
        // in the near zone and at the rim.
        for (const auto& [x, y] : {std::pair{0.0, 10.0}, {3.3, 7.5}, {7.05, -1.2}, {12.5, -12.55},
                                   {-8.0, -20.0}, {24.9, 0.4}}) {
            const StencilHeights heights = surface.stencilHeights(x, y, 0.05);
            for (int i = -2; i <= 2; ++i) {
                for (int j = -2; j <= 2; ++j) {
                    if (std::abs(i) + std::abs(j) > 2)
                        continue;
                    EXPECT_EQ(heights.at(i, j), surface.height(x + i * 0.05, y + j * 0.05))
                        << static_cast<int>(type) << " at " << x << ", " << y << " + (" << i << ", "
                        << j << ") steps";
                }
            }
        }
    }
}

}  // namespace
}  // namespace kavenda
