#include "geometrical/element_texts.h"
#include "geometrical/optical_element.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace kavenda {
namespace {

constexpr double kCr39 = 1.499;  // index of the first catalogue material

struct CardinalCase {
    const char* name;
    ElementType type;
    double givenPower;      // D
    double givenThickness;  // mm
    double n;
    // Expected values, m and D.
    double fe, f1, f2, r1, c, p, pPrime, f, fPrime, nodal, nodalPrime;
    // Expected panel texts.
    const char* power;
    const char* principal1;
    const char* principal2;
    const char* radius;
    const char* thickness;
};

void PrintTo(const CardinalCase& c, std::ostream* os)
{
    *os << c.name;
}

// Hand calculations in Gaussian optics. Thin lens in air: F1 = F2 = Fe/2,
// r = (n - 1)/F. Thick equiconvex lens: Fe = 2F - (t/n)F^2 solved for F,
// principal planes (t/n)F/Fe inside the vertices (at +-0.075 m for 150 mm).
// Mirror: Fe = -2/r, f = f' = r/2, nodal points at the centre of curvature.
// Surface: Fe = (n - 1)/r, f = -1/Fe, f' = n/Fe, nodal points at the centre.
const CardinalCase kCardinalCases[] = {
    // 3.00 D, 0 mm, CR-39: F = 1.5 D, r = 0.499/1.5 = 0.33267 m.
    {"DefaultThinLens", ElementType::lens, 3.0, 0.0, kCr39,
     3.0, 1.5, 1.5, 0.332667, 0.0, 0.0, 0.0, -1.0 / 3, 1.0 / 3, 0.0, 0.0,
     "+3.00", "+0.0", "+0.0", "+332.7", "0.0"},
    // Zero power held at -0.0001 D; F1 raised to 0.01 D, r = 49.9 m; the back
    // surface takes the rest, F2 = -0.0101 D; focal lengths 10 km.
    {"ZeroPowerThinLens", ElementType::lens, 0.0, 0.0, kCr39,
     -0.0001, 0.01, -0.0101, 49.9, 0.0, 0.0, 0.0, 10000.0, -10000.0, 0.0, 0.0,
     "-0.00", "+0.0", "+0.0", "Infinite", "0.0"},
    // As above at 150 mm: F2 = -0.0101/(1 - 0.100067 x 0.01) = -0.0101101 D,
    // P = 0.100067 F2/Fe - 0.075 = +10.042 m, P' = -0.100067 F1/Fe + 0.075 = +10.082 m.
    {"ZeroPowerThickLens", ElementType::lens, 0.0, 150.0, kCr39,
     -0.0001, 0.01, -0.0101101169, 49.9, 0.0, 10.0418614, 10.0816711, 10000.0, -10000.0,
     10.0418614, 10.0816711, "-0.00", "Infinity", "Infinity", "Infinite", "150.0"},
    // 5.00 D, 150 mm: t/n = 0.100067 m, F = (1 - sqrt(1 - 0.500334))/0.100067
    // = 2.929337 D, r = 0.499/F = 0.170346 m, P = 0.100067 x F/5 - 0.075.
    {"ThickPlusLens", ElementType::lens, 5.0, 150.0, kCr39,
     5.0, 2.929337, 2.929337, 0.170346, 0.0, -0.0163742, 0.0163742, -0.2, 0.2, -0.0163742,
     0.0163742, "+5.00", "-16.4", "+16.4", "+170.3", "150.0"},
    // -5.00 D, 150 mm: F = (1 - sqrt(1.500334))/0.100067 = -2.247311 D,
    // r = -0.222043 m, P = 0.100067 x F/(-5) - 0.075 = -0.0300238 m.
    {"ThickMinusLens", ElementType::lens, -5.0, 150.0, kCr39,
     -5.0, -2.247311, -2.247311, -0.222043, 0.0, -0.0300238, 0.0300238, 0.2, -0.2,
     -0.0300238, 0.0300238, "-5.00", "-30.0", "+30.0", "-222.0", "150.0"},
    // Concave mirror +3.00 D: r = -2/3 m, foci half way, N = N' = C. A
    // thickness does not apply to a mirror.
    {"ConcaveMirror", ElementType::mirror, 3.0, 150.0, kCr39,
     3.0, -3.0, 0.0, -2.0 / 3, -2.0 / 3, 0.0, 0.0, -1.0 / 3, -1.0 / 3, -2.0 / 3, -2.0 / 3,
     "+3.00", "+0.0", "+0.0", "-666.7", "0.0"},
    // Convex mirror -2.00 D: r = +1 m, virtual focus 0.5 m behind it.
    {"ConvexMirror", ElementType::mirror, -2.0, 0.0, kCr39,
     -2.0, 2.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.5, 0.5, 1.0, 1.0,
     "-2.00", "+0.0", "+0.0", "+1000.0", "0.0"},
    // Zero power held at +0.0001 D: r = -2/0.0001 = -20 km.
    {"ZeroPowerMirror", ElementType::mirror, 0.0, 0.0, kCr39,
     0.0001, -0.0001, 0.0, -20000.0, -20000.0, 0.0, 0.0, -10000.0, -10000.0, -20000.0,
     -20000.0, "+0.00", "+0.0", "+0.0", "Infinite", "0.0"},
    // Surface +3.00 D into CR-39: r = 0.499/3 = 0.166333 m, f = -1/3 m,
    // f' = 1.499/3 = 0.499667 m.
    {"Surface", ElementType::surface, 3.0, 150.0, kCr39,
     3.0, 3.0, 0.0, 0.166333, 0.166333, 0.0, 0.0, -1.0 / 3, 0.499667, 0.166333, 0.166333,
     "+3.00", "+0.0", "+0.0", "+166.3", "0.0"},
    // Surface -4.00 D into polycarbonate: r = 0.586/(-4) = -0.1465 m.
    {"ConcaveSurface", ElementType::surface, -4.0, 0.0, 1.586,
     -4.0, -4.0, 0.0, -0.1465, -0.1465, 0.0, 0.0, 0.25, -0.3965, -0.1465, -0.1465,
     "-4.00", "+0.0", "+0.0", "-146.5", "0.0"},
    // Zero power held at +0.0001 D: r = 0.499/0.0001 = 4990 m.
    {"ZeroPowerSurface", ElementType::surface, 0.0, 0.0, kCr39,
     0.0001, 0.0001, 0.0, 4990.0, 4990.0, 0.0, 0.0, -10000.0, 14990.0, 4990.0, 4990.0,
     "+0.00", "+0.0", "+0.0", "Infinite", "0.0"},
};

class CardinalPointsTest : public ::testing::TestWithParam<CardinalCase> {};

// Six significant figures of the hand calculation.
double tolerance(double expected)
{
    return 1e-6 * std::max(1.0, std::fabs(expected));
}

TEST_P(CardinalPointsTest, MatchHandCalculation)
{
    const CardinalCase& c = GetParam();
    const OpticalElement e = calcCardinalPoints(c.type, c.givenPower, c.givenThickness, c.n);
    EXPECT_NEAR(e.equivalentPower, c.fe, 1e-12);
    EXPECT_NEAR(e.frontSurfacePower, c.f1, tolerance(c.f1));
    EXPECT_NEAR(e.backSurfacePower, c.f2, tolerance(c.f2));
    EXPECT_NEAR(e.frontRadius, c.r1, tolerance(c.r1));
    EXPECT_NEAR(e.centreOfCurvature, c.c, tolerance(c.c));
    EXPECT_NEAR(e.firstPrincipalPoint, c.p, tolerance(c.p));
    EXPECT_NEAR(e.secondPrincipalPoint, c.pPrime, tolerance(c.pPrime));
    EXPECT_NEAR(e.firstFocalLength, c.f, tolerance(c.f));
    EXPECT_NEAR(e.secondFocalLength, c.fPrime, tolerance(c.fPrime));
    EXPECT_NEAR(e.firstNodalPoint, c.nodal, tolerance(c.nodal));
    EXPECT_NEAR(e.secondNodalPoint, c.nodalPrime, tolerance(c.nodalPrime));
}

TEST_P(CardinalPointsTest, PanelShowsThem)
{
    const CardinalCase& c = GetParam();
    const ElementPanel panel =
        elementPanel(calcCardinalPoints(c.type, c.givenPower, c.givenThickness, c.n));
    EXPECT_EQ(panel.power, c.power);
    EXPECT_EQ(panel.principal1, c.principal1);
    EXPECT_EQ(panel.principal2, c.principal2);
    EXPECT_EQ(panel.radius, c.radius);
    EXPECT_EQ(panel.thickness, c.thickness);
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, CardinalPointsTest, ::testing::ValuesIn(kCardinalCases),
                         rowName);

TEST(ElementPanelTest, CaptionNamesTheElement)
{
    EXPECT_EQ(elementPanel(calcCardinalPoints(ElementType::lens, 3.0, 0.0, kCr39)).caption,
              "Lens Element");
    EXPECT_EQ(elementPanel(calcCardinalPoints(ElementType::mirror, 3.0, 0.0, kCr39)).caption,
              "Mirror Element");
    EXPECT_EQ(elementPanel(calcCardinalPoints(ElementType::surface, 3.0, 0.0, kCr39)).caption,
              "Surface Element");
}

// The image indices: the mirror turns the light back (n2 = -1), the surface
// leads into the material.
TEST(CardinalPointsTest, ImageSpaceIndexFollowsTheElement)
{
    EXPECT_EQ(calcCardinalPoints(ElementType::lens, 3.0, 0.0, 1.7).indexAfter, 1.0);
    EXPECT_EQ(calcCardinalPoints(ElementType::mirror, 3.0, 0.0, 1.7).indexAfter, -1.0);
    EXPECT_EQ(calcCardinalPoints(ElementType::surface, 3.0, 0.0, 1.7).indexAfter, 1.7);
}

// Every lens the window offers, each quarter dioptre and 5 mm, has two equal surfaces, F1 = F2 = F, that
// combine by the thick lens formula Fe = F1 + F2 - (t/n) F1 F2 to the power
// asked for, and its back radius mirrors the front one (equiconvex or
// equiconcave).
TEST(CardinalPointsTest, LensSurfacesAreEqualAndMakeTheEquivalentPower)
{
    for (const double n : {1.499, 1.586, 1.74, 1.886}) {
        for (int quarters = -20; quarters <= 20; ++quarters) {
            if (quarters == 0)
                continue;  // the zero floor gives unequal surfaces
            const double power = 0.25 * quarters;
            for (double thickness = 0.0; thickness <= 150.0; thickness += 5.0) {
                const OpticalElement e = calcCardinalPoints(ElementType::lens, power, thickness, n);
                const double reduced = 0.001 * e.thickness / n;
                const double fe = e.frontSurfacePower + e.backSurfacePower
                                  - reduced * e.frontSurfacePower * e.backSurfacePower;
                SCOPED_TRACE(testing::Message() << "n " << n << " power " << power
                                                << " thickness " << thickness);
                EXPECT_NEAR(fe, power, 1e-12);
                EXPECT_NEAR(e.frontSurfacePower, e.backSurfacePower, 1e-12);
                EXPECT_NEAR(e.backRadius, -e.frontRadius, 1e-9);
                EXPECT_EQ(e.thickness, thickness);
            }
        }
    }
}

}  // namespace
}  // namespace kavenda
