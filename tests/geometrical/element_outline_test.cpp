#include "geometrical/element_outline.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kavenda {
namespace {

constexpr double kAperture = 60.0;  // mm

struct OutlineCase {
    const char* name;
    ElementType type;
    double power;      // D
    double thickness;  // mm
    // Expected edges at the centre and at the rim (y = 30 mm), m.
    double centreFront, centreBack, rimFront, rimBack;
};

void PrintTo(const OutlineCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each surface is drawn 0.025 m per dioptre of its power deep between centre
// and rim; half the thickness (in m) lies on each side of the centre.
const OutlineCase kOutlineCases[] = {
    // F1 = F2 = 1.5 D: 0.0375 m on each side at the centre, a knife edge at
    // the rim.
    {"DefaultBiconvexLens", ElementType::lens, 3.0, 0.0, -0.0375, 0.0375, 0.0, 0.0},
    // F = 2.929337 D, 150 mm: the outline widened by 0.075 m on each side.
    {"ThickPlusLens", ElementType::lens, 5.0, 150.0, -0.075 - 0.025 * 2.929337,
     0.075 + 0.025 * 2.929337, -0.075, 0.075},
    // F = -2.247311 D, 150 mm: the rim sticks out beyond the flat-drawn centre.
    {"ThickMinusLens", ElementType::lens, -5.0, 150.0, -0.075, 0.075, -0.075 - 0.025 * 2.247311,
     0.075 + 0.025 * 2.247311},
    // Concave mirror, F1 = -3 D: rim curving 0.075 m towards the incident light.
    {"ConcaveMirror", ElementType::mirror, 3.0, 0.0, 0.0, 0.0, -0.075, 0.0},
    // Convex mirror, F1 = +2 D: the centre bulges 0.05 m towards the light.
    {"ConvexMirror", ElementType::mirror, -2.0, 0.0, -0.05, 0.0, 0.0, 0.0},
    // Surface +3 D: the front bulges, the material starts at the surface.
    {"Surface", ElementType::surface, 3.0, 0.0, -0.075, 0.0, 0.0, 0.0},
};

class OutlineTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineTest, SagFollowsSurfacePowerAndThicknessIsToScale)
{
    const OutlineCase& c = GetParam();
    const auto outline =
        elementOutline(calcCardinalPoints(c.type, c.power, c.thickness, 1.499),
                       kAperture);
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(outline.front().height, 0.0);
    EXPECT_EQ(outline.back().height, 30.0) << "the rim is at half the aperture";
    EXPECT_NEAR(outline.front().front, c.centreFront, 1e-6);
    EXPECT_NEAR(outline.front().back, c.centreBack, 1e-6);
    EXPECT_NEAR(outline.back().front, c.rimFront, 1e-6);
    EXPECT_NEAR(outline.back().back, c.rimBack, 1e-6);
    for (std::size_t i = 1; i < outline.size(); ++i)
        EXPECT_DOUBLE_EQ(outline[i].height - outline[i - 1].height, 0.5) << "no gaps";
}

INSTANTIATE_TEST_SUITE_P(Elements, OutlineTest, ::testing::ValuesIn(kOutlineCases),
                         rowName);

// Half way up the rim (y = 15 mm, (y/D)^2 = 1/16) a 1.5 D surface has lost a
// quarter of its 0.0375 m sag.
TEST(OutlineShapeTest, SagIsParabolicInHeight)
{
    const auto outline =
        elementOutline(calcCardinalPoints(ElementType::lens, 3.0, 0.0, 1.499), kAperture);
    EXPECT_NEAR(outline[30].height, 15.0, 1e-12);
    EXPECT_NEAR(outline[30].front, -0.0375 * 0.75, 1e-12);
    EXPECT_NEAR(outline[30].back, 0.0375 * 0.75, 1e-12);
}

}  // namespace
}  // namespace kavenda
