#include "prescription/received_vergence.h"

#include "common/calc_error.h"

#include <array>
#include <cmath>
#include <functional>

namespace kavenda {
namespace {

using Matrix2 = std::array<std::array<double, 2>, 2>;

Matrix2 multiply(const Matrix2& a, const Matrix2& b)
{
    Matrix2 product{};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            product[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j];
    return product;
}

Matrix2 transposed(const Matrix2& a)
{
    return {{{a[0][0], a[1][0]}, {a[0][1], a[1][1]}}};
}

Matrix2 inverse(const Matrix2& a)
{
    const double determinant = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    const double k = checkedDiv(1.0, determinant);
    return {{{k * a[1][1], -k * a[0][1]}, {-k * a[1][0], k * a[0][0]}}};
}

Matrix2 sum(const Matrix2& a, const Matrix2& b, double bScale)
{
    return {{{a[0][0] + bScale * b[0][0], a[0][1] + bScale * b[0][1]},
             {a[1][0] + bScale * b[1][0], a[1][1] + bScale * b[1][1]}}};
}

// Entries u_i . w_j of two pairs of vectors.
Matrix2 projections(const std::array<Vector3, 2>& u, const std::array<Vector3, 2>& w)
{
    return {{{dot(u[0], w[0]), dot(u[0], w[1])}, {dot(u[1], w[0]), dot(u[1], w[1])}}};
}

// Unit vectors perpendicular to d and to each other, the second along
// `side` where side is perpendicular to d.
std::array<Vector3, 2> acrossWith(const Vector3& d, const Vector3& side)
{
    return {cross(side, d), side};
}

// Any unit vector perpendicular to d.
Vector3 perpendicularTo(const Vector3& d)
{
    const Vector3 helper = std::fabs(d.x) < 0.9 ? Vector3{1.0, 0.0, 0.0} : Vector3{0.0, 1.0, 0.0};
    return unit(cross(d, helper));
}

// A narrow pencil about a ray: where it goes, two unit directions across
// it and its wavefront's curvature in their coordinates.
struct Pencil {
    Vector3 direction;
    std::array<Vector3, 2> across;
    Matrix2 curvature{};  // K, 1/mm
};

// A surface's curvature (1/mm) in the tangent basis given, positive where it
// bends towards the light's direction.
using SurfaceCurvature = std::function<Matrix2(const std::array<Vector3, 2>&)>;

// Snell's law in vector form, for light going along the normal's direction.
Vector3 refractedDirection(const Vector3& d, const Vector3& normal, double ratio)
{
    const double cosIncidence = dot(d, normal);
    const double cosRefracted = checkedSqrt(1.0 - ratio * ratio * (1.0 - cosIncidence * cosIncidence));
    return unit(ratio * d + (cosRefracted - ratio * cosIncidence) * normal);
}

// The direction before a surface that refraction turns into d: the part
// across the normal scaled by n'/n, the rest along the normal. Raises
// CalcError where no such direction exists (the ray would be totally
// reflected).
Vector3 incidentDirection(const Vector3& d, const Vector3& normal, double nBefore, double nAfter)
{
    const Vector3 tangential = (nAfter / nBefore) * (d - dot(d, normal) * normal);
    return tangential + checkedSqrt(1.0 - dot(tangential, tangential)) * normal;
}

Pencil refract(const Pencil& in, const Vector3& normal, const SurfaceCurvature& surface, double nBefore,
               double nAfter)
{
    const Vector3 d = in.direction;
    const Vector3 out = refractedDirection(d, normal, nBefore / nAfter);
    const Vector3 sideways = cross(normal, d);
    const Vector3 t2 = length(sideways) > 1e-12 ? unit(sideways) : perpendicularTo(normal);
    const std::array<Vector3, 2> tangent = {cross(t2, normal), t2};

    const Matrix2 before = projections(in.across, tangent);
    const std::array<Vector3, 2> across = acrossWith(out, t2);
    const Matrix2 after = projections(across, tangent);
    const double bending = nAfter * dot(out, normal) - nBefore * dot(d, normal);
    const Matrix2 phase =
        sum(multiply(transposed(before), multiply(in.curvature, before)), surface(tangent), bending / nBefore);
    const Matrix2 undo = inverse(after);
    Matrix2 curvature = multiply(transposed(undo), multiply(phase, undo));
    for (auto& row : curvature)
        for (double& entry : row)
            entry *= nBefore / nAfter;
    return {out, across, curvature};
}

// The pencil carried a distance s (mm) along its ray: K (I - s K)^-1.
Pencil transfer(const Pencil& in, double s)
{
    const Matrix2 identity = {{{1.0, 0.0}, {0.0, 1.0}}};
    Pencil out = in;
    out.curvature = multiply(in.curvature, inverse(sum(identity, in.curvature, -s)));
    return out;
}

Matrix2 toricCurvature(const WornLens& lens, const std::array<Vector3, 2>& tangent)
{
    Matrix2 s{};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            s[i][j] = lens.curvatureAlong * dot(tangent[i], lens.cylinderAxis) * dot(tangent[j], lens.cylinderAxis)
                      + lens.curvatureAcross * dot(tangent[i], lens.acrossAxis) * dot(tangent[j], lens.acrossAxis);
    return s;
}

// The line of sight, traced backwards from the centre of rotation.
struct LineOfSight {
    Vector3 front;   // on the front sphere
    Vector3 inAir;   // direction from the distant object
};

LineOfSight findLineOfSight(const WornLens& lens)
{
    const double n = lens.index;
    const Vector3 toEye = unit(lens.rotationCenter - lens.backVertex);
    if (dot(toEye, lens.axis) <= 0.0)
        throw CalcError("the line of sight does not pass through the lens");
    const Vector3 inGlass = incidentDirection(toEye, lens.axis, n, 1.0);

    // Back from B to the front sphere, from inside it: the one meeting
    // behind B along the ray.
    const Vector3 fromCenter = lens.backVertex - lens.frontCenter;
    const double along = dot(fromCenter, inGlass);
    const double o = lens.frontRadius;
    const double back = along + checkedSqrt(along * along - dot(fromCenter, fromCenter) + o * o);
    if (back <= 0.0)
        throw CalcError("the line of sight misses the front surface");
    const Vector3 front = lens.backVertex - back * inGlass;
    const Vector3 frontNormal = (1.0 / o) * (lens.frontCenter - front);
    return {front, incidentDirection(inGlass, frontNormal, 1.0, n)};
}

}  // namespace

PowerMatrix receivedVergence(const WornLens& lens)
{
    const double n = lens.index;
    const double o = lens.frontRadius;
    const LineOfSight sight = findLineOfSight(lens);

    const Vector3 firstSide = perpendicularTo(sight.inAir);
    Pencil pencil{sight.inAir, acrossWith(sight.inAir, firstSide), {}};
    const Vector3 frontNormal = (1.0 / o) * (lens.frontCenter - sight.front);
    const Matrix2 frontCurvature = {{{1.0 / o, 0.0}, {0.0, 1.0 / o}}};
    pencil = refract(pencil, frontNormal, [&](const std::array<Vector3, 2>&) { return frontCurvature; }, 1.0, n);
    pencil = transfer(pencil, length(lens.backVertex - sight.front));
    pencil = refract(pencil, lens.axis,
                     [&lens](const std::array<Vector3, 2>& tangent) { return toricCurvature(lens, tangent); }, n,
                     1.0);
    pencil = transfer(pencil, length(lens.rotationCenter - lens.backVertex) - lens.rotationDistance);

    const Vector3& d = pencil.direction;
    const Vector3 horizontal = unit(cross(Vector3{0.0, 1.0, 0.0}, d));
    const Vector3 vertical = cross(d, horizontal);
    const Matrix2 toEye = projections(pencil.across, {horizontal, vertical});
    const Matrix2 k = multiply(transposed(toEye), multiply(pencil.curvature, toEye));
    return {checkFinite(1000.0 * k[0][0]), checkFinite(1000.0 * k[1][1]),
            checkFinite(500.0 * (k[0][1] + k[1][0]))};
}

}  // namespace kavenda
