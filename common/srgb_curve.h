#pragma once

namespace kavenda {

// The sRGB transfer curve (IEC 61966-2-1) between a linear light component
// and its encoded value, both 0 ... 1: a straight segment near black, a
// power of 1/2.4 above it.
double srgbEncoded(double linear);
double srgbLinear(double encoded);

}  // namespace kavenda
