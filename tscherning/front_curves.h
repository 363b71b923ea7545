#pragma once

#include "tscherning/power_limits.h"
#include "tscherning/tscherning_params.h"

namespace kavenda {

// The two best-form front curves of a thin lens of one power, in dioptres of
// the surface index: Wollaston's steep form and Ostwalt's flat one (the
// upper and lower branches of Tscherning's ellipse). Both are 0 where the
// design has no solution.
struct FrontCurves {
    double wollaston = 0.0;  // D, in the surface index
    double ostwalt = 0.0;    // D, in the surface index
};

// Front curves for lens power P (D): P minus each root of the design's
// quadratic in the back surface power, the Wollaston form from the smaller
// root. The curves are rescaled from the lens index n to the surface index
// by (surface index - 1) / (n - 1), so a surface tool of that index cuts the
// same radius. A power outside the limits (limits themselves are inside), a
// negative discriminant or any arithmetic failure gives zeros; it never throws.
FrontCurves calcFrontCurves(const TscherningParams& params, const PowerLimits& limits,
                            double power);

}  // namespace kavenda
