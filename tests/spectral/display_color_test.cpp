/*
 * Checks three colour functions against hand-worked tables: spectralColor maps a wavelength in nm
 * to an 8-bit strip colour, insideSpectralLocus tells whether a CIE xy point lies within the
 * spectral locus, and chromaticityColor renders an xy point as an 8-bit display colour. Each test
 * runs a table of rows through one function and traces the row, so a failure names the input that
 * caused it.
 */
#include "spectral/display_color.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kavenda {
namespace {

// Strip colours by hand: f = 255 (1 - ((lambda - 550) / 230)^2) inside
// 320 ... 780 nm, times the band's red, green and blue fractions, rounded.
TEST(SpectralColor, FollowsTheHueBandsAndTheDimming)
{
    struct Row {
        int lambda;
        Rgb8 color;
    };
    // Worked row: at 409 nm, (409 - 550) / 230 = -0.613, whose square is 0.376, so f = 255 × 0.624
    // = 159.17. Red is 0.508 × 159.17, which rounds to 81, and blue takes the full 159. At 320 and
    // 780 nm the ratio is exactly ±1, so f is 0 and the colour is black.
    const Row rows[] = {
        {290, {0, 0, 0}},      // below 320 nm: black
        {320, {0, 0, 0}},
        {321, {2, 0, 2}},      // f = 2.21, violet
        {409, {81, 0, 159}},   // f = 159.17, red (439 - 409) / 59 = 0.508
        {465, {0, 112, 220}},  // f = 220.17, green 25 / 49
        {500, {0, 243, 115}},  // f = 242.95, blue 9 / 19
        {550, {148, 255, 0}},  // f = 255, red 40 / 69
        {600, {243, 167, 0}},  // f = 242.95, green 44 / 64
        {700, {147, 0, 0}},    // f = 146.54
        {779, {2, 0, 0}},      // f = 2.21
        {780, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        // Tags every failed channel check with its wavelength, because the three checks below
        // carry no message of their own.
        SCOPED_TRACE(std::to_string(row.lambda) + " nm");
        const Rgb8 color = spectralColor(row.lambda);
        EXPECT_EQ(color.red, row.color.red);
        EXPECT_EQ(color.green, row.color.green);
        EXPECT_EQ(color.blue, row.color.blue);
    }
}

TEST(InsideSpectralLocus, SeparatesRealColoursFromTheRest)
{
    struct Row {
        const char* name;
        double x, y;
        bool inside;
    };
    // The rows sit in pairs or singles on either side of a boundary. The point at x = 0.5 with y =
    // 0.17 and the point with y = 0.15 straddle the line of purples. The point at 0.074, 0.85 lies
    // just past the 520 nm tip.
    const Row rows[] = {
        {"D65 white point", 0.3127, 0.3290, true},
        {"green, below the tip at 520 nm", 0.1, 0.8, true},
        {"left of the locus at 500 nm", 0.0, 0.5, false},
        {"above the tip", 0.074, 0.85, false},
        {"just above the line of purples", 0.5, 0.17, true},
        {"just below the line of purples", 0.5, 0.15, false},
        {"beyond the red end", 0.8, 0.2, false},
        {"the origin", 0.0, 0.0, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(insideSpectralLocus(row.x, row.y), row.inside) << row.name;
}

// The sRGB primaries and white point render as the pure display colours.
TEST(ChromaticityColor, RendersTheSrgbPrimariesPure)
{
    struct Row {
        const char* name;
        double x, y;
        Rgb8 color;
    };
    const Row rows[] = {
        {"D65 white", 0.3127, 0.3290, {255, 255, 255}},
        {"red primary", 0.64, 0.33, {255, 0, 0}},
        {"green primary", 0.30, 0.60, {0, 255, 0}},
        {"blue primary", 0.15, 0.06, {0, 0, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Rgb8 color = chromaticityColor(row.x, row.y);
        // Each channel may differ by up to 2 from the pure value, so rounding in the conversion
        // does not fail the test.
        EXPECT_LE(std::abs(color.red - row.color.red), 2);
        EXPECT_LE(std::abs(color.green - row.color.green), 2);
        EXPECT_LE(std::abs(color.blue - row.color.blue), 2);
    }
}

}  // namespace
}  // namespace kavenda
