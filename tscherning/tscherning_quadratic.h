#pragma once

#include "common/eye_rotation.h"
#include "tscherning/tscherning_params.h"

namespace kavenda {

// Object vergence L at the lens in dioptres: -100 / distance (cm) for a near
// object, 0 for an object at infinity.
double objectVergence(const TscherningParams& params);

// Vergence c of the eye's centre of rotation seen from the lens, in dioptres:
// 1000 / (vertex distance + 13.5 mm). Throws CalcError when the centre of
// rotation would sit on the lens.
double rotationCentreVergence(const TscherningParams& params);

// Tscherning's quadratic A x^2 + B x + C = 0 in the back surface power x (D)
// of a thin spherical lens of power F whose front surface power is F - x.
//
// Both designs come from third-order theory of a thin lens looked through
// by an eye turning about its centre of rotation, which acts as the stop:
// the object lies on the sphere about the centre of rotation through the
// axial object point, and the oblique errors are measured against the
// far-point sphere, the sphere about the centre of rotation through the
// axial image point. With n the lens index, L the object vergence and c the
// vergence of the centre of rotation:
//
//   point-focal (tangential error = sagittal error, no astigmatism)
//     A = n + 2
//     B = 2 (c + L)(n^2 - 1) - F (n + 2)
//     C = n F^2 - 2 F c (n - 1) - n F L (n^2 - 1) + n c^2 (n - 1)^2
//         + 2 (n - 1)(n^2 - 1) L c
//
//   Percival (tangential error = -sagittal error, no mean power error)
//     A, B as above; with k = n - 1 and G = F + L - c
//     C = C(point-focal) + k^2 G^2 / 2 - n k^2 c^2 G / (2 (L - c))
//
// Example: n 1.5, vertex distance 13.5 mm (c = 37.037 D), object at
// infinity, point-focal, F = 0: A = 3.5, B = 92.59, C = 514.40, so the
// discriminant is about 1371.7 and the front curves are +18.52 and +7.94 D.
// The steeper of them, c (n - 1), makes both surfaces concentric with the
// centre of rotation; that holds for the point-focal design only.
struct TscherningQuadratic {
    double a = 0.0;  // A, no unit
    double b = 0.0;  // B, D
    double c = 0.0;  // C, D^2

    double discriminant() const { return b * b - 4.0 * a * c; }
};

// The quadratic of the design for lens power F (D). Throws CalcError only
// for parameters no window offers (the centre of rotation on the lens).
TscherningQuadratic tscherningQuadratic(const TscherningParams& params, double power);

}  // namespace kavenda
