#pragma once

#include "singlevision/lens_geometry.h"

namespace kavenda {

// Why a chief ray was lost: what a lens of the offered range and an eye
// turning behind it can make impossible. None of them is a failure of the
// arithmetic, which raises CalcError instead.
enum class RayLoss {
    none,
    beyondBackSphere,         // the height lies beyond the back sphere
    backBeyondCenter,         // the back surface reaches the centre of rotation
    missesFront,              // the ray in the glass passes beside the front conic
    beyondEquator,            // it would meet an oblate front beyond its equator
    totalInternalReflection,  // it meets the front beyond the critical angle
    hiddenHeight,             // a nearer meeting with a convex back hides the height
    noGlass,                  // the surfaces cross before the ray meets the front
    objectOutOfReach,         // the ray leaves at 90 degrees or more to the axis
};

// What the eye sees when it rotates to look through the lens at one height:
// the real chief ray through the centre of rotation, with Coddington's
// equations along it, compared on the vertex sphere with the paraxial back
// vergence.
struct RayAnalysis {
    double rotation = 0.0;          // ocular rotation theta, rad, signed like y
    double heightThickness = 0.0;   // axial lens thickness at the height, mm
    double objectVergence = 0.0;    // object vergence magnitude along the ray at the front surface, D
    double tangentialError = 0.0;   // T, D
    double sagittalError = 0.0;     // S, D
    double astigmatismError = 0.0;  // |T - S|, D
    double meanError = 0.0;         // (T + S) / 2, D
    double rmsError = 0.0;          // sqrt(T^2/2 + S^2/2), D
    double deviation = 0.0;         // total deviation of the chief ray, rad, signed like y
    double distortion = 0.0;        // rotatory distortion, %
    double chromatism = 0.0;        // lateral chromatism, prism dioptres
    bool valid = true;              // false when the ray is lost, with zero errors
    RayLoss loss = RayLoss::none;   // why, when it is
};

// Traces the chief ray that meets the back surface at height y (mm) in the
// meridian plane, backwards from the eye's centre of rotation C out through
// the lens, exactly (Snell's law at both surfaces, no small-angle step):
//
//               front conic      back sphere
//                    (                 (
//      object  ψo    (                 (
//        <-.__       ( y1              (
//             `-.__  *.__              (
//                    (   `-.__  ψ      ( yb
//                    (        `-.__    *.__
//                    (                 (   `-.__  θ
//   -----------------+-----------------+--------`-* C ----- axis
//                  x = 0             x = t        |
//                                      |<- stop ->|
//
// Notation (lengths mm, angles rad, powers D; x runs from the front vertex
// towards the eye):
//   n, ν      index and Abbe value of the lens material
//   t         centre thickness
//   r1, p     the front conic y^2 = 2 r1 x - p x^2 (Baker's p-value form)
//   r2        radius of the back sphere
//   L         object vergence magnitude, 0 for an object at infinity
//   stop      back vertex to C: vertex distance + 13.5 mm
//   θ         ocular rotation, the chief ray's angle with the axis at C
//   ib, ib'   angle of incidence in air and of refraction in glass at the back
//   ψ         angle of the ray in the glass with the axis; z where it crosses
//             the axis, behind the back vertex
//   x1, y1    where it meets the front; Rs, Rt the conic's sagittal and
//             tangential radii of curvature there
//   if', if   angle of incidence in glass and of refraction into air at the front
//   ψo        angle of the object-side ray with the axis
//   yb        height of the back surface point; d the path in glass from the
//             front point to it; e the path from it to the vertex sphere
//   Pb        oblique (sagittal) power of the back surface
//   I         front surface point to the object plane along the ray (negative)
//   K, s      tangential and sagittal image distances in glass after the front
//   Fv        paraxial back vergence for the object in use
//   T, S      tangential and sagittal oblique vergences at the vertex sphere,
//             less Fv: the oblique power errors
//
// The trace runs in three steps: refraction at the back sphere, the meeting
// with the front conic and refraction there, then Coddington's equations
// (H. Coddington, A Treatise on the Reflexion and Refraction of Light, 1829;
// in the form of M. Jalie, The Principles of Ophthalmic Lenses) along the
// ray: air to glass at the front, a transfer over d, glass to air at the
// back, and a transfer over e to the vertex sphere (the sphere about C
// through the back vertex), where the far point of the eye lies.
//
// A lost ray gives valid = false, its reason, zero errors and the rotation
// and thickness found so far; an arithmetic failure raises CalcError.
RayAnalysis traceChiefRay(const LensSpec& lens, const LensGeometry& geometry, double y);

}  // namespace kavenda
