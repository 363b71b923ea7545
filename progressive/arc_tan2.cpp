/*
 * Builds a quadrant-correct arctangent from std::atan, with a dead zone for near-zero components.
 */
#include "progressive/arc_tan2.h"

#include "common/angles.h"

#include <cmath>

namespace kavenda {
namespace {
constexpr double kDeadZone = 0.00001;
}  // namespace

double calcArcTan2(double a, double b)
{
    if (std::fabs(b) < kDeadZone) {
        if (std::fabs(a) < kDeadZone)
            return 0.0;
        return a > 0.0 ? 0.5 * kPi : -0.5 * kPi;
    }
    double angle = std::atan(a / b);
    if (b < 0.0)
        angle += a >= 0.0 ? kPi : -kPi;
    return angle;
}

}  // namespace kavenda
