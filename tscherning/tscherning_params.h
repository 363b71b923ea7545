#pragma once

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
    double lensIndex = 1.5;               // refractive index n of the lens material
    double surfaceIndex = 1.5;            // index the front curve is quoted in (kToolingIndex or n)
    double vertexDistance = 13.5;         // mm, lens back vertex to cornea
    double objectDistance = 0.0;          // cm in front of the lens; 0 (up to 0.001) is infinity
    TscherningDesign design = TscherningDesign::pointFocal;
};

}  // namespace kavenda
