#pragma once

namespace kavenda {

// A prescription in minus-cylinder form: sphere and cylinder (never
// positive) in dioptres, axis in radians, 0 <= axis < pi, anticlockwise from
// the horizontal as seen facing the wearer.
struct SphCyl {
    double sphere;
    double cylinder;
    double axis;
};

// Dioptric power matrix of a thin spherocylinder, in D. xx is the power
// acting along the horizontal (horizontal prism and magnification), yy along
// the vertical, xy the cross term of an oblique cylinder.
struct PowerMatrix {
    double xx;
    double yy;
    double xy;
};

// Power F (D) refitted to a lens that sits d mm further from the eye:
// F / (1 + 0.001 d F), keeping the far point where it is.
double vertexPower(double power, double vertexChange);

// The refraction refitted to a vertex change of d mm (positive when the
// spectacles sit further from the eye), written in minus-cylinder form. Axes
// within about 0.05 degrees of the horizontal, 180 included, become 0.
SphCyl vertexCompensate(double sphere, double cylinder, double axisDegrees, double vertexChange);

// Fxx = S + C sin^2 a, Fyy = S + C cos^2 a, Fxy = -C sin a cos a.
PowerMatrix powerMatrix(const SphCyl& rx);

// The inverse of powerMatrix: the principal powers of the matrix as sphere
// (the more plus) and minus cylinder, and the axis along which the sphere
// acts, a = atan2(2 Fxy, Fxx - Fyy) / 2 brought into 0 <= a < pi; 0 for a
// sphere.
SphCyl sphCylOf(const PowerMatrix& powers);

}  // namespace kavenda
