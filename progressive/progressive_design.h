#pragma once

#include "common/input_field.h"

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
    // The numbers a user sets, with their ranges, steps and start values.
    static constexpr InputField addPowerField{"Add Power", "D", 0.0, 3.0, 0.25, 2.0};
    static constexpr InputField corridorLengthField{"Corridor", "mm", 5.0, 25.0, 0.5, 15.0};
    static constexpr InputField hardnessField{"Hardness", "", 1.0, 7.0, 1.0, 3.0};

    SurfaceType surfaceType = SurfaceType::volkSpratt;
    double addPower = addPowerField.start;              // D
    double corridorLength = corridorLengthField.start;  // mm from DRP down to NRP
    std::int16_t hardness = static_cast<std::int16_t>(hardnessField.start);  // degree of the curvature ramp
    double refractiveIndex = 1.499;
    double drpHeight = 5.0;  // mm
    double nrpInset = 0.0;   // mm
};

}  // namespace kavenda
