#include "progressive/progressive_surface.h"

#include "common/calc_error.h"
#include "common/maths.h"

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

// The profiles' powers are rounded through fused multiply-adds. Where the
// processor has them, a copy of the height routines chosen at load time uses
// the instruction in place of a library call; elsewhere the copy built for
// any processor calls it. Both give the same numbers.
#if defined(__x86_64__) && defined(__GNUC__)
#define WITH_FUSED_MULTIPLY_ADD_COPY __attribute__((target_clones("fma", "default")))
#else
#define WITH_FUSED_MULTIPLY_ADD_COPY
#endif

Ramp makeRamp(const ProgressiveDesign& design, double powerOffset)
{
    Ramp ramp;
    ramp.b = 0.5 * design.corridorLength + kProgressionOverrun;
    ramp.amplitude = checkedDiv(design.addPower + powerOffset, design.refractiveIndex - 1.0);
    ramp.degree = design.hardness;
    const double c = ramp.amplitude;
    const int h = ramp.degree;
    const double bbOverF = checkedDiv(ramp.b * ramp.b, h * h + 3 * h + 2);
    ramp.halfAmplitude = 0.5 * c;
    ramp.halfMilliC = kHalfMilli * c;
    ramp.peakSag = kHalfMilli * c * bbOverF;
    ramp.lift = 0.001 * c * bbOverF;
    return ramp;
}

// Sag of the ramp, the second integral of 0.001 K(v) that is 0 above the
// progression. Integrating (1 -/+ v/b)^h twice gives the factor
// b^2 / ((h + 1)(h + 2)); the lift raises the lower half so that both halves
// meet at v = 0 with equal height. Both ramp functions are always inlined,
// so that the height routines' fused multiply-add copy carries them too.
[[gnu::always_inline]] inline double rampSag(const Ramp& ramp, double v)
{
    const double b = ramp.b;
    if (v > b)
        return 0.0;
    if (v < -b)
        return ramp.halfMilliC * v * v + ramp.lift;
    if (v < 0.0)
        return -ramp.peakSag * wholePower(1.0 + v / b, ramp.degree + 2) + ramp.halfMilliC * v * v
               + ramp.lift;
    return ramp.peakSag * wholePower(1.0 - v / b, ramp.degree + 2);
}

[[gnu::always_inline]] inline double rampCurvature(const Ramp& ramp, double v)
{
    const double b = ramp.b;
    const double c = ramp.amplitude;
    if (v > b)
        return 0.0;
    if (v < -b)
        return c;
    if (v < 0.0)
        return c - ramp.halfAmplitude * wholePower(1.0 + v / b, ramp.degree);
    return ramp.halfAmplitude * wholePower(1.0 - v / b, ramp.degree);
}

// The thirteen stencil offsets (i, j), in steps.
constexpr std::array<std::array<int, 2>, 13> kStencil = {{
    {0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1},
    {1, -1}, {-1, -1}, {2, 0}, {-2, 0}, {0, 2}, {0, -2},
}};

}  // namespace

ProgressiveSurface::ProgressiveSurface(const ProgressiveDesign& design)
    : type_(design.surfaceType),
      drpHeight_(design.drpHeight),
      halfCorridor_(0.5 * design.corridorLength)
{
    if (type_ == SurfaceType::volkSpratt || type_ == SurfaceType::elephantTrunk)
        sag_ = makeRamp(design, kSagPowerOffset);
    if (type_ == SurfaceType::elephantTrunk)
        cross_ = makeRamp(design, kCrossPowerOffset);
}

double ProgressiveSurface::corridorCoordinate(double y) const
{
    return y - drpHeight_ + halfCorridor_;
}

WITH_FUSED_MULTIPLY_ADD_COPY
double ProgressiveSurface::height(double x, double y) const
{
    const double v = corridorCoordinate(y);
    switch (type_) {
    case SurfaceType::volkSpratt:
        return 0.5 * rampSag(sag_, v + x) + 0.5 * rampSag(sag_, v - x);
    case SurfaceType::elephantTrunk:
        return rampSag(sag_, v) + kHalfMilli * rampCurvature(cross_, v) * x * x;
    }
    return 0.0;
}

// A Volk-Spratt height takes the profile at two positions of its own: the
// positions of neighbouring points agree in exact arithmetic but not to the
// last bit, and sharing them would move colour-band edges that a map's
// values meet exactly. An elephant trunk row shares its two profile values.
WITH_FUSED_MULTIPLY_ADD_COPY
StencilHeights ProgressiveSurface::stencilHeights(double x, double y, double step) const
{
    StencilHeights heights;
    if (type_ == SurfaceType::volkSpratt) {
        for (const auto& [i, j] : kStencil) {
            const double v = corridorCoordinate(y + j * step);
            const double xi = x + i * step;
            heights.set(i, j, 0.5 * rampSag(sag_, v + xi) + 0.5 * rampSag(sag_, v - xi));
        }
    } else if (type_ == SurfaceType::elephantTrunk) {
        std::array<double, 5> sag{};
        std::array<double, 5> cross{};
        for (int j = -2; j <= 2; ++j) {
            const double v = corridorCoordinate(y + j * step);
            sag[j + 2] = rampSag(sag_, v);
            cross[j + 2] = rampCurvature(cross_, v);
        }
        for (const auto& [i, j] : kStencil) {
            const double xi = x + i * step;
            heights.set(i, j, sag[j + 2] + kHalfMilli * cross[j + 2] * xi * xi);
        }
    }
    return heights;
}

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
    return ProgressiveSurface(design).height(x, y);
}

}  // namespace kavenda
