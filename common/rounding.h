#pragma once

#include <cmath>

namespace kavenda {

// Nearest whole number with exact halves going to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), the rule for slider positions, axes and
// reading levels. std::round would send halves away from zero instead.
inline double roundHalfEven(double x) { return std::nearbyint(x); }

}  // namespace kavenda
