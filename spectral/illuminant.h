#pragma once

#include "spectral/cie_observer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavenda {

// A CIE standard illuminant: its relative spectral power on the visible grid,
// scaled so that S(560 nm) = 100, with its tabulated white point.
struct Illuminant {
    std::string_view name;
    std::string_view code;               // CIE code shown on labels, "D65"
    std::int16_t colorTemperature;       // correlated colour temperature, K
    double whiteX;                       // chromaticity of the illuminant itself,
    double whiteY;                       //   as tabulated (5 decimals)
    double peakLuminous;                 // largest y-bar(lambda) S(lambda) on the grid
    double labelDx;                      // offset of the code label from the
    double labelDy;                      //   marker on the chromaticity chart
    std::array<double, kVisibleSampleCount> spd;  // S at 380, 385, ..., 780 nm
};

// D65, A, D50, F2, E, D75, D55, C in this order. The options dialog offers
// the first five.
inline constexpr int kIlluminantCount = 8;
inline constexpr int kOfferedIlluminantCount = 5;
extern const std::array<Illuminant, kIlluminantCount> illuminantTable;

// "D65 - Noon Daylight, 6504°K" (UTF-8).
std::string illuminantDisplayText(const Illuminant& illuminant);

// The offered illuminant whose white point lies nearest to a point of the
// chromaticity chart, counting only distances below 0.05; of equal distances
// the earlier row. Nothing when no white point is that near.
std::optional<int> pickIlluminant(double x, double y);

}  // namespace kavenda
