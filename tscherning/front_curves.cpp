/*
 * Solves the design's quadratic for one lens power and returns its two front curves in the surface
 * index; an out-of-range power, a negative discriminant or a CalcError gives zero curves instead.
 */
#include "tscherning/front_curves.h"

#include "common/calc_error.h"
#include "tscherning/tscherning_quadratic.h"

namespace kavenda {
namespace {

FrontCurves solveFrontCurves(const TscherningParams& params, double power)
{
    const TscherningQuadratic q = tscherningQuadratic(params, power);
    const double discriminant = q.discriminant();
    if (discriminant < 0.0)
        return {};
    const double root = checkedSqrt(discriminant);
    // Rescales the curves from the lens index to the surface index: with lens index 1.600 and
    // surface index 1.530 the factor is 0.53 / 0.6 ≈ 0.883, so +6.00 D becomes about +5.30 D.
    const double toSurfaceIndex =
        checkedDiv(params.surfaceIndex - 1.0, params.lensIndex - 1.0);
    // The front surface power is the lens power less the back surface power.
    const double wollaston = power + checkedDiv(q.b + root, 2.0 * q.a);
    const double ostwalt = power + checkedDiv(q.b - root, 2.0 * q.a);
    return {checkFinite(wollaston * toSurfaceIndex), checkFinite(ostwalt * toSurfaceIndex)};
}

}  // namespace

FrontCurves calcFrontCurves(const TscherningParams& params, const PowerLimits& limits,
                            double power)
{
    // Both limits count as inside the range.
    if (power < limits.minimumPower || power > limits.maximumPower)
        return {};
    try {
        return solveFrontCurves(params, power);
    } catch (const CalcError&) {
        return {};
    }
}

}  // namespace kavenda
