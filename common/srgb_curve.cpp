/*
 * Converts one sRGB component between linear light and its encoded value. Each direction uses the
 * straight segment below its knee and the power curve above it.
 */
#include "common/srgb_curve.h"

#include <cmath>

namespace kavenda {
namespace {

constexpr double kLinearKnee = 0.0031308;  // the straight segment ends here
constexpr double kEncodedKnee = 0.04045;   // ... at this encoded value
constexpr double kSlope = 12.92;
constexpr double kScale = 1.055;
constexpr double kOffset = 0.055;
constexpr double kGamma = 2.4;

}  // namespace

double srgbEncoded(double linear)
{
    // At the knee, 12.92 × 0.0031308 ≈ 0.04045, which is where the inverse switches too, so the
    // two halves meet.
    if (linear <= kLinearKnee)
        return kSlope * linear;
    return kScale * std::pow(linear, 1.0 / kGamma) - kOffset;
}

double srgbLinear(double encoded)
{
    if (encoded <= kEncodedKnee)
        return encoded / kSlope;
    // The inverse of the power branch: adding the offset and dividing by the scale undo the
    // encoding before raising to 2.4.
    return std::pow((encoded + kOffset) / kScale, kGamma);
}

}  // namespace kavenda
