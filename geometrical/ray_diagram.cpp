#include "geometrical/ray_diagram.h"

#include <cmath>

namespace kavenda {
namespace {

// An arrow this close to its focal plane has no focal ray (m).
constexpr double kFocalPlaneReach = 0.01;
// Weaker than this the focal points are too far off to extend rays to (D).
constexpr double kExtensionPowerFloor = 0.001;

double sign(double x)
{
    return static_cast<double>((x > 0.0) - (x < 0.0));
}

bool strictlyBetween(double x, double a, double b)
{
    return (a < x && x < b) || (b < x && x < a);
}

// The construction on one side of the element. The arrow of height
// `height` stands at `distance` from its principal plane at `plane`; its
// conjugate has height `conjugateHeight`. The nodal ray runs through
// `nodalPoint`, the focal ray through the focal point at `focalLength`
// from the plane.
ConjugateConstruction constructSide(double plane, double distance, double height,
                                    double conjugateHeight, double nodalPoint, double focalLength,
                                    double power, bool isVirtual)
{
    ConjugateConstruction side;
    side.position = plane + distance;
    side.distance = distance;
    side.height = height;
    side.isVirtual = isVirtual;

    const double x = side.position;
    side.rays.push_back({x, height, nodalPoint, 0.0});
    side.rays.push_back({x, height, plane, height});
    if (std::fabs(distance - focalLength) > kFocalPlaneReach)
        side.rays.push_back({x, height, plane, conjugateHeight});

    if (strictlyBetween(distance, 0.0, focalLength) && std::fabs(power) > kExtensionPowerFloor)
        side.focalExtensions.push_back({plane + focalLength, 0.0, x, height});

    if (isVirtual) {
        // Each ray continued through its point on the plane (or the nodal
        // point) by the same run on the far side.
        const double mirrored = plane - distance;
        side.realRays.push_back({2.0 * nodalPoint - x, -height, nodalPoint, 0.0});
        side.realRays.push_back({mirrored, height, plane, height});
        side.realRays.push_back({mirrored, 2.0 * conjugateHeight - height, plane, conjugateHeight});
    }
    return side;
}

}  // namespace

RayDiagram constructRayDiagram(const OpticalElement& element, const ElementImage& image)
{
    const double l = image.objectDistance;
    const double lPrime = image.imageDistance;
    const double h = image.objectHeight;
    const double hPrime = image.imageHeight;
    const double fe = element.equivalentPower;
    return {
        constructSide(element.firstPrincipalPoint, l, h, hPrime, element.firstNodalPoint,
                      element.firstFocalLength, fe, l * sign(element.indexBefore) > 0.0),
        constructSide(element.secondPrincipalPoint, lPrime, hPrime, h, element.secondNodalPoint,
                      element.secondFocalLength, fe, lPrime * sign(element.indexAfter) < 0.0),
    };
}

}  // namespace kavenda
