/*
 * Tests for the static frame catalog, checked through the public `frameCatalog` array alone. The
 * tests cover the fixed order of names and that every outline closes on itself inside a 52 x 42
 * reference box. They also check that tabulated outlines step round the centre in order, that
 * sampled points hold their stored values, and where the cat eye reaches farthest.
 */
#include "prescription/frame_catalog.h"

#include "common/angles.h"
#include "tests/support/case_name.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

TEST(FrameCatalog, ListsTheFiveFramesInOrder)
{
    // Later tests index frames 0 to 4 directly, so the count and order pinned here are what they
    // rely on.
    ASSERT_EQ(frameCatalog.size(), 5u);
    EXPECT_EQ(frameCatalog[0].name, "Round Oval PRO Frame");
    EXPECT_EQ(frameCatalog[1].name, "Basic Oval Frame");
    EXPECT_EQ(frameCatalog[2].name, "Aviator Pilot Frame");
    EXPECT_EQ(frameCatalog[3].name, "Harlequin Cat Eye Frame");
    EXPECT_EQ(frameCatalog[4].name, "Rounded Rectangle Frame");
}

class FrameOutlineTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FrameOutlineTest, ClosesAndTouchesEverySideOfItsBox)
{
    const FrameShape& frame = frameCatalog[GetParam()];
    EXPECT_EQ(frame.refEyesize, 52.0);
    EXPECT_EQ(frame.refDepth, 42.0);
    // Point 72 must repeat point 0, so the outline closes on itself.
    EXPECT_EQ(frame.outlineX[72], frame.outlineX[0]);
    EXPECT_EQ(frame.outlineY[72], frame.outlineY[0]);
    // Each extreme is half the reference size: 52 / 2 = 26 across and 42 / 2 = 21 up and down. So
    // every outline touches all four sides of its box.
    EXPECT_DOUBLE_EQ(*std::max_element(frame.outlineX.begin(), frame.outlineX.end()), 26.0);
    EXPECT_DOUBLE_EQ(*std::min_element(frame.outlineX.begin(), frame.outlineX.end()), -26.0);
    EXPECT_DOUBLE_EQ(*std::max_element(frame.outlineY.begin(), frame.outlineY.end()), 21.0);
    EXPECT_DOUBLE_EQ(*std::min_element(frame.outlineY.begin(), frame.outlineY.end()), -21.0);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameOutlineTest, ::testing::Range<std::size_t>(0, kFrameCount));

class TabulatedOutlineTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TabulatedOutlineTest, RunsRoundFromTheNasalSideThroughTheTop)
{
    // Point i of a tabulated shape lies within 0.4 degrees of the direction
    // 5i degrees from the box centre: a wrong sign or a swapped value in the
    // table shows here.
    const FrameShape& frame = frameCatalog[GetParam()];
    for (std::size_t i = 0; i < kOutlinePointCount; ++i) {
        const double direction = radToDeg(std::atan2(frame.outlineY[i], frame.outlineX[i]));
        // atan2 gives directions in (-180, 180], so std::remainder folds the difference back near
        // zero. For point 45 the direction is -135 and the expected angle is 225, so
        // remainder(-360, 360) = 0.
        const double off = std::remainder(direction - 5.0 * static_cast<double>(i), 360.0);
        EXPECT_LE(std::fabs(off), 0.4) << frame.name << " point " << i;
    }
}

// The range starts at 2 because frames 0 and 1 are computed shapes. Only frames 2 to 4 are
// tabulated.
INSTANTIATE_TEST_SUITE_P(Frames, TabulatedOutlineTest, ::testing::Range<std::size_t>(2, kFrameCount));

// Names one stored outline point of one frame and its expected coordinates. `name` labels the
// instantiated test.
struct OutlineValueCase {
    const char* name;
    std::size_t frame;
    std::size_t point;
    double x;
    double y;
};

class OutlineValueTest : public ::testing::TestWithParam<OutlineValueCase> {};

TEST_P(OutlineValueTest, HoldsTheOutlinePoint)
{
    const OutlineValueCase& c = GetParam();
    // EXPECT_DOUBLE_EQ allows only 4 ULPs. Each expected value must therefore match the stored
    // double, not merely come close to it.
    EXPECT_DOUBLE_EQ(frameCatalog[c.frame].outlineX[c.point], c.x);
    EXPECT_DOUBLE_EQ(frameCatalog[c.frame].outlineY[c.point], c.y);
}

// The computed shapes kept to 4 decimals, by hand: 26 cos 5 deg =
// 25.901063, 16 sin 5 deg = 1.394491, 26 cos 225 deg = -18.384776,
// 21 sin 45 deg = 14.849242. The tabulated shapes exactly as stored.
INSTANTIATE_TEST_SUITE_P(
    Points, OutlineValueTest,
    ::testing::Values(OutlineValueCase{"roundOvalUpperHalf", 0, 1, 25.9011, 6.3945},
                      OutlineValueCase{"roundOvalTop", 0, 18, 0.0, 21.0},
                      OutlineValueCase{"roundOvalLowerHalfCircle", 0, 45, -18.3848, -13.3848},
                      OutlineValueCase{"roundOvalBottom", 0, 54, 0.0, -21.0},
                      OutlineValueCase{"basicOvalDiagonal", 1, 9, 18.3848, 14.8492},
                      OutlineValueCase{"basicOvalTemporal", 1, 36, -26.0, 0.0},
                      OutlineValueCase{"aviatorFirst", 2, 0, 22.875, 0.0},
                      OutlineValueCase{"aviatorTop", 2, 14, 7.747, 21.0},
                      OutlineValueCase{"aviatorBottom", 2, 51, -5.697, -21.0},
                      OutlineValueCase{"catEyeSweep", 3, 29, -24.191, 16.722},
                      OutlineValueCase{"catEyeTemporal", 3, 32, -26.0, 9.342},
                      OutlineValueCase{"roundedRectangleNasal", 4, 2, 26.0, 4.526},
                      OutlineValueCase{"roundedRectangleCorner", 4, 45, -19.397, -19.148}),
    rowName);

TEST(FrameCatalog, CatEyeSweepsItsUpperTemporalCornerOut)
{
    // Its farthest point from the box centre, about 29.4 mm, lies near point 29.
    const FrameShape& catEye = frameCatalog[3];
    // Only a strictly larger radius replaces the best one found. On a tie, the earlier index is
    // kept.
    std::size_t farthest = 0;
    double radius = 0.0;
    for (std::size_t i = 0; i < kOutlinePointCount; ++i) {
        const double r = std::hypot(catEye.outlineX[i], catEye.outlineY[i]);
        if (r > radius) {
            radius = r;
            farthest = i;
        }
    }
    EXPECT_NEAR(radius, 29.4, 0.05);
    // With a tolerance of 1, any index from 28 to 30 passes.
    EXPECT_NEAR(static_cast<double>(farthest), 29.0, 1.0);
}

}  // namespace
}  // namespace kavenda
