#include "geometrical/element_image.h"
#include "geometrical/element_texts.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace kavenda {
namespace {

constexpr double kCr39 = 1.499;
constexpr double kObjectHeight = 20.0;  // mm

struct ImageCase {
    const char* name;
    ElementType type;
    double power;      // D
    double thickness;  // mm
    double n;
    double objectPosition;  // m
    // Expected, m and D.
    double l, bigL, bigLPrime, lPrime, m;
    double tolerance;
};

void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Vergence relation by hand: L = n1/l, L' = L + Fe, l' = n2/L',
// m = n1 l' / (n2 l); for a thin lens in air this is the lens equation
// 1/l' - 1/l = Fe, for the mirror the mirror equation 1/l' + 1/l = -2/r.
const ImageCase kImageCases[] = {
    // 3 D thin lens, object at -1 m: L' = -1 + 3 = +2 D, image 0.5 m behind it,
    // inverted at half size.
    {"DefaultLens", ElementType::lens, 3.0, 0.0, kCr39, -1.0, -1.0, -1.0, 2.0, 0.5, -0.5, 1e-12},
    // Object 0.5 m right of the lens (light converging on it): L = +2,
    // L' = +5 D, l' = 0.2 m, m = 0.2/0.5.
    {"VirtualObject", ElementType::lens, 3.0, 0.0, kCr39, 0.5, 0.5, 2.0, 5.0, 0.2, 0.4, 1e-12},
    // Object between F (-1/3 m) and the lens: L = -5, L' = -2 D, a virtual
    // image 0.5 m in front, erect and 2.5 times larger.
    {"ObjectInsideFocalLength", ElementType::lens, 3.0, 0.0, kCr39, -0.2, -0.2, -5.0, -2.0, -0.5,
     2.5, 1e-12},
    // -4 D lens: L' = -1 - 4 = -5 D, virtual image at -0.2 m, m = 0.2.
    {"DivergingLens", ElementType::lens, -4.0, 0.0, kCr39, -1.0, -1.0, -1.0, -5.0, -0.2, 0.2, 1e-12},
    // 5 D, 150 mm: l = -1 + 0.0163742 = -0.983626 m, L = -1.016647 D,
    // L' = 3.983353 D, l' = 0.251045 m, m = l'/l = -0.255224.
    {"ThickPlusLens", ElementType::lens, 5.0, 150.0, kCr39, -1.0, -0.983626, -1.016647, 3.983353,
     0.251045, -0.255224, 1e-6},
    // -5 D, 150 mm: l = -1 + 0.0300238 = -0.969976 m, L = -1.030953 D,
    // L' = -6.030953 D, l' = -0.165811 m, m = 0.170944.
    {"ThickMinusLens", ElementType::lens, -5.0, 150.0, kCr39, -1.0, -0.969976, -1.030953, -6.030953,
     -0.165811, 0.170944, 1e-6},
    // Concave mirror of r = -2/3 m: 1/l' + 1/l = -2/r gives l' = -0.5 m, a
    // real image in front of the mirror; m = -l'/l = -0.5.
    {"ConcaveMirror", ElementType::mirror, 3.0, 0.0, kCr39, -1.0, -1.0, -1.0, 2.0, -0.5, -0.5, 1e-12},
    // Object inside its focal length: L = -5, L' = -2 D, l' = -1/L' = +0.5 m
    // behind the mirror (virtual), erect: m = (1 x 0.5)/(-1 x -0.2) = 2.5.
    {"ConcaveMirrorVirtualImage", ElementType::mirror, 3.0, 0.0, kCr39, -0.2, -0.2, -5.0, -2.0, 0.5,
     2.5, 1e-12},
    // Convex mirror -2 D (r = +1 m): L' = -3 D, l' = 1/3 m behind it, m = 1/3.
    {"ConvexMirror", ElementType::mirror, -2.0, 0.0, kCr39, -1.0, -1.0, -1.0, -3.0, 1.0 / 3,
     1.0 / 3, 1e-12},
    // Surface into CR-39: n'/l' - 1/l = (n - 1)/r gives L' = 2 D,
    // l' = 1.499/2 = 0.7495 m, m = (1 x 0.7495)/(1.499 x -1) = -0.5.
    {"Surface", ElementType::surface, 3.0, 0.0, kCr39, -1.0, -1.0, -1.0, 2.0, 0.7495, -0.5, 1e-12},
};

class ImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageTest, FollowsTheVergenceRelation)
{
    const ImageCase& c = GetParam();
    const OpticalElement e = calcCardinalPoints(c.type, c.power, c.thickness, c.n);
    const ElementImage image = calcImage(e, c.objectPosition, kObjectHeight);
    EXPECT_EQ(image.objectPosition, c.objectPosition);
    EXPECT_EQ(image.objectHeight, kObjectHeight);
    EXPECT_NEAR(image.objectDistance, c.l, c.tolerance);
    EXPECT_NEAR(image.objectVergence, c.bigL, c.tolerance);
    EXPECT_NEAR(image.imageVergence, c.bigLPrime, c.tolerance);
    EXPECT_NEAR(image.imageDistance, c.lPrime, c.tolerance);
    EXPECT_NEAR(image.magnification, c.m, c.tolerance);
    EXPECT_NEAR(image.imageHeight, c.m * kObjectHeight, 20 * c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, ImageTest, ::testing::ValuesIn(kImageCases),
                         rowName);

// An object on the first principal plane is imaged on the second at unit
// magnification, its vergence capped at +1000 D from either side.
TEST(ImageNearPrincipalPlaneTest, ObjectAtPIsImagedAtPPrimeUnmagnified)
{
    struct Case {
        const char* name;
        ElementType type;
        double thickness;  // mm
        double offset;     // m from P
    };
    for (const Case& c : {Case{"lens, left of P", ElementType::lens, 150.0, -0.0005},
                          Case{"lens, right of P", ElementType::lens, 150.0, 0.0005},
                          Case{"lens, on P", ElementType::lens, 0.0, 0.0},
                          Case{"mirror, left", ElementType::mirror, 0.0, -0.0009},
                          Case{"surface, right", ElementType::surface, 0.0, 0.0009}}) {
        SCOPED_TRACE(c.name);
        const OpticalElement e = calcCardinalPoints(c.type, 3.0, c.thickness, kCr39);
        const ElementImage image = calcImage(e, e.firstPrincipalPoint + c.offset, kObjectHeight);
        EXPECT_EQ(image.objectVergence, 1000.0);
        EXPECT_EQ(image.magnification, 1.0);
        EXPECT_EQ(image.imageHeight, kObjectHeight);
        // l' = n2/1003 D: within 1.5 mm of P'.
        EXPECT_NEAR(image.imageDistance, e.indexAfter / 1003.0, 1e-12);
    }
}

// Between 1 and 5 mm from P the vergence is the true one but the image is
// still taken at unit magnification.
TEST(ImageNearPrincipalPlaneTest, UnitMagnificationWithinFiveMillimetres)
{
    const OpticalElement e = calcCardinalPoints(ElementType::lens, 3.0, 0.0, kCr39);
    const ElementImage inside = calcImage(e, -0.004, kObjectHeight);
    EXPECT_NEAR(inside.objectVergence, -250.0, 1e-9);
    EXPECT_EQ(inside.magnification, 1.0);
    // 6 mm off: L' = -166.67 + 3 D, l' = -6.110 mm, m = l'/l = 1/(1 + l Fe) = 1.0183.
    const ElementImage outside = calcImage(e, -0.006, kObjectHeight);
    EXPECT_NEAR(outside.magnification, 1.0 / (1.0 - 0.006 * 3.0), 1e-12);
}

// An object on the first focal point sends parallel light: the image is put
// 1000 m away (times n2), and the magnification is shown as "---".
TEST(ImageAtFocusTest, ObjectAtFocalPointIsImagedOneKilometreAway)
{
    struct Case {
        const char* name;
        ElementType type;
        double lPrime;
    };
    for (const Case& c : {Case{"lens", ElementType::lens, 1000.0},
                          Case{"mirror", ElementType::mirror, -1000.0},
                          Case{"surface", ElementType::surface, 1499.0}}) {
        SCOPED_TRACE(c.name);
        const OpticalElement e = calcCardinalPoints(c.type, 3.0, 0.0, kCr39);
        const ElementImage image = calcImage(e, firstFocalPoint(e), kObjectHeight);
        EXPECT_NEAR(image.imageDistance, c.lPrime, 1e-9);
        EXPECT_EQ(magnificationText(image), "---");
    }
}

TEST(MagnificationTextTest, PercentWhileTheImageIsWithinFiveMetres)
{
    const OpticalElement e = calcCardinalPoints(ElementType::lens, 3.0, 0.0, kCr39);
    EXPECT_EQ(magnificationText(calcImage(e, -1.0, kObjectHeight)), "-50.0%");
    EXPECT_EQ(magnificationText(calcImage(e, 0.0, kObjectHeight)), "100.0%");
    // l = -0.4 m: L' = 0.5 D, l' = 2 m, m = -5.
    EXPECT_EQ(magnificationText(calcImage(e, -0.4, kObjectHeight)), "-500.0%");
    // l = -0.35 m: L' = 0.142857 D, l' = 7 m: past 5 m.
    EXPECT_EQ(magnificationText(calcImage(e, -0.35, kObjectHeight)), "---");
}

// A failure inside the imaging gives zeros, never an exception.
TEST(ImageFailureTest, FailureGivesSilentZeros)
{
    OpticalElement noImageSpace = calcCardinalPoints(ElementType::lens, 3.0, 0.0, kCr39);
    noImageSpace.indexAfter = 0.0;  // m = n1 l' / (n2 l) divides by zero
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const OpticalElement lens = calcCardinalPoints(ElementType::lens, 3.0, 0.0, kCr39);
    struct Case {
        const char* name;
        OpticalElement element;
        double objectPosition;
    };
    for (const Case& c : {Case{"zero image index", noImageSpace, -1.0},
                          Case{"object position not a number", lens, nan},
                          Case{"object at infinity", lens, -inf}}) {
        SCOPED_TRACE(c.name);
        ElementImage image;
        ASSERT_NO_THROW(image = calcImage(c.element, c.objectPosition, kObjectHeight));
        EXPECT_EQ(image.objectDistance, 0.0);
        EXPECT_EQ(image.objectVergence, 0.0);
        EXPECT_EQ(image.imageVergence, 0.0);
        EXPECT_EQ(image.imageDistance, 0.0);
        EXPECT_EQ(image.magnification, 0.0);
        EXPECT_EQ(image.imageHeight, 0.0);
    }
}

}  // namespace
}  // namespace kavenda
