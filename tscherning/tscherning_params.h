#pragma once

#include "common/input_field.h"

#include <array>

namespace kavenda {

// The criterion a best-form lens is bent to meet for an eye that rotates
// behind it to look through the lens obliquely.
enum class TscherningDesign {
    pointFocal = 1,  // zero oblique astigmatism
    percival = 2,    // zero mean oblique power error
};

// The index in which lens makers quote front curves whatever the material,
// because their surfacing tools are cut for it.
inline constexpr double kToolingIndex = 1.53;

// The design parameters of one Tscherning ellipse.
struct TscherningParams {
    // The numbers a user sets, with their ranges, steps and start values: a
    // free index instead of a material's, and the vertex distance.
    static constexpr InputField lensIndexField{"Index", "", 1.40, 2.00, 0.01, 1.5};
    static constexpr InputField vertexDistanceField{"Vertex", "mm", 5.0, 20.0, 0.25, 13.5};
    // The object distances offered (cm): infinity, then from near to far.
    static constexpr std::array<double, 7> objectDistances = {0.0, 20.0, 25.0, 33.3333, 40.0, 50.0, 100.0};

    double lensIndex = lensIndexField.start;  // refractive index n of the lens material
    double surfaceIndex = lensIndexField.start;  // index the front curve is quoted in (kToolingIndex or n)
    double vertexDistance = vertexDistanceField.start;  // mm, lens back vertex to cornea
    double objectDistance = objectDistances[0];  // cm in front of the lens; 0 (up to 0.001) is infinity
    TscherningDesign design = TscherningDesign::pointFocal;
};

}  // namespace kavenda
