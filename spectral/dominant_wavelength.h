#pragma once

namespace kavenda {

// Where the line from the white point through a sample's chromaticity meets
// the boundary of the chromaticity diagram, and how far out the sample lies.
struct DominantWavelength {
    double wavelength = 0.0;  // nm; 0 when the line meets the line of purples
    double locusX = 0.0;      // the crossing with the boundary
    double locusY = 0.0;
    double purity = 0.0;      // excitation purity, percent
};

// Dominant wavelength and excitation purity of the chromaticity (x, y) seen
// against the white point (whiteX, whiteY).
//
// The boundary is the spectral locus closed into a polygon of 81 segments:
// segment b joins the spectral colours of 380 + 5 b and 385 + 5 b nm for
// b = 0 ... 79, and segment 80, the line of purples, joins 780 nm back to
// 380 nm. The segments are searched in this order for the first one that the
// line from the white point through the sample crosses on the sample's side;
// a segment whose slope is within 0.001 of that line's counts as parallel and
// is passed over. On segment b the wavelength is interpolated,
// 380 + 5 b + 5 r / d, r being the crossing's distance from the segment's
// start and d the segment's length. The purity is
// 100 |sample - white| / |crossing - white|, on the line of purples too.
//
// From 700 nm on the tabulated spectral colours all lie on x + y = 1 and
// wander back and forth along it within the rounding of the table, so the
// same crossing can lie on several of those segments: a crossing found on a
// segment that starts at 700 nm or beyond reports 700 nm.
//
// A sample whose x equals the white point's leaves the line's slope
// undefined: a CalcError (division by zero).
DominantWavelength calcDominantWavelength(double x, double y, double whiteX, double whiteY);

}  // namespace kavenda
