#pragma once

#include "singlevision/lens_geometry.h"

namespace kavenda {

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
    bool valid = true;              // false when the ray is lost (total internal reflection, no meeting)
};

// Inverse sine that never fails: +-pi/2 at +-1 and 0 beyond.
double arcSin(double a);

// Traces the chief ray that meets the back surface at height y (mm). Never
// raises: a lost ray gives valid = false with zero errors.
RayAnalysis traceChiefRay(const LensSpec& lens, const LensGeometry& geometry, double y);

}  // namespace kavenda
