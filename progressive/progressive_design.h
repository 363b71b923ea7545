#pragma once

#include <cstdint>

namespace kavenda {

// The two model progressive surfaces, numbered as their options are listed.
// Any other value stands for a flat surface.
enum class SurfaceType : int {
    volkSpratt = 1,
    elephantTrunk = 2,
};

// One progressive addition surface. Lens coordinates are millimetres from
// the lens centre, x to the right and y upward; the lens is the disc of
// radius 25 mm. The model holds only the height added by the progression:
// no base curve and no prescription.
//
// The distance reference point (DRP) lies at (0, drpHeight) and the near
// reference point (NRP) at (nrpInset, drpHeight - corridorLength).
struct ProgressiveDesign {
    SurfaceType surfaceType = SurfaceType::volkSpratt;
    double addPower = 2.0;         // D, 0 to 3
    double corridorLength = 15.0;  // mm from DRP down to NRP, 5 to 25
    std::int16_t hardness = 3;     // degree of the curvature ramp, 1 to 7
    double refractiveIndex = 1.499;
    double drpHeight = 5.0;  // mm
    double nrpInset = 0.0;   // mm
};

}  // namespace kavenda
