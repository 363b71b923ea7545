#pragma once

#include "common/eye_rotation.h"
#include "common/input_field.h"
#include "common/material_catalog.h"
#include "common/option_choice.h"

#include <array>

namespace kavenda {

// The smallest centre thickness a lens may have. Automatic takes 1.5 mm for
// the tougher high-index materials (n > 1.525) and 2.0 mm for the others.
enum class MinimumCenter { automatic, oneMm, oneAndHalfMm, twoMm };

// A round single-vision lens as the user chooses it: a conic front surface
// of revolution and a spherical back surface.
struct LensSpec {
    // The numbers a user sets, with their ranges, steps and start values.
    static constexpr InputField powerField{"Lens Power", "D", -12.0, 8.0, 0.25, 2.0};
    static constexpr InputField diameterField{"Diameter", "mm", 30.0, 76.0, 1.0, 60.0};
    static constexpr InputField frontCurveField{"Front Curve", "D", -4.0, 16.0, 0.25, 6.0};
    static constexpr InputField asphericityField{"Asphericity", "p", -10.0, 20.0, 0.2, 1.0};
    static constexpr InputField vertexDistanceField{"Vertex Distance", "mm", 5.0, 20.0, 0.25, 13.5};
    // The object distances offered, as vergence magnitudes: infinity, 40, 33 and 25 cm.
    static constexpr std::array<double, 4> nearVergences = {0.0, 2.5, 3.0, 4.0};
    // The options dialog's choices, in the order of nearVergences and of MinimumCenter.
    static constexpr OptionGroup<4> objectDistanceOptions{
        "Object Distance",
        {{{"Infinity", "inf", "object at infinity"},
          {"40 cm", "40", "object at 40 cm"},
          {"33 cm", "33", "object at 33 cm"},
          {"25 cm", "25", "object at 25 cm"}}}};
    static constexpr OptionGroup<4> minimumCenterOptions{
        "Minimum Center",
        {{{"Automatic", "auto", "minimum centre automatic"},
          {"1.0 mm", "1.0", "minimum centre 1.0 mm"},
          {"1.5 mm", "1.5", "minimum centre 1.5 mm"},
          {"2.0 mm", "2.0", "minimum centre 2.0 mm"}}}};

    double power = powerField.start;              // back vertex power F, D
    double diameter = diameterField.start;        // mm, whole numbers
    double frontCurve = frontCurveField.start;    // front surface power F1 in the lens material, D
    double asphericity = asphericityField.start;  // conic p-value: 1 sphere, >1 oblate, 0..1 prolate, 0 paraboloid, <0 hyperboloid
    LensMaterial material = materialCatalog[0];
    MinimumCenter minimumCenter = MinimumCenter::automatic;
    double vertexDistance = vertexDistanceField.start;  // back vertex to cornea, mm
    double nearVergence = 0.0;  // magnitude L of the object vergence, D (0 for an object at infinity)
};

// The options dialog's choices the lens was made with.
inline const OptionChoice& objectDistanceChoice(const LensSpec& lens)
{
    for (std::size_t i = 0; i < LensSpec::nearVergences.size(); ++i)
        if (LensSpec::nearVergences[i] == lens.nearVergence)
            return LensSpec::objectDistanceOptions.choices[i];
    return LensSpec::objectDistanceOptions.choices[0];
}

inline const OptionChoice& minimumCenterChoice(const LensSpec& lens)
{
    return LensSpec::minimumCenterOptions.choices[static_cast<std::size_t>(lens.minimumCenter)];
}

// The minimum centre thickness in mm.
double minimumCenterThickness(const LensSpec& lens);

// From the back vertex to the eye's centre of rotation, mm: the stop of every
// chief ray and the radius of the vertex sphere.
inline double centerOfRotationDistance(const LensSpec& lens)
{
    return lens.vertexDistance + kCenterOfRotationBehindCornea;
}

}  // namespace kavenda
