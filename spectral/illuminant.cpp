/*
 * Builds an illuminant's label text and finds which offered illuminant a click on the chromaticity
 * chart lands on, searching only the first kOfferedIlluminantCount rows of illuminantTable.
 */
#include "spectral/illuminant.h"

#include <cmath>

namespace kavenda {
namespace {

// How near a click must come to an illuminant's marker to pick it.
constexpr double kPickDistance = 0.05;

}  // namespace

std::string illuminantDisplayText(const Illuminant& illuminant)
{
    return std::string(illuminant.code) + " - " + std::string(illuminant.name) + ", "
           + std::to_string(illuminant.colorTemperature) + "\u00b0K";
}

std::optional<int> pickIlluminant(double x, double y)
{
    std::optional<int> nearest;
    // Starting at the pick distance means a row is kept only when it is strictly nearer than 0.05,
    // and the strict test keeps the earlier row on a tie.
    double nearestDistance = kPickDistance;
    for (int row = 0; row < kOfferedIlluminantCount; ++row) {
        const Illuminant& illuminant = illuminantTable[row];
        const double distance = std::hypot(x - illuminant.whiteX, y - illuminant.whiteY);
        if (distance < nearestDistance) {
            nearest = row;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace kavenda
