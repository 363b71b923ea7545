#pragma once

#include "spectral/wavelength_grid.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kavenda {

// One lens material or tint: its material constants and its spectral
// transmittance from 280 to 780 nm in 5 nm steps, each a fraction 0 ... 1
// (1 = 100 %). A photochromic lens is stored as two neighbouring entries,
// faded and activated, each pointing at the other through companionOffset.
struct LensFilter {
    std::string name;
    // List position of the companion counted from this entry (+1 the next
    // entry, -1 the previous one); 0 for none.
    std::int16_t companionOffset = 0;
    double refractiveIndex = 0.0;  // nd at the helium d line, 587.56 nm
    double abbeValue = 0.0;        // vd
    double density = 0.0;          // g/cm3
    std::array<double, kSampleCount> transmittance{};  // at 280, 285, ..., 780 nm
};

// Whether a transmittance lies in 0 ... 1, as every filter's must.
inline bool isFraction(double transmittance)
{
    return transmittance >= 0.0 && transmittance <= 1.0;
}

// The window's filters in list order; entries are only ever appended.
using FilterList = std::vector<LensFilter>;
inline constexpr std::size_t kFilterListCapacity = 150;

// The built-in polycarbonate lens analysed when the data file yields no filter.
LensFilter temporaryLens();

}  // namespace kavenda
