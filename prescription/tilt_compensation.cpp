#include "prescription/tilt_compensation.h"

#include "common/angles.h"
#include "common/calc_error.h"
#include "common/maths.h"
#include "common/rounding.h"

#include <cmath>

namespace kavenda {
namespace {

// Below this |tan F| the face-form tilt counts as none: the tangential
// meridian is then vertical and the back-rotation a quarter turn. The one test
// serves both, since they must turn the same way when the lens is tilted
// about one axis only; with two thresholds a face-form tilt between them and
// no pantoscopic tilt would turn the order's axis by 90 degrees.
constexpr double kNoFaceFormTangent = 0.0001;

// Below this cross term (D) the tilted lens's principal meridians lie along
// and across the tangential meridian.
constexpr double kNoCrossTerm = 0.0001;

}  // namespace

double wholeAxisDegrees(double axis)
{
    double degrees = roundHalfEven(radToDeg(axis));
    if (degrees > 180.0)
        degrees -= 180.0;
    if (degrees < 1.0)
        degrees += 180.0;
    return degrees;
}

EffectiveTilt effectiveTilt(const TiltedLensPosition& lens)
{
    const double thicknessRatio = checkedDiv(lens.center, lens.rotationDistance);
    const double face = lens.wrap - checkedDiv(lens.decHor, lens.frontRadius);
    const double panto = lens.panto - checkedDiv(lens.decVer, lens.frontRadius);
    const double pupilAboveCenter = checkedDiv(lens.above - lens.ocHeight, lens.rotationDistance);
    return {
        checkFinite(face + arcSine(thicknessRatio * std::sin(face))),
        checkFinite(panto + arcSine(thicknessRatio * std::sin(panto) - pupilAboveCenter)),
    };
}

SphCyl compensateTiltUnrounded(const SphCyl& rx, double faceForm, double panto, double n)
{
    const double sinF = std::sin(faceForm);
    const double tanP = std::tan(panto);
    const bool noFaceForm = std::fabs(std::tan(faceForm)) < kNoFaceFormTangent;
    const double theta = std::atan(checkedDiv(std::sqrt(sinF * sinF + tanP * tanP), std::cos(faceForm)));
    // The tangential meridian, from the horizontal in the frontal plane: the
    // direction in which the lens normal leans.
    const double tangential = noFaceForm ? kHalfPi : std::atan(checkedDiv(tanP, sinF));

    const double sinSquaredTheta = square(std::sin(theta));
    const double sagittalFactor = 1.0 + sinSquaredTheta / (2.0 * n);
    const double tangentialFactor = checkedDiv(n + 0.5 * sinSquaredTheta, n * square(std::cos(theta)));
    const double crossFactor = checkedSqrt(sagittalFactor * tangentialFactor);

    // The order's power matrix in the frame of the tangential meridian.
    const double b = rx.axis - tangential;
    const double pt = checkedDiv(rx.sphere + rx.cylinder * square(std::sin(b)), tangentialFactor);
    const double ps = checkedDiv(rx.sphere + rx.cylinder * square(std::cos(b)), sagittalFactor);
    const double pc = checkedDiv(-rx.cylinder * std::sin(b) * std::cos(b), crossFactor);

    // Principal powers: the cylinder is the distance between them,
    // sqrt(T^2 - 4D) = sqrt((Pt - Ps)^2 + 4 Pc^2), formed in the second way
    // so that rounding can never make it the root of a negative number.
    const double cylinderMagnitude = std::hypot(pt - ps, 2.0 * pc);
    SphCyl order;
    order.cylinder = checkFinite(-cylinderMagnitude);
    order.sphere = checkFinite(0.5 * (pt + ps + cylinderMagnitude));

    // The same meridian measured on the lens itself, where the order's axis is
    // marked; it is the tangential direction when one tilt acts alone.
    const double backRotation = noFaceForm ? kHalfPi : std::atan(checkedDiv(std::sin(panto), std::tan(faceForm)));
    double axis;
    if (std::fabs(pc) < kNoCrossTerm)
        axis = (pt > ps ? kPi : kHalfPi) + backRotation;
    else
        axis = std::atan(checkedDiv(order.sphere - pt, pc)) + backRotation;
    order.axis = checkFinite(axis);
    return order;
}

CompensatedRx compensateTilt(const SphCyl& rx, double faceForm, double panto, double n)
{
    const SphCyl order = compensateTiltUnrounded(rx, faceForm, panto, n);
    return {order.sphere, order.cylinder, wholeAxisDegrees(order.axis)};
}

}  // namespace kavenda
