#pragma once

#include "spectral/wavelength_grid.h"

#include <array>

namespace kavenda {

// Solar UV weighting W(lambda) at 280, 285, ..., 380 nm (sample i = 0 ... 20):
// solar UV at sea level times the relative spectral effectiveness for the
// eye, as the ISO sunglass standards weight UVB and UVA.
inline constexpr int kUvSampleCount = 21;
extern const std::array<double, kUvSampleCount> uvSolarWeights;

// The blue-light hazard function B(lambda) of ICNIRP and ACGIH at 380, 385,
// ..., 780 nm: photochemical retinal damage, peaking at 435 to 440 nm and 0
// from 705 nm on.
extern const std::array<double, kVisibleSampleCount> blueHazardWeights;

// Relative luminous spectra at 380, 390, ..., 780 nm (41 rows) of the four
// traffic signal lights and of daylight (D65 weighted by y-bar), each column
// summing to 100. They rate how much a tint dims each signal against how much
// it dims daylight.
struct SignalWeightRow {
    double red;
    double yellow;
    double green;
    double blue;
    double daylight;
};
inline constexpr int kSignalSampleCount = 41;
extern const std::array<SignalWeightRow, kSignalSampleCount> signalWeights;

}  // namespace kavenda
