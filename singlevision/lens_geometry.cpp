#include "singlevision/lens_geometry.h"

#include "common/calc_error.h"
#include "common/format_value.h"
#include "common/maths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kavenda {
namespace {

// Radii used for surfaces counted as flat: both lie beyond the 10000 mm at
// which a sag is taken as 0. The front is flat below 0.001 D, the back below 0.01 D.
constexpr double kFlatFrontRadius = 1'000'000.0;
constexpr double kFlatBackRadius = 100'000.0;
constexpr double kFlatSagRadius = 10'000.0;

// A plus lens is thinned until its edge is this thick (mm).
constexpr double kMinimumEdge = 1.0;
// The thickness iteration stops when a pass moves t by less than this (mm).
constexpr double kThicknessTolerance = 0.05;
// The iteration contracts in a few passes over every lens the window offers;
// a lens that has not settled by then cannot be formed.
constexpr int kMaximumPasses = 1000;

// The thickness profile is sampled at this many steps from centre to rim;
// each local minimum of the samples is then narrowed down to a height within
// kThinnestHeightTolerance (mm) by golden-section search.
constexpr int kProfileSteps = 128;
constexpr double kThinnestHeightTolerance = 1e-7;
// A lens is thinner than its limit when its thinnest point lies more than
// this below it (mm): the rounding of the sags, and nothing more.
constexpr double kThicknessSlack = 1e-6;
// A thickened lens is done when its thinnest point meets the limit this
// closely (mm).
constexpr double kLimitTolerance = 1e-7;

constexpr double kPiOverThree = 1.0471975511965967;

double backRadiusFor(double backPower, double index)
{
    return std::fabs(backPower) < 0.01 ? kFlatBackRadius : 1000.0 * (1.0 - index) / backPower;
}

// Back surface power that, with the front curve, gives the back vertex
// power through a lens of the given centre thickness.
double backPowerFor(const LensSpec& lens, double thickness)
{
    const double n = lens.material.refractiveIndex;
    return lens.power - checkedDiv(lens.frontCurve, 1.0 - 0.001 * thickness * lens.frontCurve / n);
}

// A back sphere steeper than the rim plus 1 mm shrinks the diameter to the
// even whole millimetre 2 mm inside it.
void limitToBackSphere(LensGeometry& g)
{
    if (std::fabs(g.backRadius) < g.diameter / 2.0 + 1.0)
        g.diameter = 2.0 * std::floor(std::fabs(g.backRadius)) - 2.0;
}

void formPlusLens(const LensSpec& lens, double minimumCenter, LensGeometry& g)
{
    const double n = lens.material.refractiveIndex;
    double t = 1.0 + 0.000125 * g.diameter * g.diameter * lens.power / (n - 1.0);
    double previous = 0.0;
    int passes = 0;
    do {
        if (++passes > kMaximumPasses)
            throw CalcError("the plus lens does not settle on a thickness with a 1 mm edge at the "
                            + formatValue(g.diameter, "0.0") + " mm diameter");
        previous = t;
        g.backPower = backPowerFor(lens, previous);
        g.backRadius = backRadiusFor(g.backPower, n);
        limitToBackSphere(g);
        const double centreMinusEdge = calcSag(lens, g, LensSurface::front, g.diameter / 2.0)
                                       - calcSag(lens, g, LensSurface::back, g.diameter / 2.0);
        t = centreMinusEdge < minimumCenter - kMinimumEdge ? minimumCenter : centreMinusEdge + kMinimumEdge;
    } while (std::fabs(t - previous) >= kThicknessTolerance);
    g.centerThickness = t;
}

void formMinusLens(const LensSpec& lens, double minimumCenter, LensGeometry& g)
{
    g.backPower = backPowerFor(lens, minimumCenter);
    g.backRadius = backRadiusFor(g.backPower, lens.material.refractiveIndex);
    limitToBackSphere(g);
    g.centerThickness = minimumCenter;
}

double thicknessAt(const LensSpec& lens, const LensGeometry& g, double y)
{
    return g.centerThickness - calcSag(lens, g, LensSurface::front, y) + calcSag(lens, g, LensSurface::back, y);
}

struct ThinnestPoint {
    double height;     // mm from the axis
    double thickness;  // mm
};

// The thinnest point between two heights around a local minimum of the
// profile, by golden-section search.
ThinnestPoint thinnestBetween(const LensSpec& lens, const LensGeometry& g, double low, double high)
{
    const double goldenFraction = 0.5 * (3.0 - std::sqrt(5.0));  // 0.382
    while (high - low > kThinnestHeightTolerance) {
        const double a = low + goldenFraction * (high - low);
        const double b = high - goldenFraction * (high - low);
        if (thicknessAt(lens, g, a) < thicknessAt(lens, g, b))
            high = b;
        else
            low = a;
    }
    const double y = 0.5 * (low + high);
    return {y, thicknessAt(lens, g, y)};
}

// The thinnest point between centre and rim. The profile is smooth, so each
// local minimum of evenly spaced samples brackets a local minimum of the
// profile, between its neighbours (or between an end and its neighbour,
// where a dip can hide just inside the rim); each is narrowed down, and the
// thinnest of them, or of the samples, is the thinnest point.
ThinnestPoint findThinnestPoint(const LensSpec& lens, const LensGeometry& g)
{
    const double rim = g.diameter / 2.0;
    std::array<double, kProfileSteps + 1> profile{};
    for (int i = 0; i <= kProfileSteps; ++i)
        profile[i] = thicknessAt(lens, g, rim * i / kProfileSteps);

    ThinnestPoint thinnest{0.0, profile[0]};
    for (int i = 0; i <= kProfileSteps; ++i) {
        const bool belowInner = i == 0 || profile[i] <= profile[i - 1];
        const bool belowOuter = i == kProfileSteps || profile[i] <= profile[i + 1];
        if (!belowInner || !belowOuter)
            continue;
        const double low = rim * std::max(i - 1, 0) / kProfileSteps;
        const double high = rim * std::min(i + 1, kProfileSteps) / kProfileSteps;
        for (const ThinnestPoint& candidate :
             {ThinnestPoint{rim * i / kProfileSteps, profile[i]}, thinnestBetween(lens, g, low, high)})
            if (candidate.thickness < thinnest.thickness)
                thinnest = candidate;
    }
    return thinnest;
}

// A strongly aspheric front can take the lens below its limit between
// centre and rim, or (for a minus form) at the rim: the lens is then made
// thicker, its back refitted to keep the back vertex power, until its
// thinnest point meets the limit. A lens already within its limit everywhere
// is left exactly as formed.
void keepLimitEverywhere(const LensSpec& lens, double limit, LensGeometry& g)
{
    ThinnestPoint thinnest = findThinnestPoint(lens, g);
    if (thinnest.thickness >= limit - kThicknessSlack)
        return;
    const double n = lens.material.refractiveIndex;
    for (int pass = 0; pass < kMaximumPasses; ++pass) {
        g.centerThickness += limit - thinnest.thickness;
        g.backPower = backPowerFor(lens, g.centerThickness);
        g.backRadius = backRadiusFor(g.backPower, n);
        limitToBackSphere(g);
        thinnest = findThinnestPoint(lens, g);
        if (std::fabs(thinnest.thickness - limit) < kLimitTolerance)
            return;
    }
    throw CalcError("the aspheric lens cannot be thickened to keep " + formatValue(limit, "0.0")
                    + " mm everywhere across the " + formatValue(g.diameter, "0.0") + " mm diameter");
}

// Mass of the round lens in grams: the front cap, less the back cap, plus
// the edge cylinder, volumes in mm^3 turned into cm^3.
double lensWeight(const LensSpec& lens, const LensGeometry& g, double s1, double s2)
{
    const double p = lens.asphericity;
    const double rim = g.diameter / 2.0;
    const double frontCap = kPiOverThree * s1 * s1 * (3.0 * g.frontRadius - p * s1);
    const double backCap = kPiOverThree * s2 * s2 * (3.0 * g.backRadius - s2);
    const double edge = kPi * rim * rim * g.edgeThickness;
    return lens.material.density * 0.001 * (frontCap - backCap + edge);
}

}  // namespace

