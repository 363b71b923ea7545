#pragma once

#include <cmath>
#include <optional>

namespace kavenda::exact {

// A finite real-ray trace of a spectacle lens in front of a rotating eye,
// built from the lens's surfaces alone, to check oblique power errors
// against. Axis x runs from the front vertex towards the eye, y is up and z
// is out of the meridional plane; lengths in mm.
//
//   front conic   y^2 + z^2 = 2 r1 x - p x^2     (vertex at x = 0)
//   back sphere   y^2 + z^2 = 2 r2 (x - t) - (x - t)^2   (vertex at x = t)
//   centre of rotation at x = t + v + 13.5
//
// Rays are refracted by the vector form of Snell's law. A thin pencil about
// the chief ray gives the tangential and sagittal foci, which are expressed as
// vergences on the vertex sphere: the sphere about the centre of rotation
// through the back vertex.

struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vector3 operator*(double k, const Vector3& a)
{
    return {k * a.x, k * a.y, k * a.z};
}

inline double dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector3 unit(const Vector3& a)
{
    return (1.0 / std::sqrt(dot(a, a))) * a;
}

struct Ray {
    Vector3 point;      // mm
    Vector3 direction;  // unit length
};

struct TraceLens {
    double frontRadius = 0.0;     // r1 at the vertex, mm; infinite for a plane
    double asphericity = 1.0;     // p of the front conic: 1 sphere, 0 paraboloid, < 0 hyperboloid
    double backRadius = 0.0;      // r2, mm; infinite for a plane
    double thickness = 0.0;       // t, centre thickness, mm
    double index = 1.5;           // n of the glass; air is 1
    double vertexDistance = 13.5; // back vertex to cornea, mm
    double objectVergence = 0.0;  // magnitude L of the object vergence at the front vertex, D;
                                  // the object plane lies 1000 / L mm in front of it, 0 is infinity
};

// Why no pencil could be traced at a height.
enum class RayLoss {
    none,
    beyondBackSphere,     // the height lies beyond the back sphere
    hiddenByBackSurface,  // a convex back surface turns the zone away from the centre of
                          // rotation: the line of sight meets the surface elsewhere first
    noGlass,              // the front surface lies behind the back surface along the ray
    missesFront,          // the ray misses the front conic
    reflectedAtFront,     // total internal reflection at the front surface
    objectOutOfReach,     // the ray leaves the front away from the plane of the near object
    pencilBlocked,        // the neighbours of the chief ray do not pass at any width
};

// The focal lines of the pencil along the chief ray that meets the back
// surface at one height.
struct ExactPencil {
    RayLoss loss = RayLoss::none;
    double tangentialVergence = 0.0;  // D on the vertex sphere, positive converging
    double sagittalVergence = 0.0;    // D
    double tangentialError = 0.0;     // tangential vergence minus the paraxial back vergence, D
    double sagittalError = 0.0;       // D

    bool traced() const { return loss == RayLoss::none; }
};

// Half width (mm) at the lens of the first pencil traced about the chief
// ray. Its foci are extrapolated to zero width from this width, half and a
// quarter of it; where those disagree (near grazing incidence) the pencil is
// narrowed until they agree.
inline constexpr double kPencilHalfWidth = 0.001;

// Back vergence (D) of the lens on its axis for the object in use, from a
// paraxial ray traced through the vertex curvatures.
double paraxialBackVergence(const TraceLens& lens);

// A ray through both surfaces: it meets the front at the meeting nearest its
// starting point and the back at the next meeting along it. Gives the point
// on the back surface and the direction in air, or nothing when the ray
// misses a surface or is totally reflected.
std::optional<Ray> traceThroughLens(const TraceLens& lens, const Ray& incoming);

// The pencil about the chief ray that leaves the back surface at height
// backHeight (mm, in the meridional plane) towards the centre of rotation.
ExactPencil traceExactPencil(const TraceLens& lens, double backHeight,
                             double pencilHalfWidth = kPencilHalfWidth);

// ---------------------------------------------------------------------------
// A lens placed anywhere, tilted and decentred: a spherical front and a
// toric back, in any right-handed frame (mm). This is how a prescription
// lens sits in a tilted, wrapped frame before a rotating eye.
//
// The toric back is described about its vertex B, where its unit normal a
// points towards the eye, with its cylinder axis u (a unit vector across a)
// and v = a x u:
//     w = (ku u^2 + kv v^2) / (1 + sqrt(1 - ku^2 u^2 - kv^2 v^2)),
// w the depth of the surface behind B along a at (u, v); its principal
// sections are circles of curvature ku and kv, positive with their centre
// towards the eye. Rays meet it by Newton's method on w - sag along the ray.
struct PlacedLens {
    Vector3 frontCenter;           // centre of the spherical front, mm
    double frontRadius = 0.0;      // mm
    Vector3 backVertex;            // B
    Vector3 backNormal;            // a, unit, towards the eye
    Vector3 cylinderAxis;          // u, unit, across a
    double curvatureAlong = 0.0;   // ku, 1/mm
    double curvatureAcross = 0.0;  // kv, 1/mm
    double index = 1.5;            // n of the glass; air is 1
};

// Where a ray meets the toric back of a placed lens, nearest the plane of
// its vertex. Nothing when it misses.
std::optional<Vector3> meetPlacedBack(const PlacedLens& lens, const Ray& ray);

// A vergence (power) matrix, D, positive converging: the wavefront's
// curvature in two unit directions across its ray, times 1000.
struct VergenceMatrix {
    double xx = 0.0;
    double yy = 0.0;
    double xy = 0.0;
};

// The pencil from a distant object along the line of sight that, after the
// lens, passes through the back vertex towards the centre of rotation. Its
// vergence matrix is taken where the ray crosses the sphere of radius
// sphereRadius about the centre of rotation, in the horizontal h = up x ray
// (normalised) and v = ray x h. It is measured from finite rays: pairs of
// rays parallel to the line of sight, a little to either side of it, are
// traced through both surfaces, and the slopes they reach that crossing with
// against their offsets there give the matrix (ray slope = -K offset, K the
// wavefront's curvature); two widths and Richardson's step remove what the
// width leaves. Nothing when a ray misses a surface or is totally
// reflected.
std::optional<VergenceMatrix> tracePlacedLens(const PlacedLens& lens, const Vector3& rotationCenter,
                                              double sphereRadius, const Vector3& up);

}  // namespace kavenda::exact
