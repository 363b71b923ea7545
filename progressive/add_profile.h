#pragma once

#include "progressive/progressive_design.h"

#include <array>

namespace kavenda {

// Mean add power along the vertical centre line x = 0, every millimetre
// from y = -20 to 20 mm, the part of the lens between the reference points
// of every corridor length.
inline constexpr int kProfileBottom = -20;  // mm
inline constexpr int kProfileTop = 20;      // mm

struct AddProfile {
    std::array<double, kProfileTop - kProfileBottom + 1> meanAdd{};  // D, from the bottom up

    double at(int y) const { return meanAdd[y - kProfileBottom]; }
};

AddProfile calcAddProfile(const ProgressiveDesign& design);

}  // namespace kavenda