double minimumCenterThickness(const LensSpec& lens)
{
    switch (lens.minimumCenter) {
    case MinimumCenter::oneMm:
        return 1.0;
    case MinimumCenter::oneAndHalfMm:
        return 1.5;
    case MinimumCenter::twoMm:
        return 2.0;
    case MinimumCenter::automatic:
        break;
    }
    return lens.material.refractiveIndex > 1.525 ? 1.5 : 2.0;
}

double calcSag(const LensSpec& lens, const LensGeometry& geometry, LensSurface surface, double y)
{
    if (y * y > geometry.diameter * geometry.diameter / 4.0)
        return kNoSag;
    if (surface == LensSurface::front) {
        const double r1 = geometry.frontRadius;
        const double p = lens.asphericity;
        if (std::fabs(r1) >= kFlatSagRadius)
            return 0.0;
        if (std::fabs(p) < 0.0001)
            return y * y / (2.0 * r1);
        // The branch of the conic through its vertex.
        const double a = r1 / p;
        const double radicand = a * a - y * y / p;
        if (radicand < 0.0)
            throw CalcError("the aspheric front surface cannot cover the " + formatValue(2.0 * std::fabs(y), "0.0")
                            + " mm diameter");
        return a - sgn(r1) * sgn(p) * checkedSqrt(radicand);
    }
    const double r2 = geometry.backRadius;
    if (std::fabs(r2) <= geometry.diameter / 2.0)
        return kNoSag;
    if (std::fabs(r2) >= kFlatSagRadius)
        return 0.0;
    return r2 - sgn(r2) * checkedSqrt(r2 * r2 - y * y);
}

