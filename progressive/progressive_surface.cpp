#include "progressive/progressive_surface.h"

#include "common/calc_error.h"

#include <cmath>

namespace kavenda {
namespace {

// The progression begins this far above the DRP and ends this far below the NRP (mm).
constexpr double kProgressionOverrun = 1.5;
// Offsets added to the add power for the amplitudes of the sag profile and of
// the cross curvature (D). They differ, so even an add of 0 leaves a surface.
constexpr double kSagPowerOffset = 0.05;
constexpr double kCrossPowerOffset = 0.0625;
// Half of 1/1000: turns a curvature in 1/m times a squared length in mm^2
// into a sag in mm.
constexpr double kHalfMilli = 0.0005;

// The curvature ramp derived from a design, recomputed at every evaluation.
struct Ramp {
    double b;          // half-length of the progression zone, mm
    double amplitude;  // curvature reached below the progression, 1/m
    int degree;        // hardness h
};

Ramp makeRamp(const ProgressiveDesign& design, double powerOffset)
{
    return {0.5 * design.corridorLength + kProgressionOverrun,
            checkedDiv(design.addPower + powerOffset, design.refractiveIndex - 1.0),
            design.hardness};
}

double corridorCoordinate(const ProgressiveDesign& design, double y)
{
    return y - design.drpHeight + 0.5 * design.corridorLength;
}

// Sag of the ramp, the second integral of 0.001 K(v) that is 0 above the
// progression. Integrating (1 -/+ v/b)^h twice gives the factor
// b^2 / ((h + 1)(h + 2)); the constant 0.001 c b^2 / F lifts the lower half
// so that both halves meet at v = 0 with equal height.
double rampSag(const Ramp& ramp, double v)
{
    const double b = ramp.b;
    const double c = ramp.amplitude;
    const int h = ramp.degree;
    const double bbOverF = checkedDiv(b * b, h * h + 3 * h + 2);
    if (v > b)
        return 0.0;
    if (v < -b)
        return kHalfMilli * c * v * v + 0.001 * c * bbOverF;
    if (v < 0.0)
        return -kHalfMilli * c * bbOverF * std::pow(1.0 + v / b, h + 2) + kHalfMilli * c * v * v
               + 0.001 * c * bbOverF;
    return kHalfMilli * c * bbOverF * std::pow(1.0 - v / b, h + 2);
}

double rampCurvature(const Ramp& ramp, double v)
{
    const double b = ramp.b;
    const double c = ramp.amplitude;
    if (v > b)
        return 0.0;
    if (v < -b)
        return c;
    if (v < 0.0)
        return c - 0.5 * c * std::pow(1.0 + v / b, ramp.degree);
    return 0.5 * c * std::pow(1.0 - v / b, ramp.degree);
}

}  // namespace

double calcSagProfile(const ProgressiveDesign& design, double v)
{
    return rampSag(makeRamp(design, kSagPowerOffset), v);
}

double calcCurvatureProfile(const ProgressiveDesign& design, double v)
{
    return rampCurvature(makeRamp(design, kCrossPowerOffset), v);
}

double calcSurfaceHeight(const ProgressiveDesign& design, double x, double y)
{
    const double v = corridorCoordinate(design, y);
    switch (design.surfaceType) {
    case SurfaceType::volkSpratt:
        return 0.5 * calcSagProfile(design, v + x) + 0.5 * calcSagProfile(design, v - x);
    case SurfaceType::elephantTrunk:
        return calcSagProfile(design, v) + kHalfMilli * calcCurvatureProfile(design, v) * x * x;
    }
    return 0.0;
}

}  // namespace kavenda
