#pragma once

#include "singlevision/lens_spec.h"

namespace kavenda {

// The form of a lens. Axial distances run from the front vertex towards the
// eye; a radius is positive when its centre of curvature lies on the eye side.
struct LensGeometry {
    double diameter = 0.0;              // mm actually used; less than asked when a surface cannot cover it
    double frontRadius = 0.0;           // r1 at the front vertex, mm
    double backPower = 0.0;             // F2, D
    double backRadius = 0.0;            // r2, mm
    double centerThickness = 0.0;       // t, mm
    double edgeThickness = 0.0;         // te at the rim, mm
    double plateHeight = 0.0;           // back sag at the rim plus t, mm
    double weight = 0.0;                // g, round uncut lens
    double nearEffectivityError = 0.0;  // near vergence leaving the lens against the thin-lens value, D
};

enum class LensSurface { front = 1, back = 2 };

// Marks a height outside the lens, or a back sphere too steep for the
// diameter in use: a marker, never a length.
inline constexpr double kNoSag = -1.0;

// Axial depth of a surface at height y from its vertex, positive towards the
// eye. The front is the conic y^2 = 2 r1 x - p x^2, the back a sphere; a
// radius of 10000 mm or more counts as flat. Raises CalcError when the front
// conic does not reach y.
double calcSag(const LensSpec& lens, const LensGeometry& geometry, LensSurface surface, double y);

// Curves, thicknesses, weight and near effectivity error of the lens. A plus
// (edge-limited) lens is thinned by iteration until its edge is 1 mm thick
// or its centre reaches the minimum; a minus (centre-limited) lens has the
// minimum centre thickness. Either keeps its limit (1 mm for the plus form,
// the minimum centre thickness for the minus form) at every height from
// centre to rim: where a strongly aspheric front would take it thinner, the
// lens is thickened just enough. The diameter shrinks first where the front
// ellipsoid or the back sphere cannot cover it. Raises CalcError on an
// arithmetic failure.
LensGeometry calcLensGeometry(const LensSpec& lens);

}  // namespace kavenda
