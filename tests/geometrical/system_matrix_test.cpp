#include "common/material_catalog.h"
#include "geometrical/element_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kavenda {
namespace {

// An independent check of the cardinal points and images by paraxial
// ray-transfer matrices. A ray is (y, n u): height and reduced slope, where u
// is the slope dy/dx in the fixed frame and n the index, negative for light
// travelling leftwards after a mirror. Refraction at a surface of power F
// is [1 0; -F 1], propagation by a directed distance d in index n is
// [1 d/n; 0 1]. The element is described only by its shape: the surface
// powers are recomputed from the radii, F = (n' - n)/r, so that a wrong
// radius or thickness would show as a wrong equivalent power or plane.
struct Matrix {
    double a, b, c, d;
};

Matrix operator*(const Matrix& m, const Matrix& k)
{
    return {m.a * k.a + m.b * k.c, m.a * k.b + m.b * k.d, m.c * k.a + m.d * k.c,
            m.c * k.b + m.d * k.d};
}

Matrix refraction(double power)
{
    return {1.0, 0.0, -power, 1.0};
}

Matrix transfer(double reducedDistance)
{
    return {1.0, reducedDistance, 0.0, 1.0};
}

// The system from the front vertex to the back vertex, with the positions of
// the vertices on the axis (m).
struct VertexSystem {
    Matrix m;
    double frontVertex;
    double backVertex;
    double n1;
    double n2;
};

VertexSystem systemOf(const OpticalElement& e)
{
    const double n = e.refractiveIndex;
    switch (e.type) {
    case ElementType::mirror:
        // Reflection is refraction into index -1: F = (-1 - 1)/r.
        return {refraction(-2.0 / e.frontRadius), 0.0, 0.0, 1.0, -1.0};
    case ElementType::surface:
        return {refraction((n - 1.0) / e.frontRadius), 0.0, 0.0, 1.0, n};
    case ElementType::lens:
        break;
    }
    const double t = 0.001 * e.thickness;  // m
    const Matrix m = refraction((1.0 - n) / e.backRadius) * transfer(t / n)
                     * refraction((n - 1.0) / e.frontRadius);
    return {m, -0.5 * t, 0.5 * t, 1.0, 1.0};
}

// T(b) M T(a) = [A + bC, Aa + B + b(Ca + D); C, Ca + D] with a, b the reduced
// distances from a point before the front vertex and to a point after the
// back vertex. Principal planes: A' = D' = 1. Nodal points: angular
// magnification 1, D' = n2/n1, and B' = 0. Focal points: D' = 0 (parallel
// light out) and A' = 0 (parallel light in). An image: B' = 0.
struct MatrixCardinals {
    double power, p, pPrime, focal, focalPrime, nodal, nodalPrime;
};

MatrixCardinals cardinalsOf(const VertexSystem& s)
{
    const Matrix& m = s.m;
    const double nodalA = (s.n2 / s.n1 - m.d) / m.c;
    const double nodalB = -(m.a * nodalA + m.b) / (s.n2 / s.n1);
    return {
        -m.c,
        s.frontVertex - s.n1 * (1.0 - m.d) / m.c,
        s.backVertex + s.n2 * (1.0 - m.a) / m.c,
        s.frontVertex + s.n1 * m.d / m.c,
        s.backVertex - s.n2 * m.a / m.c,
        s.frontVertex - s.n1 * nodalA,
        s.backVertex + s.n2 * nodalB,
    };
}

struct MatrixImage {
    double position;       // m
    double magnification;  // lateral
};

MatrixImage imageOf(const VertexSystem& s, double objectPosition)
{
    const Matrix& m = s.m;
    const double a = (s.frontVertex - objectPosition) / s.n1;
    const double b = -(m.a * a + m.b) / (m.c * a + m.d);
    return {s.backVertex + s.n2 * b, m.a + b * m.c};
}

// Agreement to a part in 10^8 of the larger of the value and 1 m.
void expectClose(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, 1e-8 * std::max(1.0, std::fabs(expected))) << what;
}

