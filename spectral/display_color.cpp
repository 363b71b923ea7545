/*
 * Turns wavelengths and chromaticities into 8-bit display colours and tests chromaticities against
 * the spectral locus. The inside test uses the x positions where the closed locus crosses a
 * horizontal line, so a row scanner can compute spectralLocusCrossings once and pass it to
 * insideByCrossings for every pixel.
 */
#include "spectral/display_color.h"

#include "common/rounding.h"
#include "spectral/cie_observer.h"
#include "spectral/srgb_levels.h"

#include <algorithm>
#include <array>

namespace kavenda {
namespace {

// The dimming of the strip towards the ends of the visible.
constexpr double kStripCentre = 550.0;     // nm
constexpr double kStripHalfWidth = 230.0;  // nm
constexpr int kStripDarkBelow = 320;       // nm, black at and below
constexpr int kStripDarkFrom = 780;        // nm, black at and above
constexpr double kFullScale = 255.0;

// XYZ to linear sRGB (IEC 61966-2-1), D65 white.
constexpr std::array<std::array<double, 3>, 3> kXyzToLinearSrgb = {{
    {3.2406, -1.5372, -0.4986},
    {-0.9689, 1.8758, 0.0415},
    {0.0557, -0.2040, 1.0570},
}};

int channel(double value)
{
    return static_cast<int>(roundHalfEven(value));
}

// The colour of a chromaticity with each linear component, scaled so that
// the largest is 1, encoded by level(component).
template <class Level>
Rgb8 brightestColor(double x, double y, const Level& level)
{
    const std::array<double, 3> xyz = {x / y, 1.0, (1.0 - x - y) / y};
    std::array<double, 3> rgb{};
    for (int c = 0; c < 3; ++c) {
        double linear = 0.0;
        for (int j = 0; j < 3; ++j)
            linear += kXyzToLinearSrgb[c][j] * xyz[j];
        rgb[c] = std::max(linear, 0.0);
    }
    const double brightest = std::max({rgb[0], rgb[1], rgb[2]});
    if (brightest <= 0.0)
        return {0, 0, 0};
    // At x = y = 1/3, linear RGB is (1.2048, 0.9484, 0.9087), so level receives 1, about 0.787 and
    // about 0.754.
    return {level(rgb[0] / brightest), level(rgb[1] / brightest), level(rgb[2] / brightest)};
}

}  // namespace

Rgb8 spectralColor(int lambda)
{
    double r = 1.0;
    double g = 0.0;
    double b = 0.0;
    if (lambda < 380) {
        b = 1.0;
    } else if (lambda < 440) {
        r = (439.0 - lambda) / 59.0;
        b = 1.0;
    } else if (lambda < 490) {
        r = 0.0;
        g = (lambda - 440.0) / 49.0;
        b = 1.0;
    } else if (lambda < 510) {
        r = 0.0;
        g = 1.0;
        b = (509.0 - lambda) / 19.0;
    } else if (lambda < 580) {
        r = (lambda - 510.0) / 69.0;
        g = 1.0;
    } else if (lambda < 645) {
        g = (644.0 - lambda) / 64.0;
    }
    double brightness = 0.0;  // 0 ... 255
    if (lambda > kStripDarkBelow && lambda < kStripDarkFrom) {
        const double offset = (lambda - kStripCentre) / kStripHalfWidth;
        // Brightness is a parabola peaking at 255 at 550 nm; at 500 nm the offset is -50/230,
        // giving about 242.95, so the colour there is (0, 243, 115).
        brightness = kFullScale * (1.0 - offset * offset);
    }
    return {channel(r * brightness), channel(g * brightness), channel(b * brightness)};
}

bool insideSpectralLocus(double x, double y)
{
    return insideByCrossings(spectralLocusCrossings(y), x);
}

bool insideByCrossings(const std::vector<double>& crossings, double x)
{
    // Each crossing right of x flips the state, so an odd count means inside: with crossings 0.2
    // and 0.6, x = 0.4 is left only of 0.6 and so is inside.
    bool inside = false;
    for (double crossingX : crossings)
        if (x < crossingX)
            inside = !inside;
    return inside;
}

std::vector<double> spectralLocusCrossings(double y)
{
    std::vector<double> crossings;
    // Starting from the 780 nm point makes the first edge run back to 380 nm, closing the outline
    // along the line of purples.
    ChromaticityPoint previous = spectralLocus(kVisibleSampleCount - 1);
    for (int k = 0; k < kVisibleSampleCount; ++k) {
        const ChromaticityPoint point = spectralLocus(k);
        // The half-open test counts a vertex lying exactly at y once, and only edges whose ends
        // differ in y are used, so the division never meets zero.
        if ((point.y > y) != (previous.y > y))
            crossings.push_back(point.x + (y - point.y) * (previous.x - point.x) / (previous.y - point.y));
        previous = point;
    }
    return crossings;
}

Rgb8 chromaticityColor(double x, double y)
{
    return brightestColor(x, y, srgbLevel);
}

Rgb8 chromaticityColor(double x, double y, const SrgbLevels& levels)
{
    return brightestColor(x, y, [&levels](double linear) { return levels.level(linear); });
}

}  // namespace kavenda
