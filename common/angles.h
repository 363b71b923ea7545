/*
 * Converts between degrees and radians by scaling with kPi over 180.
 */
#pragma once

#include "common/maths.h"

namespace kavenda {

constexpr double degToRad(double degrees) { return degrees * kPi / 180.0; }
constexpr double radToDeg(double radians) { return radians * 180.0 / kPi; }

}  // namespace kavenda
