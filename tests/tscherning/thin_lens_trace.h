#pragma once

namespace kavenda {

// A spectacle lens of negligible thickness looked through by an eye that
// turns about its centre of rotation. Surface powers are in the lens index.
struct TracedLens {
    double lensIndex = 1.5;
    double frontPower = 0.0;      // D
    double backPower = 0.0;       // D
    double vertexDistance = 13.5; // mm, back vertex to cornea
    double objectDistance = 0.0;  // cm in front of the lens, 0 for infinity
};

// Oblique errors (D) of the image of an object point seen with the eye
// turned by some angle: tangential and sagittal vergences leaving the lens
// less the vergence of the far-point sphere, all along the chief ray.
struct ObliqueErrors {
    double tangential = 0.0;
    double sagittal = 0.0;
};

// Traces the real chief ray through the centre of rotation at the eye
// rotation given (radians) and the oblique pencil about it by Coddington's
// equations. The object point lies on the sphere about the centre of
// rotation through the axial object point.
ObliqueErrors traceObliqueErrors(const TracedLens& lens, double eyeRotation);

// Third-order (theta^2) coefficients of the oblique astigmatism
// (tangential - sagittal) and of the mean oblique power error, D per rad^2,
// by Richardson extrapolation of traces at two small rotations.
struct ThirdOrderErrors {
    double astigmatism = 0.0;
    double meanPower = 0.0;
};

ThirdOrderErrors thirdOrderErrors(const TracedLens& lens);

}  // namespace kavenda
