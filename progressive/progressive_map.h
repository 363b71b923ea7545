#pragma once

#include "progressive/point_optics.h"
#include "progressive/progressive_design.h"

#include <array>
#include <vector>

namespace kavenda {

// The quantity a colour map shows, in bands 0.5 D (astigmatism, mean power),
// 0.1 um (Zernike high order) or 0.5 prism dioptre (prism) wide.
enum class MapQuantity { none, astigmatism, meanPower, highOrder, prism };

// The band of a point on the lens whose analysis failed: it has no value.
inline constexpr int kNoValueBand = 100;

// Colour band of a point: the largest whole number not above the plotted
// value (2 cylinder, 2 meanAdd, 10 highOrder or 2 prism; 0 with no quantity).
// Bands beyond the colour scale are folded to -9 or 9; a point not analysed
// is in kNoValueBand.
int mapBand(const PointOptics& optics, MapQuantity quantity);

struct BandColour {
    int red, green, blue;
};

// Colour of a band: white for 0, ever deeper blues for 1 to 8, the same
// reds for -1 to -8 (only a negative mean add gives them), dark purple beyond,
// and a mid grey, which no value has, for points without a value.
BandColour bandColour(int band);

// The map samples the half lens x >= 0 on a 0.5 mm grid: columns i = 0 to 50
// (x = 0.5 i) and rows j = -50 to 50 (y = 0.5 j). Both designs are even in x,
// so the other half is the mirror image.
inline constexpr double kMapSpacing = 0.5;  // mm
inline constexpr int kMapColumns = 51;
inline constexpr int kMapHalfRows = 50;
inline constexpr int kMapRows = 2 * kMapHalfRows + 1;

struct ProgressiveMap {
    // Band of each grid point, row by row from the bottom; 0 outside the lens.
    std::array<int, kMapRows * kMapColumns> bands{};

    int band(int column, int row) const
    {
        return bands[(row + kMapHalfRows) * kMapColumns + column];
    }
};

// Analyses every grid point on the lens for the quantity (none when there is
// no quantity to show).
ProgressiveMap calcProgressiveMap(const ProgressiveDesign& design, double pupilRadius,
                                  MapQuantity quantity);

// A stretch of neighbouring grid squares on one row, all of one band other
// than 0, centred from x = xFirst to x = xLast (mm) on x >= 0. Each grid
// square is 0.5 mm wide, centred on its grid point.
struct BandRun {
    double y;
    double xFirst;
    double xLast;
    int band;
};

// The map as runs of equal colour, leaving out band 0 (white) squares.
std::vector<BandRun> mapBandRuns(const ProgressiveMap& map);

}  // namespace kavenda
