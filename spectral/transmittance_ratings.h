#pragma once

#include "spectral/filter_results.h"
#include "spectral/illuminant.h"
#include "spectral/lens_filter.h"

#include <array>
#include <string>

namespace kavenda {

// One calculation pass over a filter, in this order: the white point; the
// ASTM yellowness index under D65 whatever the illuminant; under the chosen
// illuminant the colorimetry, luminous and blue-light transmittance; the Z87
// shade number; UVB (280-315 nm) and UVA (315-380 nm) by the chosen standard;
// the traffic-signal Q-values; the 2 % UV cut-off; the ISO 8980 category; the
// dominant wavelength and purity; the reflectance of the bare surfaces and
// the index at the mercury e line. A filter that passes nothing between 380
// and 780 nm, an Abbe value of 0, or a colour whose x equals the white
// point's raises CalcError.
FilterResults calcSpectral(const LensFilter& filter, const Illuminant& illuminant, UvStandard standard);

// Refractive index at a wavelength (nm) from nd and the Abbe value by a
// Cauchy dispersion n = A + B / lambda^2 fitted through the d line with
// nF - nC = (nd - 1) / V (hydrogen F and C lines). An Abbe value of 0 raises
// CalcError.
double indexAtWavelength(double refractiveIndex, double abbeValue, double wavelength);

// ISO 8980 filter category of a luminous transmittance in percent; each band
// is open below and closed above: (80, 100] "0", (43, 80] "1", (18, 43] "2",
// (8, 18] "3", (3, 8] "4", anything else "NA".
std::string filterCategory(double luminousTransmittance);

// The 2 % UV cut-off in nm: the straight line between the first sample
// above 0.02 and the one before it, read at 0.02. 280 nm when the first
// sample already passes 2 %, 780 nm when none below 780 nm does.
double calcUvCutoff(const std::array<double, kSampleCount>& transmittance);

}  // namespace kavenda
