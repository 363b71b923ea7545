#include "progressive/point_optics.h"

#include "common/angles.h"
#include "common/calc_error.h"
#include "progressive/arc_tan2.h"
#include "progressive/progressive_surface.h"

#include <cmath>

namespace kavenda {
namespace {

// Finite-difference step (mm).
constexpr double kStep = 0.05;
// Converts a curvature per mm of a surface of index n into dioptres, per unit (n - 1).
constexpr double kDioptresPerCurvature = 1000.0;
// Converts a slope of a surface of index n into prism dioptres, per unit (n - 1).
constexpr double kPrismPerSlope = 100.0;

// Partial derivatives of the height at one point, lengths in mm.
struct HeightDerivatives {
    double p, q;       // z_x, z_y
    double r, s, t;    // z_xx, z_xy, z_yy
    double d3x, d2xy;  // z_xxx, z_xxy
    double dx2y, d3y;  // z_xyy, z_yyy
};

HeightDerivatives differentiate(const ProgressiveSurface& surface, double x, double y)
{
    constexpr double h = kStep;
    const StencilHeights z = surface.stencilHeights(x, y, h);
    const double z0 = z.at(0, 0);
    const double zE = z.at(1, 0);
    const double zW = z.at(-1, 0);
    const double zN = z.at(0, 1);
    const double zS = z.at(0, -1);
    const double zNE = z.at(1, 1);
    const double zNW = z.at(-1, 1);
    const double zSE = z.at(1, -1);
    const double zSW = z.at(-1, -1);
    const double zEE = z.at(2, 0);
    const double zWW = z.at(-2, 0);
    const double zNN = z.at(0, 2);
    const double zSS = z.at(0, -2);

    const double h2 = h * h;
    const double h3 = h2 * h;
    HeightDerivatives d;
    d.p = (zE - zW) / (2 * h);
    d.q = (zN - zS) / (2 * h);
    d.r = (zE - 2 * z0 + zW) / h2;
    d.t = (zN - 2 * z0 + zS) / h2;
    d.s = (zNE - zSE - zNW + zSW) / (4 * h2);
    d.d3x = (zEE - 2 * zE + 2 * zW - zWW) / (2 * h3);
    d.d3y = (zNN - 2 * zN + 2 * zS - zSS) / (2 * h3);
    d.d2xy = (zNE - 2 * zN + zNW - zSE + 2 * zS - zSW) / (2 * h3);
    d.dx2y = (zNE - 2 * zE + zSE - zNW + 2 * zW - zSW) / (2 * h3);
    return d;
}

double magnitude(double a, double b)
{
    return std::sqrt(a * a + b * b);
}

// The shape operator of the graph surface, whose eigenvalues are the
// principal curvatures (1/mm). It is symmetric only where the surface is level.
struct ShapeOperator {
    double xx, xy, yx, yy;
};

ShapeOperator shapeOperator(const HeightDerivatives& d)
{
    const double pp = 1.0 + d.p * d.p;
    const double qq = 1.0 + d.q * d.q;
    const double root = std::sqrt(pp + d.q * d.q);
    const double cube = root * root * root;
    return {(d.r * qq - d.s * d.p * d.q) / cube, (d.s * qq - d.t * d.p * d.q) / cube,
            (d.s * pp - d.r * d.p * d.q) / cube, (d.t * pp - d.s * d.p * d.q) / cube};
}

// Axis of the astigmatism: half the angle of the vector
// (W_xx - W_yy, W_xy + W_yx), folded into [0, pi).
double astigmatismAxis(const ShapeOperator& w)
{
    double axis = 0.5 * calcArcTan2(w.xy + w.yx, w.xx - w.yy);
    if (axis < 0.0)
        axis += kPi;
    return axis;
}

bool allFinite(const PointOptics& o)
{
    for (double value : {o.meanAdd, o.cylinder, o.axis, o.skew, o.coma, o.trefoil, o.highOrder,
                         o.prismX, o.prismY, o.prism})
        if (!std::isfinite(value))
            return false;
    return true;
}

}  // namespace

// The third-order Zernike terms (um) over a pupil of radius rho (mm) of a
// wavefront whose third derivatives, times 1000 (n - 1), are those of the
// surface: the cubic Taylor terms of the height project onto coma through
// z_xxx + z_xyy and z_xxy + z_yyy and onto trefoil through z_xxx - 3 z_xyy
// and z_yyy - 3 z_xxy; each Zernike coefficient carries 1/24 of those sums,
// and sqrt(8) normalises the polynomials to unit RMS.
PointAnalyser::PointAnalyser(const ProgressiveDesign& design, double pupilRadius)
    : n1_(design.refractiveIndex - 1.0),
      k_(kDioptresPerCurvature * n1_),
      halfK_(k_ * 0.5),
      prismPerSlope_(-kPrismPerSlope * n1_),
      pupilScale_(k_ * pupilRadius * pupilRadius * pupilRadius / (24.0 * std::sqrt(8.0)))
{
    try {
        surface_.emplace(design);
    } catch (const CalcError&) {
        surface_.reset();
    }
}

PointOptics PointAnalyser::operator()(double x, double y) const
{
    if (!surface_ || !insideLens(x, y))
        return {};
    try {
        const PointOptics optics = analyse(x, y);
        return allFinite(optics) ? optics : PointOptics{};
    } catch (const CalcError&) {
        return {};
    }
}

PointOptics PointAnalyser::analyse(double x, double y) const
{
    const HeightDerivatives d = differentiate(*surface_, x, y);
    const ShapeOperator w = shapeOperator(d);

    PointOptics optics;
    optics.analysed = true;
    optics.meanAdd = halfK_ * (w.xx + w.yy);
    // The discriminant is never negative in exact arithmetic (the principal
    // curvatures are real); rounding can make it so at an umbilic point.
    const double difference = w.xx - w.yy;
    optics.cylinder = k_ * checkedSqrt(difference * difference + 4.0 * w.xy * w.yx);
    optics.skew = k_ * std::fabs(w.xy + w.yx);
    optics.axis = astigmatismAxis(w);
    optics.prismX = prismPerSlope_ * d.p;
    optics.prismY = prismPerSlope_ * d.q;
    optics.prism = magnitude(optics.prismX, optics.prismY);
    optics.coma = pupilScale_ * magnitude(d.d3x + d.dx2y, d.d2xy + d.d3y);
    optics.trefoil = pupilScale_ * magnitude(d.d3x - 3.0 * d.dx2y, d.d3y - 3.0 * d.d2xy);
    optics.highOrder = magnitude(optics.coma, optics.trefoil);
    return optics;
}

PointOptics calcPointOptics(const ProgressiveDesign& design, double pupilRadius, double x, double y)
{
    if (!insideLens(x, y))
        return {};
    return PointAnalyser(design, pupilRadius)(x, y);
}

}  // namespace kavenda
