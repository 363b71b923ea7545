#pragma once

#include <QImage>

namespace kavenda {

// The CIE 1931 chromaticity gamut behind the chromaticity chart: 497 x 457
// pixels of 24-bit colour spanning x from -0.1 (left edge) to 1.0 (right
// edge) and y from 0.95 (top edge) to -0.1 (bottom edge). Inside the spectral
// locus and the line of purples each pixel shows its chromaticity at full
// brightness, white at the D65 point and saturating towards the locus;
// outside it is white. Rendered once, on first use.
const QImage& chromaticityPicture();

}  // namespace kavenda
