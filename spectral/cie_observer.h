#pragma once

#include "spectral/wavelength_grid.h"

#include <array>

namespace kavenda {

// One row of the CIE 1931 standard colorimetric observer (2 degree field):
// the colour-matching functions at one wavelength, y-bar being the eye's
// photopic sensitivity V(lambda) with y-bar(555 nm) = 1.
struct ObserverRow {
    double xBar;
    double yBar;
    double zBar;
};

// The CIE tabulation at 380, 385, ..., 780 nm (row k at 380 + 5 k nm).
extern const std::array<ObserverRow, kVisibleSampleCount> observerTable;

// A point of the CIE 1931 chromaticity diagram.
struct ChromaticityPoint {
    double x;
    double y;
};

// The chromaticity of the spectral colour at 380 + 5 k nm: x = x-bar / (x-bar
// + y-bar + z-bar), y = y-bar / (...). Point 0 (380 nm) lies at about
// (0.1741, 0.0050), point 80 (780 nm) at about (0.7368, 0.2632).
ChromaticityPoint spectralLocus(int k);

}  // namespace kavenda
