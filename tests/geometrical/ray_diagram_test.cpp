#include "geometrical/ray_diagram.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace kavenda {
namespace {

constexpr double kObjectHeight = 20.0;  // mm

RayDiagram diagramFor(ElementType type, double power, double thickness, double xo)
{
    const OpticalElement e = calcCardinalPoints(type, power, thickness, 1.499);
    return constructRayDiagram(e, calcImage(e, xo, kObjectHeight));
}

// Whether three points of the diagram lie on one line, to a tolerance in the
// units of the diagram (m times mm).
bool collinear(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return std::fabs((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1)) < 1e-9;
}

struct ConstructionCase {
    const char* name;
    ElementType type;
    double power;      // D
    double thickness;  // mm
    double objectPosition;  // m
    bool objectVirtual;
    bool imageVirtual;
    std::size_t objectRays;
    std::size_t objectExtensions;
    std::size_t imageExtensions;
};

void PrintTo(const ConstructionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Where each arrow is real or virtual, following the image positions worked
// out by hand in the imaging tests.
const ConstructionCase kConstructionCases[] = {
    // Object at -1 m, image at +0.5 m: both real, three rays each.
    {"RealObjectRealImage", ElementType::lens, 3.0, 0.0, -1.0, false, false, 3, 0, 0},
    // Object between F (-1/3) and the lens: image virtual at -0.5 m; the
    // focal ray is extended back to F.
    {"ObjectInsideFocalLength", ElementType::lens, 3.0, 0.0, -0.2, false, true, 3, 1, 0},
    // Object right of the lens: virtual object, image real at +0.2 m, which
    // lies inside f' = 1/3 m, so that focal ray is extended back to F'.
    {"ObjectRightOfLens", ElementType::lens, 3.0, 0.0, 0.5, true, false, 3, 0, 1},
    // Object on F (l - f = 0): no focal ray on the object side.
    {"ObjectOnFocalPoint", ElementType::lens, 3.0, 0.0, -1.0 / 3, false, false, 2, 0, 0},
    // -4 D lens: virtual image at -0.2 m, between F' (-0.25) and P', whose
    // focal ray is extended back to F'.
    {"DivergingLens", ElementType::lens, -4.0, 0.0, -1.0, false, true, 3, 0, 1},
    // Concave mirror: image at -0.5 m, in front of the mirror, is real.
    {"ConcaveMirrorRealImage", ElementType::mirror, 3.0, 0.0, -1.0, false, false, 3, 0, 0},
    // Concave mirror, object inside f: image +0.5 m behind the mirror, virtual.
    {"ConcaveMirrorVirtualImage", ElementType::mirror, 3.0, 0.0, -0.2, false, true, 3, 1, 0},
    // Convex mirror: image 1/3 m behind it, virtual, inside its f' = +0.5 m.
    {"ConvexMirror", ElementType::mirror, -2.0, 0.0, -1.0, false, true, 3, 0, 1},
    // Surface: image at +0.7495 m in the material, real.
    {"Surface", ElementType::surface, 3.0, 0.0, -1.0, false, false, 3, 0, 0},
};

class ConstructionTest : public ::testing::TestWithParam<ConstructionCase> {};

TEST_P(ConstructionTest, RealAndVirtualArrows)
{
    const ConstructionCase& c = GetParam();
    const RayDiagram d = diagramFor(c.type, c.power, c.thickness, c.objectPosition);
    EXPECT_NEAR(d.object.position, c.objectPosition, 1e-12);
    EXPECT_EQ(d.object.isVirtual, c.objectVirtual);
    EXPECT_EQ(d.image.isVirtual, c.imageVirtual);
    EXPECT_EQ(d.object.rays.size(), c.objectRays);
    EXPECT_EQ(d.object.focalExtensions.size(), c.objectExtensions);
    EXPECT_EQ(d.image.focalExtensions.size(), c.imageExtensions);
    EXPECT_EQ(d.object.realRays.size(), c.objectVirtual ? 3u : 0u);
    EXPECT_EQ(d.image.realRays.size(), c.imageVirtual ? 3u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConstructionTest, ::testing::ValuesIn(kConstructionCases),
                         rowName);

// The three rays of a thick lens meet as Gaussian optics says: the ray
// parallel to the axis leaves P' through F', the ray through F leaves P'
// parallel, and the nodal rays in and out are parallel.
TEST(ConstructionGeometryTest, ThickLensRaysPassThroughTheFocalPoints)
{
    const OpticalElement e = calcCardinalPoints(ElementType::lens, 5.0, 150.0, 1.499);
    const ElementImage image = calcImage(e, -1.0, kObjectHeight);
    const RayDiagram d = constructRayDiagram(e, image);
    const double xo = d.object.position;
    const double xi = d.image.position;
    const double h = kObjectHeight;
    const double hi = image.imageHeight;
    const double p = e.firstPrincipalPoint;
    const double pPrime = e.secondPrincipalPoint;

    // Parallel in at height h, out from (P', h) through F' to the image tip.
    EXPECT_TRUE(collinear(pPrime, h, secondFocalPoint(e), 0.0, xi, hi));
    // In through F to (P, h'), out parallel at h' to the image tip.
    EXPECT_TRUE(collinear(xo, h, firstFocalPoint(e), 0.0, p, hi));
    // Nodal rays: equal slopes before and after.
    EXPECT_NEAR((0.0 - h) / (e.firstNodalPoint - xo), (hi - 0.0) / (xi - e.secondNodalPoint), 1e-9);
}

// The mirror's nodal points lie at its centre of curvature: the object tip,
// C and the image tip are on one line, for real and virtual images alike.
TEST(ConstructionGeometryTest, MirrorNodalRayRunsThroughTheCentreOfCurvature)
{
    for (const double power : {3.0, 5.0, -2.0}) {
        for (const double xo : {-1.5, -1.0, -0.15}) {
            SCOPED_TRACE(testing::Message() << "power " << power << ", object " << xo);
            const OpticalElement e = calcCardinalPoints(ElementType::mirror, power, 0, 1.499);
            const ElementImage image = calcImage(e, xo, kObjectHeight);
            const RayDiagram d = constructRayDiagram(e, image);
            EXPECT_EQ(d.object.rays[0].x2, e.centreOfCurvature);
            EXPECT_EQ(d.image.rays[0].x2, e.centreOfCurvature);
            EXPECT_TRUE(collinear(xo, kObjectHeight, e.centreOfCurvature, 0.0, d.image.position,
                                  image.imageHeight));
        }
    }
}

// A virtual image of a converging lens: the real outgoing rays leave the
// lens to the right of P', each on the line through the virtual image tip.
TEST(ConstructionGeometryTest, RealRaysOfAVirtualImageLeaveToTheRight)
{
    const OpticalElement e = calcCardinalPoints(ElementType::lens, 3.0, 0.0, 1.499);
    const ElementImage image = calcImage(e, -0.2, kObjectHeight);
    const RayDiagram d = constructRayDiagram(e, image);
    ASSERT_EQ(d.image.realRays.size(), 3u);
    for (const DiagramSegment& ray : d.image.realRays) {
        EXPECT_GT(ray.x1, e.secondPrincipalPoint);
        EXPECT_TRUE(collinear(ray.x1, ray.y1, ray.x2, ray.y2, d.image.position, image.imageHeight));
    }
}

// A virtual object: the real incoming rays arrive from the left of P, each
// aimed at the virtual object tip.
TEST(ConstructionGeometryTest, RealRaysOfAVirtualObjectArriveFromTheLeft)
{
    const OpticalElement e = calcCardinalPoints(ElementType::lens, 3.0, 0.0, 1.499);
    const ElementImage image = calcImage(e, 0.5, kObjectHeight);
    const RayDiagram d = constructRayDiagram(e, image);
    ASSERT_EQ(d.object.realRays.size(), 3u);
    for (const DiagramSegment& ray : d.object.realRays) {
        EXPECT_LT(ray.x1, e.firstPrincipalPoint);
        EXPECT_TRUE(collinear(ray.x1, ray.y1, ray.x2, ray.y2, 0.5, kObjectHeight));
    }
}

}  // namespace
}  // namespace kavenda
