#pragma once

#include "spectral/srgb_levels.h"

#include <vector>

namespace kavenda {

// A colour for the screen, 0 ... 255 a channel.
struct Rgb8 {
    int red;
    int green;
    int blue;
};

// The colour of the transmittance chart's strip at a whole wavelength in nm:
// a hue running from violet through blue, green and yellow to red, dimmed
// towards both ends of the visible by 1 - ((lambda - 550) / 230)^2 and black
// at 320 nm and below and at 780 nm.
Rgb8 spectralColor(int wavelength);

// Whether a chromaticity lies inside the spectral locus closed by the line
// of purples, the colours that light can have.
bool insideSpectralLocus(double x, double y);

// The x where the edges of that closed locus cross the level y, in the
// order of the edges: a point (x, y) lies inside when an odd number of them
// lie beyond x (the even-odd rule). A picture tests a whole row of points
// against one such list.
std::vector<double> spectralLocusCrossings(double y);
bool insideByCrossings(const std::vector<double>& crossings, double x);

// An sRGB rendering of a chromaticity at the brightest level its hue allows:
// X = x / y, Y = 1, Z = z / y taken to linear sRGB, components below 0 (the
// colours beyond the sRGB gamut) raised to 0, the largest component scaled to
// 1, then encoded with the sRGB curve. The D65 white point comes out white
// and the colours saturate towards the locus.
Rgb8 chromaticityColor(double x, double y);
// The same colour encoded through a table of the levels, for whole pictures.
Rgb8 chromaticityColor(double x, double y, const SrgbLevels& levels);

}  // namespace kavenda
