#pragma once

#include "tscherning/tscherning_params.h"

namespace kavenda {

// The ends of Tscherning's ellipse: the range of lens powers (D) for which
// the design has real front curves, to a quarter dioptre.
struct PowerLimits {
    double minimumPower = 0.0;  // D, a quarter-dioptre multiple in -40.00 ... 0
    double maximumPower = 0.0;  // D, a quarter-dioptre multiple in 0 ... +15.00
};

// Searches quarter-dioptre powers from the outside in: upwards from -40.00 D
// for the first power with real solutions, and downwards from +15.00 D. An
// ellipse reaching beyond either bound is cut there; a search that meets 0
// without a solution stops at 0.00. The true end lies between the limit found
// and the next quarter dioptre outwards. Throws CalcError when a discriminant
// cannot be formed (parameters no window offers), so the caller can report it.
PowerLimits findPowerLimits(const TscherningParams& params);

}  // namespace kavenda
