#pragma once

#include "common/material_catalog.h"

namespace kavenda {

// The smallest centre thickness a lens may have. Automatic takes 1.5 mm for
// the tougher high-index materials (n > 1.525) and 2.0 mm for the others.
enum class MinimumCenter { automatic, oneMm, oneAndHalfMm, twoMm };

// A round single-vision lens as the user chooses it: a conic front surface
// of revolution and a spherical back surface.
struct LensSpec {
    double power = 2.0;          // back vertex power F, D
    double diameter = 60.0;      // mm, whole numbers
    double frontCurve = 6.0;     // front surface power F1 in the lens material, D
    double asphericity = 1.0;    // conic p-value: 1 sphere, >1 oblate, 0..1 prolate, 0 paraboloid, <0 hyperboloid
    LensMaterial material = materialCatalog[0];
    MinimumCenter minimumCenter = MinimumCenter::automatic;
    double vertexDistance = 13.5;  // back vertex to cornea, mm
    double nearVergence = 0.0;     // magnitude L of the object vergence, D (0 for an object at infinity)
};

// The minimum centre thickness in mm.
double minimumCenterThickness(const LensSpec& lens);

}  // namespace kavenda
