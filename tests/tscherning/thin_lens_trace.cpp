#include "tests/tscherning/thin_lens_trace.h"

#include <cmath>
#include <stdexcept>

namespace kavenda {
namespace {

// So thin that its own power differs from the sum of its surfaces by far
// less than the tolerances of the tests, yet the surfaces stay distinct.
constexpr double kThickness = 1e-6;  // m
constexpr double kCentreOfRotationBehindCornea = 0.0135;  // m
constexpr double kSmallRotation = 0.01;  // rad

struct Vec {
    double y;  // m, height
    double z;  // m, along the axis towards the eye
};

Vec operator+(Vec a, Vec b) { return {a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.y - b.y, a.z - b.z}; }
Vec operator*(double s, Vec a) { return {s * a.y, s * a.z}; }
double dot(Vec a, Vec b) { return a.y * b.y + a.z * b.z; }
double length(Vec a) { return std::sqrt(dot(a, a)); }

// A spherical surface through its vertex on the axis, curvature 1/r (1/m,
// positive when the centre lies towards the eye).
struct Surface {
    double vertex;     // m, z of the vertex
    double curvature;  // 1/m
};

// Distance along the unit direction u from p to the surface, on the half of
// the sphere that holds the vertex.
double distanceToSurface(Vec p, Vec u, const Surface& s)
{
    const Vec q = {p.y, p.z - s.vertex};
    const double b = u.z - s.curvature * dot(q, u);
    const double c = s.curvature * dot(q, q) - 2.0 * q.z;
    const double root = std::sqrt(b * b - s.curvature * c);
    const double near = b + std::copysign(root, b);
    for (double lambda : {c / near, s.curvature != 0.0 ? near / s.curvature : c / near}) {
        if (1.0 - s.curvature * (q.z + lambda * u.z) > 0.0)
            return lambda;
    }
    throw std::runtime_error("ray misses the surface");
}

// Unit normal at a point of the surface, pointing towards the eye.
Vec normalAt(Vec p, const Surface& s)
{
    return {-s.curvature * p.y, 1.0 - s.curvature * (p.z - s.vertex)};
}

struct Refraction {
    Vec direction;
    double cosIncidence;
    double cosRefraction;
};

// Snell's law in vector form from index n1 into index n2.
Refraction refract(Vec u, Vec normal, double n1, double n2)
{
    double cosI = dot(u, normal);
    if (cosI < 0.0) {
        normal = -1.0 * normal;
        cosI = -cosI;
    }
    const double ratio = n1 / n2;
    const double cosR = std::sqrt(1.0 - ratio * ratio * (1.0 - cosI * cosI));
    return {ratio * u + (cosR - ratio * cosI) * normal, cosI, cosR};
}

// Reduced vergences (D) of the oblique pencil in its two principal sections.
struct Pencil {
    double tangential;
    double sagittal;
};

// Coddington's equations at a surface met at the given angles; the
// oblique power is the same for both sections, the tangential section
// also scales by the squared cosines.
Pencil refractPencil(Pencil pencil, const Refraction& r, double n1, double n2, double curvature)
{
    const double obliquePower = (n2 * r.cosRefraction - n1 * r.cosIncidence) * curvature;
    const double cosI2 = r.cosIncidence * r.cosIncidence;
    const double cosR2 = r.cosRefraction * r.cosRefraction;
    return {(pencil.tangential * cosI2 + obliquePower) / cosR2, pencil.sagittal + obliquePower};
}

double transfer(double vergence, double distance, double index)
{
    return vergence / (1.0 - distance / index * vergence);
}

}  // namespace

ObliqueErrors traceObliqueErrors(const TracedLens& lens, double eyeRotation)
{
    const double n = lens.lensIndex;
    const Surface front = {0.0, lens.frontPower / (n - 1.0)};
    const Surface back = {kThickness, -lens.backPower / (n - 1.0)};
    const double toCentre = lens.vertexDistance / 1000.0 + kCentreOfRotationBehindCornea;
    const Vec centre = {0.0, kThickness + toCentre};

    // The chief ray, found backwards from the centre of rotation.
    Vec u = {std::sin(eyeRotation), -std::cos(eyeRotation)};
    const Vec atBack = centre + distanceToSurface(centre, u, back) * u;
    u = refract(u, normalAt(atBack, back), 1.0, n).direction;
    const Vec atFront = atBack + distanceToSurface(atBack, u, front) * u;
    u = refract(u, normalAt(atFront, front), n, 1.0).direction;
    const Vec incoming = -1.0 * u;

    // The object point on the sphere about the centre of rotation.
    double objectVergence = 0.0;
    double axialObjectVergence = 0.0;
    if (lens.objectDistance > 0.0) {
        const double objectDistance = lens.objectDistance / 100.0;
        const double radius = objectDistance + centre.z;
        const Vec w = atFront - centre;
        const double wu = dot(w, incoming);
        const double backToObject = wu + std::sqrt(wu * wu - dot(w, w) + radius * radius);
        objectVergence = -1.0 / backToObject;
        axialObjectVergence = -1.0 / objectDistance;
    }

    // The pencil forwards through both surfaces.
    Pencil pencil = {objectVergence, objectVergence};
    const Refraction first = refract(incoming, normalAt(atFront, front), 1.0, n);
    pencil = refractPencil(pencil, first, 1.0, n, front.curvature);
    const Vec backHit = atFront + distanceToSurface(atFront, first.direction, back) * first.direction;
    const double inside = dot(backHit - atFront, first.direction);
    pencil = {transfer(pencil.tangential, inside, n), transfer(pencil.sagittal, inside, n)};
    const Refraction second = refract(first.direction, normalAt(backHit, back), n, 1.0);
    pencil = refractPencil(pencil, second, n, 1.0, back.curvature);

    // The far-point sphere passes through the paraxial image of the axial
    // object point; its vergence along the chief ray at the back surface.
    double image = axialObjectVergence + lens.frontPower;
    image = transfer(image, kThickness, n) + lens.backPower;
    const double alongRay = length(centre - backHit) - toCentre;
    const double reference = image / (1.0 + image * alongRay);
    return {pencil.tangential - reference, pencil.sagittal - reference};
}

ThirdOrderErrors thirdOrderErrors(const TracedLens& lens)
{
    // error(theta) = a theta^2 + b theta^4 + ...; two angles cancel b.
    const double t = kSmallRotation;
    const ObliqueErrors small = traceObliqueErrors(lens, t);
    const ObliqueErrors large = traceObliqueErrors(lens, 2.0 * t);
    auto coefficient = [t](double atSmall, double atLarge) {
        return (4.0 * atSmall / (t * t) - atLarge / (4.0 * t * t)) / 3.0;
    };
    const double tangential = coefficient(small.tangential, large.tangential);
    const double sagittal = coefficient(small.sagittal, large.sagittal);
    return {tangential - sagittal, (tangential + sagittal) / 2.0};
}

}  // namespace kavenda