LensGeometry calcLensGeometry(const LensSpec& lens)
{
    const double n = lens.material.refractiveIndex;
    const double p = lens.asphericity;
    const double F1 = lens.frontCurve;
    const double a = minimumCenterThickness(lens);

    LensGeometry g;
    g.diameter = lens.diameter;
    g.frontRadius = std::fabs(F1) < 0.001 ? kFlatFrontRadius : 1000.0 * (n - 1.0) / F1;

    // An oblate front ellipsoid ends at the semi-axis |r1|/sqrt(p): the rim
    // plus 1 mm must lie inside it.
    if (std::fabs(p) > 0.0001) {
        const double rimPlusOne = g.diameter / 2.0 + 1.0;
        if (rimPlusOne * rimPlusOne / p > (g.frontRadius / p) * (g.frontRadius / p))
            g.diameter = 2.0 * std::floor(std::fabs(g.frontRadius) / checkedSqrt(p)) - 2.0;
    }

    if (lens.power > -0.001 * a * F1 * F1 / n) {
        formPlusLens(lens, a, g);
        keepLimitEverywhere(lens, kMinimumEdge, g);
    } else {
        formMinusLens(lens, a, g);
        keepLimitEverywhere(lens, a, g);
    }

    const double s1 = calcSag(lens, g, LensSurface::front, g.diameter / 2.0);
    const double s2 = calcSag(lens, g, LensSurface::back, g.diameter / 2.0);
    const double t = g.centerThickness;
    g.edgeThickness = t - s1 + s2;
    g.plateHeight = s2 + t;
    g.weight = checkFinite(lensWeight(lens, g, s1, s2));

    const double V = F1 - lens.nearVergence;
    g.nearEffectivityError =
        checkedDiv(V, 1.0 - 0.001 * t * V / n) + g.backPower - (lens.power - lens.nearVergence);
    return g;
}

}  // namespace kavenda
