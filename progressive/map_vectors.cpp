/*
 * Lays astigmatism or prism vectors over a map on a 5 mm grid of the half lens x >= 0. Each grid
 * point on the lens is analysed once, and vectorAt turns its optics into a vector for the chosen
 * quantity or none.
 */
#include "progressive/map_vectors.h"

#include "progressive/point_optics.h"

#include <cmath>
#include <optional>

namespace kavenda {
namespace {

constexpr int kVectorSpacing = 5;  // mm
constexpr int kVectorReach = 25;   // mm
// In D or prism dioptres; a vector this long would cross most of the lens.
constexpr double kLongestVector = 15.0;

std::optional<MapVector> vectorAt(const PointOptics& optics, MapQuantity quantity, double x,
                                  double y)
{
    // The astigmatism vector points along the axis with the cylinder as its length.
    if (quantity == MapQuantity::astigmatism && optics.cylinder < kLongestVector)
        return MapVector{x, y, optics.cylinder * std::cos(optics.axis),
                         optics.cylinder * std::sin(optics.axis)};
    if (quantity == MapQuantity::prism && optics.prism < kLongestVector)
        return MapVector{x, y, optics.prismX, optics.prismY};
    return std::nullopt;
}

}  // namespace

std::vector<MapVector> calcMapVectors(const ProgressiveDesign& design, double pupilRadius,
                                      MapQuantity quantity)
{
    std::vector<MapVector> vectors;
    // Other map quantities get no vectors.
    if (quantity != MapQuantity::astigmatism && quantity != MapQuantity::prism)
        return vectors;
    const PointAnalyser analyse(design, pupilRadius);
    for (int x = 0; x <= kVectorReach; x += kVectorSpacing) {
        for (int y = -kVectorReach; y <= kVectorReach; y += kVectorSpacing) {
            // Grid corners such as (25, 5) fall outside the 25 mm disc and are skipped.
            if (!insideLens(x, y))
                continue;
            if (auto vector = vectorAt(analyse(x, y), quantity, x, y))
                vectors.push_back(*vector);
        }
    }
    return vectors;
}

}  // namespace kavenda
