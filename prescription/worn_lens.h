#pragma once

#include "prescription/spherocylinder.h"
#include "prescription/vector3.h"

namespace kavenda {

// One lens of a job as it sits before the eye, in that lens's frame
// coordinates, mm: the origin at the box centre, X towards the nose, Y up,
// Z from the frame towards the eye along the primary line of sight. Light
// travels towards +Z. The left lens is described like the right one, as its
// mirror image: its X points towards its own nose, and every axis given or
// found for it is mirrored (a -> 180 - a) against the wearer's common frame.
//
// Seen from the side (Y up, Z to the right, towards the eye):
//
//               : lens plane, tilted by p (and w) about the box centre
//   light -->  (:
//          OC  o====B - - - - - - - - - - - - C   optical axis a, the front
//              (:    ` .                           sphere's radius through OC
//               :        ` .   line of sight
//                            ` .
//                                 Q   centre of rotation
//
// The front sphere, radius o, has its centre C on the lens plane's normal
// through the box centre and meets the plane on the circle of radius
// eyesize/2 about it.
// OC, the optical centre, is the point of the front surface straight ahead
// of the pupil (at the pupil's X, at the optical-centre height). The optical
// axis a is the front surface normal there; the back vertex B lies the
// centre thickness t further along it, and the toric back surface is
// perpendicular to a at B. Q lies R = fitted vertex distance + 13.5 mm
// behind the back surface, measured along the primary line of sight
// through the pupil.
struct LensFitting {
    double panto = 0.0;             // p, frame pantoscopic tilt, radians
    double wrap = 0.0;              // w, frame facial wrap, radians
    double eyesize = 0.0;           // boxed lens width, mm
    double pupilX = 0.0;            // pupil centre from the box centre towards the nose, frontal plane, mm
    double pupilY = 0.0;            // pupil centre above the datum line, mm
    double ocHeight = 0.0;          // optical centre above the datum line, mm
    double frontRadius = 0.0;       // o, mm
    double center = 0.0;            // t, mm
    double index = 1.5;             // n of the lens material
    double rotationDistance = 0.0;  // R, mm
};

// The lens worn with an order (sphere, minus cylinder, axis in radians from
// the lens's own horizontal, anticlockwise seen facing the wearer). Its back
// is a toric surface whose principal sections are circles, of the
// curvatures that give the order's back vertex power in each principal
// meridian at normal incidence:
//     F2 = F - F1 / (1 - 0.001 t F1 / n),   F1 = 1000 (n - 1) / o,
//     curvature = F2 / (1000 (1 - n)),
// written as the biconic w = (ku u^2 + kv v^2) / (1 + sqrt(1 - ku^2 u^2 - kv^2 v^2))
// about B, u along the cylinder axis, v across it, w along a. Cylinder axes
// are measured in the tilted lens plane from its horizontal, as on any
// worn lens: the lens plane's horizontal, seen square on along a.
struct WornLens {
    Vector3 frontCenter;          // C
    double frontRadius = 0.0;     // o, mm
    Vector3 opticalCenter;        // OC, on the front surface
    Vector3 axis;                 // a, unit, towards the eye
    Vector3 backVertex;           // B
    Vector3 cylinderAxis;         // u, unit, perpendicular to a
    Vector3 acrossAxis;           // v = a x u
    double curvatureAlong = 0.0;  // ku, 1/mm, positive with its centre towards the eye
    double curvatureAcross = 0.0; // kv, 1/mm
    Vector3 rotationCenter;       // Q
    double rotationDistance = 0.0;  // R, mm
    double index = 1.5;           // n
};

// Builds the worn lens. Raises CalcError where the front sphere does not
// reach the optical centre or the primary line of sight through the pupil
// misses the back surface.
WornLens wearLens(const LensFitting& fitting, const SphCyl& order);

// Depth of the back surface at (u, v) from B along a, mm. Raises CalcError
// where the surface does not reach.
double backSag(const WornLens& lens, double u, double v);

}  // namespace kavenda
