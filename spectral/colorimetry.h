#pragma once

#include "spectral/cie_observer.h"
#include "spectral/illuminant.h"
#include "spectral/lens_filter.h"

#include <array>

namespace kavenda {

// The light a filter passes under an illuminant, weighted by the three
// colour-matching functions on the visible grid: x-bar(k) S(k) T(k + 20) and
// likewise for y-bar and z-bar. No wavelength-step factor is applied; every
// quantity built from these is a ratio.
struct WeightedSpectra {
    std::array<double, kVisibleSampleCount> x{};
    std::array<double, kVisibleSampleCount> y{};
    std::array<double, kVisibleSampleCount> z{};
};

// CIE 1931 chromaticity coordinates, x + y + z = 1.
struct Chromaticity {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The tristimulus values: the sums of the three weighted spectra.
struct Tristimulus {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

WeightedSpectra calcWeightedSpectra(const LensFilter& filter, const Illuminant& illuminant);
Tristimulus sumWeightedSpectra(const WeightedSpectra& weighted);

// What a calculation says of a filter that passes nothing from 380 to 780 nm.
inline constexpr char kPassesNoLight[] = "the filter passes no light between 380 and 780 nm";

// x = X / (X + Y + Z) and so on. A filter that passes nothing from 380 to 780 nm has no colour: a
// CalcError (kPassesNoLight).
Chromaticity calcChromaticity(const WeightedSpectra& weighted);

// Luminous transmittance in percent: the eye-weighted light passed over that
// of the illuminant itself, 100 sum(y-bar S T) / sum(y-bar S).
double calcLuminousTransmittance(const std::array<double, kVisibleSampleCount>& weightedY,
                                 const Illuminant& illuminant);

// The eye-weighted light passed at 380 + 5 k nm as a fraction of the
// illuminant's own peak of y-bar S, so a clear filter reaches 1 where the
// daylight-adapted eye sees the illuminant brightest.
double relativeLuminous(int k, const std::array<double, kVisibleSampleCount>& weightedY,
                        const Illuminant& illuminant);

}  // namespace kavenda
