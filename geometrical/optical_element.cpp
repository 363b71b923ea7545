#include "geometrical/optical_element.h"

#include "common/calc_error.h"

#include <cmath>

namespace kavenda {
namespace {

// Smallest equivalent power kept, so that focal lengths stay finite (D).
constexpr double kPowerFloor = 0.0001;
// Smallest lens surface power kept, so that the radius stays finite (D).
constexpr double kSurfacePowerFloor = 0.01;
constexpr double kMetresPerMillimetre = 0.001;

// The equivalent power, raised to the floor (with the sign given) at zero.
double flooredPower(double power, double floor)
{
    return std::fabs(power) < kPowerFloor ? floor : power;
}

OpticalElement lens(double power, double thickness, double n)
{
    OpticalElement e;
    e.type = ElementType::lens;
    e.refractiveIndex = n;
    e.indexBefore = 1.0;
    e.indexAfter = 1.0;
    e.thickness = thickness;
    e.equivalentPower = flooredPower(power, -kPowerFloor);
    const double fe = e.equivalentPower;
    const double reducedThickness = kMetresPerMillimetre * checkedDiv(e.thickness, n);  // t/n, m

    // Equal surface powers F solve (t/n)F^2 - 2F + Fe = 0; the smaller root
    // is the one that tends to Fe/2 as the lens thins.
    double f1 = 0.5 * fe;
    if (e.thickness > 0.0)
        f1 = checkedDiv(1.0 - checkedSqrt(1.0 - reducedThickness * fe), reducedThickness);
    if (std::fabs(f1) < kSurfacePowerFloor)
        f1 = kSurfacePowerFloor;
    e.frontSurfacePower = f1;
    e.frontRadius = checkedDiv(n - e.indexBefore, f1);
    e.backSurfacePower = checkedDiv(fe - f1, 1.0 - reducedThickness * f1);
    e.backRadius = checkedDiv(e.indexAfter - n, e.backSurfacePower);
    e.centreOfCurvature = 0.0;

    const double halfThickness = 0.5 * kMetresPerMillimetre * e.thickness;  // m
    e.firstPrincipalPoint =
        e.indexBefore * reducedThickness * checkedDiv(e.backSurfacePower, fe) - halfThickness;
    e.secondPrincipalPoint =
        -e.indexAfter * reducedThickness * checkedDiv(f1, fe) + halfThickness;
    e.firstFocalLength = checkedDiv(-e.indexBefore, fe);
    e.secondFocalLength = checkedDiv(e.indexAfter, fe);
    // N - P = f + f', which vanishes in air: nodal and principal points meet.
    e.firstNodalPoint = e.firstPrincipalPoint + e.firstFocalLength + e.secondFocalLength;
    e.secondNodalPoint = e.secondPrincipalPoint + e.firstFocalLength + e.secondFocalLength;
    return e;
}

// A concave mirror (centre of curvature on the incident side, r1 < 0) has
// positive power Fe = -2/r1 and both focal points half way to the centre.
OpticalElement mirror(double power, double n)
{
    OpticalElement e;
    e.type = ElementType::mirror;
    e.refractiveIndex = n;
    e.indexBefore = 1.0;
    e.indexAfter = -1.0;
    e.equivalentPower = flooredPower(power, kPowerFloor);
    e.frontSurfacePower = -e.equivalentPower;
    e.frontRadius = checkedDiv(2.0 * e.indexBefore, e.frontSurfacePower);
    e.centreOfCurvature = e.frontRadius;
    e.firstFocalLength = 0.5 * e.frontRadius;
    e.secondFocalLength = 0.5 * e.frontRadius;
    e.firstNodalPoint = e.centreOfCurvature;
    e.secondNodalPoint = e.centreOfCurvature;
    return e;
}

OpticalElement surface(double power, double n)
{
    OpticalElement e;
    e.type = ElementType::surface;
    e.refractiveIndex = n;
    e.indexBefore = 1.0;
    e.indexAfter = n;
    e.equivalentPower = flooredPower(power, kPowerFloor);
    e.frontSurfacePower = e.equivalentPower;
    e.frontRadius = checkedDiv(n - e.indexBefore, e.frontSurfacePower);
    e.centreOfCurvature = e.frontRadius;
    e.firstFocalLength = checkedDiv(-e.indexBefore, e.equivalentPower);
    e.secondFocalLength = checkedDiv(e.indexAfter, e.equivalentPower);
    e.firstNodalPoint = e.centreOfCurvature;
    e.secondNodalPoint = e.centreOfCurvature;
    return e;
}

}  // namespace

OpticalElement calcCardinalPoints(ElementType type, double power, double thickness,
                                  double refractiveIndex)
{
    switch (type) {
    case ElementType::mirror:
        return mirror(power, refractiveIndex);
    case ElementType::surface:
        return surface(power, refractiveIndex);
    case ElementType::lens:
        break;
    }
    return lens(power, thickness, refractiveIndex);
}

}  // namespace kavenda
