#pragma once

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

}  // namespace kavenda
