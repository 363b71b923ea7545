#pragma once

#include "progressive/progressive_design.h"
#include "progressive/progressive_map.h"

#include <vector>

namespace kavenda {

// A vector drawn over a map, centred on a lens point (x, y) and reaching
// (dx, dy) to either side, all in mm. Astigmatism vectors lie along the
// axis, one millimetre per dioptre on each side; prism vectors are
// (prismX, prismY), one millimetre per prism dioptre.
struct MapVector {
    double x, y;
    double dx, dy;
};

// Vectors on the 5 mm grid over the half lens x >= 0 (x = 0 to 25,
// y = -25 to 25), for the astigmatism and prism maps only. Points of 15 D
// or 15 prism dioptres and more get none: such a vector would cross most of
// the lens.
std::vector<MapVector> calcMapVectors(const ProgressiveDesign& design, double pupilRadius,
                                      MapQuantity quantity);

}  // namespace kavenda