void checkAgainstMatrices(ElementType type, double power, double thickness, double n)
{
    const OpticalElement e = calcCardinalPoints(type, power, thickness, n);
    const VertexSystem system = systemOf(e);
    const MatrixCardinals expected = cardinalsOf(system);
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << ", power " << power
                                    << " D, thickness " << thickness << " mm, n " << n);
    expectClose(e.equivalentPower, expected.power, "equivalent power");
    expectClose(e.firstPrincipalPoint, expected.p, "P");
    expectClose(e.secondPrincipalPoint, expected.pPrime, "P'");
    expectClose(firstFocalPoint(e), expected.focal, "F");
    expectClose(secondFocalPoint(e), expected.focalPrime, "F'");
    expectClose(e.firstNodalPoint, expected.nodal, "N");
    expectClose(e.secondNodalPoint, expected.nodalPrime, "N'");

    for (const double xo : {-2.0, -1.0, -0.45, -0.1, 0.3, 1.2}) {
        const ElementImage image = calcImage(e, xo, 20.0);
        // The vergence relation caps vergences near P and near the focal
        // plane; elsewhere it must be exact.
        if (std::fabs(image.objectDistance) < 0.01 || std::fabs(image.imageVergence) < 0.01)
            continue;
        const MatrixImage m = imageOf(system, xo);
        SCOPED_TRACE(testing::Message() << "object at " << xo);
        expectClose(e.secondPrincipalPoint + image.imageDistance, m.position, "image position");
        expectClose(image.magnification, m.magnification, "magnification");
    }
}

TEST(SystemMatrixTest, LensesAgreeWithRayTransferMatrices)
{
    for (const LensMaterial& material : materialCatalog)
        for (int quarters = -20; quarters <= 20; ++quarters)
            for (int steps = 0; steps <= 30; steps += 3)
                checkAgainstMatrices(ElementType::lens, 0.25 * quarters, 5.0 * steps,
                                     material.refractiveIndex);
}

TEST(SystemMatrixTest, MirrorsAgreeWithRayTransferMatrices)
{
    for (int quarters = -20; quarters <= 20; ++quarters)
        checkAgainstMatrices(ElementType::mirror, 0.25 * quarters, 0.0, 1.499);
}

TEST(SystemMatrixTest, SurfacesAgreeWithRayTransferMatrices)
{
    for (const LensMaterial& material : materialCatalog)
        for (int quarters = -20; quarters <= 20; ++quarters)
            checkAgainstMatrices(ElementType::surface, 0.25 * quarters, 0.0, material.refractiveIndex);
}

// The law of reflection at a spherical mirror of radius r, paraxially: a ray
// of slope u meeting the mirror at height y leaves with slope 2(-y/r) - u,
// reflected about the normal, whose slope is -y/r. A ray aimed at the
// centre of curvature returns along itself, so that is where the nodal
// points must lie; a ray parallel to the axis crosses it at r/2.
TEST(SystemMatrixTest, MirrorNodalAndFocalPointsObeyTheLawOfReflection)
{
    for (int quarters = -20; quarters <= 20; ++quarters) {
        if (quarters == 0)
            continue;
        const double power = 0.25 * quarters;
        const OpticalElement e = calcCardinalPoints(ElementType::mirror, power, 0.0, 1.499);
        const double r = e.frontRadius;
        SCOPED_TRACE(testing::Message() << "power " << power);
        const auto reflected = [r](double y, double u) { return -2.0 * y / r - u; };

        const double u = 0.01;
        const double yThroughN = u * (0.0 - e.firstNodalPoint);
        EXPECT_NEAR(reflected(yThroughN, u), u, 1e-12) << "the ray through N comes back on itself";
        EXPECT_EQ(e.firstNodalPoint, e.secondNodalPoint);

        const double y = 0.001;
        const double uParallel = reflected(y, 0.0);
        EXPECT_NEAR(-y / uParallel, firstFocalPoint(e), 1e-12) << "parallel light meets at F";
        EXPECT_NEAR(r, -2.0 / power, 1e-12);
    }
}

}  // namespace
}  // namespace kavenda
