#pragma once

#include "spectral/cie_observer.h"

#include <array>

namespace kavenda {

// Chromaticities of black-body radiators from very high colour temperatures
// down to about 1000 K, joined in this order on the chromaticity chart.
inline constexpr std::array<ChromaticityPoint, 13> planckianLocus = {{
    {0.2487, 0.2438},
    {0.258, 0.2574},
    {0.2824, 0.2898},
    {0.297, 0.3071},
    {0.3242, 0.3355},
    {0.3827, 0.382},
    {0.4388, 0.4095},
    {0.4782, 0.4186},
    {0.4965, 0.4198},
    {0.5062, 0.4196},
    {0.5267, 0.4173},
    {0.5841, 0.3962},
    {0.6499, 0.3474},
}};

}  // namespace kavenda
