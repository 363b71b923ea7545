/*
 * Turns point analyses into integer colour bands and the colours that draw them.
 * calcProgressiveMap samples the half lens x >= 0 on the grid and stores a band per point. mapBand
 * scales the chosen quantity to band units and floors it. mapBandRuns then merges equal bands
 * along each row, for drawing as boxes.
 */
#include "progressive/progressive_map.h"

#include <algorithm>
#include <cmath>

namespace kavenda {
namespace {

// Bands per unit of each quantity: 0.5 D, 0.1 um and 0.5 prism dioptre wide.
constexpr double kPowerBandsPerDioptre = 2.0;
// Ten bands per micron makes each band 0.1 um wide.
constexpr double kAberrationBandsPerMicron = 10.0;
constexpr double kPrismBandsPerPrismDioptre = 2.0;

constexpr int kDeepestBand = 8;

// Blues of bands 1 to 8; the reds of bands -1 to -8 swap red and blue.
constexpr std::array<BandColour, kDeepestBand + 1> kBlues = {{
    {255, 255, 255},
    {225, 225, 255},
    {190, 190, 255},
    {163, 163, 255},
    {115, 115, 255},
    {69, 69, 255},
    {0, 0, 235},
    {0, 0, 186},
    {0, 0, 130},
}};
constexpr BandColour kBeyondScale = {60, 0, 60};
constexpr BandColour kNoValue = {160, 160, 160};

// Scales the chosen quantity into band units; with no quantity it gives 0, which is white.
double plottedValue(const PointOptics& optics, MapQuantity quantity)
{
    switch (quantity) {
    case MapQuantity::astigmatism:
        return kPowerBandsPerDioptre * optics.cylinder;
    case MapQuantity::meanPower:
        return kPowerBandsPerDioptre * optics.meanAdd;
    case MapQuantity::highOrder:
        return kAberrationBandsPerMicron * optics.highOrder;
    case MapQuantity::prism:
        return kPrismBandsPerPrismDioptre * optics.prism;
    case MapQuantity::none:
        break;
    }
    return 0.0;
}

}  // namespace

int mapBand(const PointOptics& optics, MapQuantity quantity)
{
    // A failed point gets the no-value band only when a quantity is plotted.
    if (!optics.analysed && quantity != MapQuantity::none)
        return kNoValueBand;
    constexpr double beyond = kDeepestBand + 1;
    // For example, a cylinder of 1.3 D gives 2.6 and band 2, a mean add of -0.2 D gives -0.4 and
    // band -1, and a cylinder of 5 D gives 10, which is clamped to 9.
    return static_cast<int>(
        std::clamp(std::floor(plottedValue(optics, quantity)), -beyond, beyond));
}

BandColour bandColour(int band)
{
    if (band == kNoValueBand)
        return kNoValue;
    // Bands ±9, from the clamp in mapBand, fall here.
    if (band < -kDeepestBand || band > kDeepestBand)
        return kBeyondScale;
    if (band >= 0)
        return kBlues[band];
    const BandColour blue = kBlues[-band];
    // Band -2 takes blue (190, 190, 255) and becomes (255, 190, 190).
    return {blue.blue, blue.green, blue.red};
}

ProgressiveMap calcProgressiveMap(const ProgressiveDesign& design, double pupilRadius,
                                  MapQuantity quantity)
{
    ProgressiveMap map;
    if (quantity == MapQuantity::none)
        return map;
    const PointAnalyser analyse(design, pupilRadius);
    for (int row = -kMapHalfRows; row <= kMapHalfRows; ++row) {
        const double y = kMapSpacing * row;
        for (int column = 0; column < kMapColumns; ++column) {
            const double x = kMapSpacing * column;
            // Along a row x only grows, so once a point is off the disc every point after it is
            // too; those squares stay 0.
            if (!insideLens(x, y))
                break;
            map.bands[(row + kMapHalfRows) * kMapColumns + column] =
                mapBand(analyse(x, y), quantity);
        }
    }
    return map;
}

std::vector<BandRun> mapBandRuns(const ProgressiveMap& map)
{
    std::vector<BandRun> runs;
    for (int row = -kMapHalfRows; row <= kMapHalfRows; ++row) {
        int column = 0;
        while (column < kMapColumns) {
            const int band = map.band(column, row);
            int last = column;
            // Stretches the run while the next square on the row has the same band.
            while (last + 1 < kMapColumns && map.band(last + 1, row) == band)
                ++last;
            // Band 0 squares, off-lens squares included, are left out, since the plot is already
            // white.
            if (band != 0)
                runs.push_back({kMapSpacing * row, kMapSpacing * column, kMapSpacing * last, band});
            column = last + 1;
        }
    }
    return runs;
}

}  // namespace kavenda
