#include "geometrical/element_image.h"

#include "common/calc_error.h"

#include <cmath>

namespace kavenda {
namespace {

// Below these a distance or vergence is treated as zero and its reciprocal
// capped at 1000 (1 mm or 1 km).
constexpr double kNearPrincipalPlane = 0.001;    // m
constexpr double kNearZeroVergence = 0.001;      // D
constexpr double kCappedReciprocal = 1000.0;
// An object this close to P is taken to be at P, imaged at P' unmagnified.
constexpr double kUnitMagnificationReach = 0.005;  // m

}  // namespace

ElementImage calcImage(const OpticalElement& element, double objectPosition, double objectHeight)
{
    ElementImage image;
    image.objectPosition = objectPosition;
    image.objectHeight = objectHeight;
    const double n1 = element.indexBefore;
    const double n2 = element.indexAfter;
    try {
        const double objectDistance = checkFinite(objectPosition - element.firstPrincipalPoint);
        const double objectVergence = std::fabs(objectDistance) < kNearPrincipalPlane
                                          ? kCappedReciprocal * n1
                                          : checkedDiv(n1, objectDistance);
        const double imageVergence = checkFinite(objectVergence + element.equivalentPower);
        const double imageDistance = std::fabs(imageVergence) < kNearZeroVergence
                                         ? kCappedReciprocal * n2
                                         : checkedDiv(n2, imageVergence);
        const double magnification = std::fabs(objectDistance) < kUnitMagnificationReach
                                         ? 1.0
                                         : checkedDiv(n1 * imageDistance, n2 * objectDistance);
        image.objectDistance = objectDistance;
        image.objectVergence = objectVergence;
        image.imageVergence = imageVergence;
        image.imageDistance = imageDistance;
        image.magnification = magnification;
        image.imageHeight = checkFinite(magnification * objectHeight);
    } catch (const CalcError&) {
        return ElementImage{objectPosition, objectHeight};
    }
    return image;
}

}  // namespace kavenda
