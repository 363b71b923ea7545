#pragma once

#include "singlevision/lens_geometry.h"
#include "singlevision/lens_spec.h"

namespace kavenda {

// A lens with every input the window offers given.
inline LensSpec lensOf(double power, double frontCurve, double asphericity, int materialRow, double diameter,
                       double vertexDistance, double nearVergence)
{
    LensSpec lensSpec;
    lensSpec.power = power;
    lensSpec.frontCurve = frontCurve;
    lensSpec.asphericity = asphericity;
    lensSpec.material = materialCatalog[materialRow];
    lensSpec.diameter = diameter;
    lensSpec.vertexDistance = vertexDistance;
    lensSpec.nearVergence = nearVergence;
    return lensSpec;
}

// The lens's form held at a given centre thickness (mm) with its back
// refitted to keep the back vertex power: a lens no form gives any more,
// such as one whose surfaces cross inside the rim.
inline LensGeometry heldAtCenterThickness(const LensSpec& lensSpec, double centerThickness)
{
    LensGeometry g = calcLensGeometry(lensSpec);
    const double n = lensSpec.material.refractiveIndex;
    g.centerThickness = centerThickness;
    g.backPower = lensSpec.power - lensSpec.frontCurve / (1.0 - 0.001 * centerThickness * lensSpec.frontCurve / n);
    g.backRadius = 1000.0 * (1.0 - n) / g.backPower;
    return g;
}

}  // namespace kavenda
