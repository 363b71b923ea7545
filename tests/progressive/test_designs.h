#pragma once

#include "progressive/progressive_design.h"

#include <cstdint>

namespace kavenda {

// A design of the given surface with the window's start values unless given.
inline ProgressiveDesign design(SurfaceType type, double add = 2.0, double corridor = 15.0,
                                int hardness = 3, double index = 1.499)
{
    ProgressiveDesign d;
    d.surfaceType = type;
    d.addPower = add;
    d.corridorLength = corridor;
    d.hardness = static_cast<std::int16_t>(hardness);
    d.refractiveIndex = index;
    return d;
}

}  // namespace kavenda
