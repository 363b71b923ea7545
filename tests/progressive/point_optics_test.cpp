#include "common/angles.h"
#include "progressive/arc_tan2.h"
#include "progressive/point_optics.h"
#include "progressive/progressive_surface.h"
#include "tests/progressive/test_designs.h"

#include <gtest/gtest.h>
#include <cmath>

namespace kavenda {
namespace {

bool allZero(const PointOptics& o)
{
    return o.meanAdd == 0 && o.cylinder == 0 && o.axis == 0 && o.skew == 0 && o.coma == 0
           && o.trefoil == 0 && o.highOrder == 0 && o.prismX == 0 && o.prismY == 0 && o.prism == 0;
}

TEST(PointOptics, PointsOffTheDiscGiveZerosAndPointsOnTheCircleAreAnalysed)
{
    const ProgressiveDesign d = design(SurfaceType::volkSpratt);
    struct Case {
        const char* name;
        double x, y;
        bool analysed;
    };
    const Case cases[] = {
        {"(25, 0) on the rim", 25.0, 0.0, true},
        {"(0, -25) on the rim", 0.0, -25.0, true},
        {"(15, 20) on the rim", 15.0, 20.0, true},
        {"just outside at (25.001, 0)", 25.001, 0.0, false},
        {"just outside at (15, 20.001)", 15.0, 20.001, false},
        {"(18, 18), 25.46 mm out", 18.0, 18.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointOptics o = calcPointOptics(d, 3.0, c.x, c.y);
        // Each of these rim points lies on a sloping part of the surface.
        EXPECT_EQ(o.prism > 0.0, c.analysed);
        EXPECT_EQ(o.analysed, c.analysed);
        if (!c.analysed) {
            EXPECT_TRUE(allZero(o));
        }
    }
}

TEST(PointOptics, ElephantTrunkAboveTheProgressionIsAllZeroWithAxisZero)
{
    // For y > 6.6 mm the whole stencil lies above y = 6.5 mm, where the
    // height is 0; both arguments of the axis fall in the dead zone.
    const ProgressiveDesign d = design(SurfaceType::elephantTrunk, 3.0, 5.0, 7);
    for (auto [x, y] : {std::pair{0.0, 6.61}, {10.0, 10.0}, {-20.0, 12.0}, {5.0, 24.0}}) {
        const PointOptics o = calcPointOptics(d, 4.0, x, y);
        EXPECT_TRUE(allZero(o)) << x << ", " << y;
        EXPECT_TRUE(o.analysed) << "a flat part is a result, 0 D";
    }
}

TEST(PointOptics, AxisFollowsTheShapeOperator)
{
    // Volk-Spratt at (-10, 10): v + x = 2.5 lies in the progression while
    // v - x = 22.5 is flat, so z = S(v + x) / 2 and z_xx = z_yy = z_xy:
    // equal diagonal terms and W_xy + W_yx > 0 give pi/4. At (10, 10) the
    // other diagonal makes z_xy = -z_xx and the axis 3 pi/4. The elephant
    // trunk on its centre line has z_xy = 0 and z_xx > z_yy: axis 0.
    struct Case {
        const char* name;
        SurfaceType type;
        double x, y;
        double axis;  // radians
    };
    const Case cases[] = {
        {"Volk-Spratt (-10, 10)", SurfaceType::volkSpratt, -10.0, 10.0, 0.25 * kPi},
        {"Volk-Spratt (10, 10)", SurfaceType::volkSpratt, 10.0, 10.0, 0.75 * kPi},
        {"elephant trunk (0, -15)", SurfaceType::elephantTrunk, 0.0, -15.0, 0.0},
        {"elephant trunk (0, -5)", SurfaceType::elephantTrunk, 0.0, -5.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointOptics o = calcPointOptics(design(c.type), 3.0, c.x, c.y);
        EXPECT_GT(o.cylinder, 0.005);
        EXPECT_NEAR(o.axis, c.axis, 1e-12);
    }
}

TEST(PointOptics, PrismIsOppositeToTheSlope)
{
    // Reference slopes from the height by a central difference of 1e-4 mm;
    // prism is 100 (n - 1) times the slope with the opposite sign. The
    // analysis's 0.05 mm step leaves an error of h^2 / 6 times the third
    // derivative in the slope, below 4e-7 here: 2.5e-5 prism dioptres.
    const double n = 1.586;
    for (SurfaceType type : {SurfaceType::volkSpratt, SurfaceType::elephantTrunk}) {
        const ProgressiveDesign d = design(type, 2.5, 15.0, 3, n);
        for (auto [x, y] : {std::pair{10.0, -10.0}, {-10.0, -10.0}, {0.0, -18.0}, {-6.0, 3.0}}) {
            SCOPED_TRACE(::testing::Message()
                         << static_cast<int>(type) << " at " << x << ", " << y);
            constexpr double e = 1e-4;
            const double p =
                (calcSurfaceHeight(d, x + e, y) - calcSurfaceHeight(d, x - e, y)) / (2 * e);
            const double q =
                (calcSurfaceHeight(d, x, y + e) - calcSurfaceHeight(d, x, y - e)) / (2 * e);
            const PointOptics o = calcPointOptics(d, 3.0, x, y);
            EXPECT_NEAR(o.prismX, -100.0 * (n - 1.0) * p, 5e-5);
            EXPECT_NEAR(o.prismY, -100.0 * (n - 1.0) * q, 5e-5);
            EXPECT_NEAR(o.prism, std::hypot(o.prismX, o.prismY), 1e-12);
            // The surface falls toward -y everywhere, so the prism is base up;
            // it rises toward the rim on either side.
            EXPECT_GT(o.prismY, 0.0);
            if (x != 0.0) {
                EXPECT_EQ(o.prismX > 0.0, x < 0.0);
            }
        }
    }
    // Worked value below the progression on the centre line: at y = -20 the
    // slope is 0.001 cS v = 0.001 (2.05 / 0.499) (-17.5), so prismY is
    // 100 * 0.499 * 0.0718938 = 3.5875.
    EXPECT_NEAR(calcPointOptics(design(SurfaceType::volkSpratt), 3.0, 0.0, -20.0).prismY, 3.5875,
                1e-6);
}

TEST(PointOptics, NearZoneAfterTheSlopeCorrection)
{
    // At (0, -20) of the default corridor the surface is a parabola in y
    // with slope q = 0.001 cS (-17.5) = -0.0718938 and, before the slope
    // correction, the powers of the near zone (A + 0.05 D, and A + 0.0625 D
    // across the elephant trunk). By hand with W_xx = z_xx / sqrt(1 + q^2)
    // and W_yy = z_yy / (1 + q^2)^1.5:
    struct Case {
        const char* name;
        SurfaceType type;
        double meanAdd, cylinder;  // D
    };
    const Case cases[] = {
        {"Volk-Spratt", SurfaceType::volkSpratt, 2.0394654, 0.0105142},
        {"elephant trunk", SurfaceType::elephantTrunk, 2.0456993, 0.0229821},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointOptics o = calcPointOptics(design(c.type), 3.0, 0.0, -20.0);
        EXPECT_NEAR(o.meanAdd, c.meanAdd, 1e-6);
        EXPECT_NEAR(o.cylinder, c.cylinder, 1e-6);
        EXPECT_LT(o.meanAdd, 2.0625);
        EXPECT_NEAR(o.skew, 0.0, 1e-9);
    }
}

TEST(PointOptics, AberrationsScaleWithTheCubeOfThePupilRadius)
{
    for (SurfaceType type : {SurfaceType::volkSpratt, SurfaceType::elephantTrunk}) {
        const ProgressiveDesign d = design(type);
        for (auto [x, y] : {std::pair{0.0, 0.0}, {8.0, -4.0}, {-15.0, 5.0}}) {
            SCOPED_TRACE(::testing::Message()
                         << static_cast<int>(type) << " at " << x << ", " << y);
            const PointOptics small = calcPointOptics(d, 2.0, x, y);
            const PointOptics five = calcPointOptics(d, 2.5, x, y);
            const PointOptics large = calcPointOptics(d, 4.0, x, y);
            ASSERT_GT(small.highOrder, 0.0);
            // 8 mm against 4 mm: (4 / 2)^3 = 8; 5 mm: (2.5 / 2)^3 = 1.953125.
            EXPECT_NEAR(large.coma, 8.0 * small.coma, 1e-12);
            EXPECT_NEAR(large.trefoil, 8.0 * small.trefoil, 1e-12);
            EXPECT_NEAR(large.highOrder, 8.0 * small.highOrder, 1e-12);
            EXPECT_NEAR(five.highOrder, 1.953125 * small.highOrder, 1e-12);
            EXPECT_GE(large.highOrder, std::max(large.coma, large.trefoil));
            EXPECT_NEAR(large.highOrder, std::hypot(large.coma, large.trefoil), 1e-12);
            // Nothing else depends on the pupil.
            EXPECT_EQ(large.meanAdd, small.meanAdd);
            EXPECT_EQ(large.cylinder, small.cylinder);
            EXPECT_EQ(large.prism, small.prism);
        }
    }
}

TEST(PointOptics, AFailedAnalysisIsNotAnalysedAndRaisesNoError)
{
    struct Case {
        const char* name;
        ProgressiveDesign design;
    };
    const Case cases[] = {
        {"index 1: division by zero", design(SurfaceType::volkSpratt, 2.0, 15.0, 3, 1.0)},
        {"hardness -2: (h + 1)(h + 2) is zero", design(SurfaceType::elephantTrunk, 2.0, 15.0, -2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointOptics o;
        EXPECT_NO_THROW(o = calcPointOptics(c.design, 3.0, 0.0, -10.0));
        EXPECT_TRUE(allZero(o));
        EXPECT_FALSE(o.analysed);
    }
}

TEST(ArcTan2, QuadrantsAndDeadZone)
{
    struct Case {
        const char* name;
        double a, b;
        double angle;  // radians, with pi = 3.14159265358979
    };
    const Case cases[] = {
        {"both zero", 0.0, 0.0, 0.0},
        {"both inside the dead zone", 9e-6, -9e-6, 0.0},
        {"a = 1, b = -1", 1.0, -1.0, 0.75 * kPi},
        {"a = -1, b = -1", -1.0, -1.0, -0.75 * kPi},
        {"a = 1, b = 1", 1.0, 1.0, 0.25 * kPi},
        {"a = -1, b = 1", -1.0, 1.0, -0.25 * kPi},
        {"b in the dead zone, a > 0", 1.0, 5e-6, 0.5 * kPi},
        {"b in the dead zone, a < 0", -1.0, -5e-6, -0.5 * kPi},
        {"a = 0 with b < 0 gives +pi", 0.0, -2.0, kPi},
        {"a = 0 with b > 0", 0.0, 2.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(calcArcTan2(c.a, c.b), c.angle, 1e-13) << c.name;
}

TEST(ArcTan2, AgreesWithTheLibraryOutsideTheDeadZone)
{
    // std::atan2 uses the exact pi; the 14-decimal pi differs by 3.2e-15.
    for (double a : {-3.0, -0.2, 1e-4, 0.7, 5.0})
        for (double b : {-4.0, -1e-4, 0.3, 2.0})
            EXPECT_NEAR(calcArcTan2(a, b), std::atan2(a, b), 1e-13) << a << ", " << b;
}

}  // namespace
}  // namespace kavenda
