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

HeightDerivatives differentiate(const ProgressiveDesign& design, double x, double y)
{
    constexpr double h = kStep;
    const auto z = [&](double dx, double dy) { return calcSurfaceHeight(design, x + dx, y + dy); };
    const double z0 = z(0, 0);
    const double zE = z(h, 0);
    const double zW = z(-h, 0);
    const double zN = z(0, h);
    const double zS = z(0, -h);
    const double zNE = z(h, h);
    const double zNW = z(-h, h);
    const double zSE = z(h, -h);
    const double zSW = z(-h, -h);
    const double zEE = z(2 * h, 0);
    const double zWW = z(-2 * h, 0);
    const double zNN = z(0, 2 * h);
    const double zSS = z(0, -2 * h);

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

// Magnitudes of the third-order Zernike terms (um) over a pupil of radius
// rho (mm) for a wavefront whose third derivatives, times 1000 (n - 1), are
// those of the surface. The cubic Taylor terms of the height project onto
// coma through z_xxx + z_xyy and z_xxy + z_yyy and onto trefoil through
// z_xxx - 3 z_xyy and z_yyy - 3 z_xxy; each Zernike coefficient carries 1/24
// of those sums, and sqrt(8) normalises the polynomials to unit RMS.
void addAberrations(PointOptics& optics, const HeightDerivatives& d, double k, double rho)
{
    const double pupilScale = k * rho * rho * rho / (24.0 * std::sqrt(8.0));
    optics.coma = pupilScale * magnitude(d.d3x + d.dx2y, d.d2xy + d.d3y);
    optics.trefoil = pupilScale * magnitude(d.d3x - 3.0 * d.dx2y, d.d3y - 3.0 * d.d2xy);
    optics.highOrder = magnitude(optics.coma, optics.trefoil);
}

bool allFinite(const PointOptics& o)
{
    for (double value : {o.meanAdd, o.cylinder, o.axis, o.skew, o.coma, o.trefoil, o.highOrder,
                         o.prismX, o.prismY, o.prism})
        if (!std::isfinite(value))
            return false;
    return true;
}

PointOptics analyse(const ProgressiveDesign& design, double pupilRadius, double x, double y)
{
    const HeightDerivatives d = differentiate(design, x, y);
    const ShapeOperator w = shapeOperator(d);
    const double n1 = design.refractiveIndex - 1.0;
    const double k = kDioptresPerCurvature * n1;

    PointOptics optics;
    optics.meanAdd = k * 0.5 * (w.xx + w.yy);
    // The discriminant is never negative in exact arithmetic (the principal
    // curvatures are real); rounding can make it so at an umbilic point.
    const double difference = w.xx - w.yy;
    optics.cylinder = k * checkedSqrt(difference * difference + 4.0 * w.xy * w.yx);
    optics.skew = k * std::fabs(w.xy + w.yx);
    optics.axis = astigmatismAxis(w);
    optics.prismX = -kPrismPerSlope * n1 * d.p;
    optics.prismY = -kPrismPerSlope * n1 * d.q;
    optics.prism = magnitude(optics.prismX, optics.prismY);
    addAberrations(optics, d, k, pupilRadius);
    return optics;
}

}  // namespace

PointOptics calcPointOptics(const ProgressiveDesign& design, double pupilRadius, double x, double y)
{
    if (!insideLens(x, y))
        return {};
    try {
        const PointOptics optics = analyse(design, pupilRadius, x, y);
        return allFinite(optics) ? optics : PointOptics{};
    } catch (const CalcError&) {
        return {};
    }
}

}  // namespace kavenda
