/*
 * Converts spherocylinders between sphere, cylinder and axis and their dioptric power matrices,
 * and refits a refraction to a new vertex distance meridian by meridian, giving minus-cylinder
 * form with near-horizontal axes set to 0.
 */
#include "prescription/spherocylinder.h"

#include "common/angles.h"
#include "common/calc_error.h"

#include <cmath>

namespace kavenda {
namespace {

// Axes closer than this to 0 or to pi (radians, about 0.05 and 0.5 degrees)
// are taken as horizontal.
constexpr double kHorizontalBelow = 0.00086;
constexpr double kHorizontalAbove = 3.13286;

}  // namespace

double vertexPower(double power, double vertexChange)
{
    // Example: +5 D moved 10 mm further from the eye gives 5 / (1 + 0.001 * 10 * 5) = 5 / 1.05 =
    // 4.76 D.
    return checkedDiv(power, 1.0 + 0.001 * vertexChange * power);
}

SphCyl vertexCompensate(double sphere, double cylinder, double axisDegrees, double vertexChange)
{
    SphCyl rx;
    rx.sphere = vertexPower(sphere, vertexChange);
    const double otherMeridian = vertexPower(sphere + cylinder, vertexChange);
    rx.cylinder = otherMeridian - rx.sphere;
    rx.axis = degToRad(axisDegrees);
    // A cylinder that refitting made positive is transposed: the other meridian becomes the sphere
    // and the axis turns a quarter turn, the sign chosen so it stays in 0 to pi.
    if (rx.cylinder > 0.0) {
        rx.sphere = otherMeridian;
        rx.cylinder = -rx.cylinder;
        rx.axis += rx.axis < kHalfPi ? kHalfPi : -kHalfPi;
    }
    // An entered 180 degrees becomes pi, above kHorizontalAbove, so it too is set to 0.
    if (rx.axis < kHorizontalBelow || rx.axis > kHorizontalAbove)
        rx.axis = 0.0;
    return rx;
}

PowerMatrix powerMatrix(const SphCyl& rx)
{
    const double s = std::sin(rx.axis);
    const double c = std::cos(rx.axis);
    return {rx.sphere + rx.cylinder * s * s, rx.sphere + rx.cylinder * c * c, -rx.cylinder * s * c};
}

SphCyl sphCylOf(const PowerMatrix& powers)
{
    // The hypot is never negative, so the cylinder is never positive. Example: xx 2, yy 1, xy 0
    // gives magnitude 1, axis 0, sphere 2, cylinder -1.
    const double cylinderMagnitude = std::hypot(powers.xx - powers.yy, 2.0 * powers.xy);
    double axis = 0.5 * std::atan2(2.0 * powers.xy, powers.xx - powers.yy);
    if (axis < 0.0)
        axis += kPi;
    return {0.5 * (powers.xx + powers.yy + cylinderMagnitude), -cylinderMagnitude, axis};
}

}  // namespace kavenda
