#include "singlevision/chief_ray.h"

#include "common/calc_error.h"

#include <cmath>

namespace kavenda {
namespace {

// The centre of rotation lies this far behind the cornea (mm).
constexpr double kCenterOfRotationBehindCornea = 13.5;
// Below this rotation (rad) the ray is the axis and has no oblique error.
constexpr double kAxialRotation = 0.001;
constexpr double kHalfPi = 1.570796326794895;

double sgn(double x)
{
    return (x > 0.0) - (x < 0.0);
}

double square(double x)
{
    return x * x;
}

// The oblique part of the trace; raises CalcError when the ray is lost.
void traceOblique(const LensSpec& lens, const LensGeometry& g, double y, RayAnalysis& r)
{
    const double n = lens.material.refractiveIndex;
    const double t = g.centerThickness;
    const double r1 = g.frontRadius;
    const double r2 = g.backRadius;
    const double p = lens.asphericity;
    const double L = lens.nearVergence;
    const double stop = lens.vertexDistance + kCenterOfRotationBehindCornea;

    const double thetaA = std::fabs(r.rotation);

    // Paraxial back vergence for the object in use, and for an object at
    // infinity (the back vertex power, which sets the spectacle magnification),
    // from the surfaces as traced: a surface counted as flat keeps the small
    // power of its long radius.
    const double frontPower = 1000.0 * (n - 1.0) / r1;
    const double backPower = 1000.0 * (1.0 - n) / r2;
    const double V = frontPower - L;
    const double Fv = checkedDiv(V, 1.0 - 0.001 * t * V / n) + backPower;
    const double distancePower = checkedDiv(frontPower, 1.0 - 0.001 * t * frontPower / n) + backPower;

    // Back surface, the ray arriving from the centre of rotation.
    const double ib = arcSin(checkedDiv((stop - r2) * std::sin(thetaA), r2));
    const double ibGlass = arcSin(std::sin(ib) / n);
    const double psi = thetaA + ib - ibGlass;
    const double z = r2 * (checkedDiv(std::sin(ibGlass), std::sin(psi)) + 1.0);

    // The ray inside the lens, y(x) = h0 + m x from the front vertex, meets
    // the front conic y^2 = 2 r1 x - p x^2.
    const double h0 = (z + t) * std::tan(psi);
    const double m = -std::tan(psi);
    const double q = checkedDiv(r1 - m * h0, m * m + p);
    const double x1 = q - sgn(q) * checkedSqrt(q * q - checkedDiv(h0 * h0, m * m + p));
    const double y1 = h0 + m * x1;
    // An oblate front is met on its near half only.
    if (!((r1 - p * x1) * sgn(r1) > 0.0))
        throw CalcError("beyond the front conic's equator");

    // Principal radii of the conic at the meeting point.
    const double Rs = sgn(r1) * checkedSqrt(r1 * r1 + (1.0 - p) * y1 * y1);
    const double Rt = checkedDiv(Rs * Rs * Rs, r1 * r1);

    const double u = arcSin(checkedDiv(y1, Rs));
    const double ifGlass = u - psi;
    if (!(std::fabs(ifGlass) < arcSin(1.0 / n)))
        throw CalcError("total internal reflection");
    const double ifAir = arcSin(n * std::sin(ifGlass));
    const double psiObject = psi + ifGlass - ifAir;

    const double yb = r2 * std::sin(thetaA + ib);
    // A convex back surface can hide the height asked for behind a nearer
    // meeting, and steep surfaces can cross: no chief ray then passes there.
    if (std::fabs(yb - std::fabs(y)) > 1e-6)
        throw CalcError("height hidden by the back surface");
    if (!(x1 < t + r2 - sgn(r2) * std::sqrt(r2 * r2 - yb * yb)))
        throw CalcError("no glass between the surfaces");
    const double d = checkedDiv(y1 - yb, std::sin(psi));
    const double e = checkedDiv(yb, std::sin(thetaA)) - stop;
    const double Pb = checkedDiv(1000.0 * std::sin(ibGlass - ib), r2 * std::sin(ibGlass));

    const bool atInfinity = L < 0.001;
    double I = 0.0;
    if (atInfinity) {
        r.objectVergence = 0.0;
    } else {
        // A ray leaving at 90 degrees or more never meets the object plane.
        if (std::cos(psiObject) <= 0.0)
            throw CalcError("object out of reach");
        I = checkedDiv(-1000.0 / L - x1, std::cos(psiObject));
        r.objectVergence = checkedDiv(-1000.0, I);
    }

    // Coddington's equations: air to glass at the front, a transfer over d,
    // glass to air at the back, and a transfer over e to the vertex sphere.
    const double cosIf2 = square(std::cos(ifAir));
    const double cosIfGlass2 = square(std::cos(ifGlass));
    const double bend = std::sin(ifAir - ifGlass);
    const double K = atInfinity
        ? checkedDiv(Rt * std::sin(ifAir) * cosIfGlass2, bend)
        : checkedDiv(1.0, checkedDiv(cosIf2, n * cosIfGlass2 * I)
                              + checkedDiv(bend, Rt * std::sin(ifAir) * cosIfGlass2));
    const double cosIb2 = square(std::cos(ib));
    const double tangentialBack = checkedDiv(n * square(std::cos(ibGlass)), (K - d) * cosIb2)
                                  + checkedDiv(0.001 * Pb, cosIb2);
    const double T = checkedDiv(1000.0, checkedDiv(1.0, tangentialBack) - e) - Fv;

    const double s = atInfinity
        ? checkedDiv(Rs * std::sin(ifAir), bend)
        : checkedDiv(1.0, checkedDiv(1.0, n * I) + checkedDiv(bend, Rs * std::sin(ifAir)));
    const double sagittalBack = checkedDiv(n, s - d) + 0.001 * Pb;
    const double S = checkedDiv(1000.0, checkedDiv(1.0, sagittalBack) - e) - Fv;

    r.tangentialError = checkFinite(T);
    r.sagittalError = checkFinite(S);
    r.astigmatismError = std::fabs(T - S);
    r.meanError = (T + S) / 2.0;
    r.rmsError = std::sqrt(0.5 * T * T + 0.5 * S * S);

    // Rotatory distortion against the paraxial spectacle magnification of the
    // lens for distance, a property of the chief ray whatever the object.
    const double M0 =
        checkedDiv(1.0, (1.0 - 0.001 * t * frontPower / n) * (1.0 - 0.001 * stop * distancePower));
    r.distortion = checkFinite(100.0 * (checkedDiv(std::tan(thetaA), std::tan(psiObject)) - M0) / M0);

    const double delta = (ifAir - ifGlass) + (ibGlass - ib);
    r.deviation = delta * sgn(y);
    r.chromatism = checkFinite(checkedDiv(100.0 * std::tan(delta), lens.material.abbeValue));
}

}  // namespace

double arcSin(double a)
{
    if (std::fabs(a) < 1.0)
        return std::atan(a / std::sqrt(1.0 - a * a));
    if (std::fabs(a) == 1.0)
        return sgn(a) * kHalfPi;
    return 0.0;
}

RayAnalysis traceChiefRay(const LensSpec& lens, const LensGeometry& geometry, double y)
{
    RayAnalysis r;
    try {
        const double s1 = calcSag(lens, geometry, LensSurface::front, y);
        const double s2 = calcSag(lens, geometry, LensSurface::back, y);
        r.heightThickness = s2 - s1 + geometry.centerThickness;
        const double stop = lens.vertexDistance + kCenterOfRotationBehindCornea;
        // The ray's real meeting with the back sphere, also where the sag is
        // drawn as flat; a surface reaching the centre of rotation has no ray.
        const double r2 = geometry.backRadius;
        const double backSag = r2 - sgn(r2) * checkedSqrt(r2 * r2 - y * y);
        if (backSag >= stop)
            throw CalcError("back surface beyond the centre of rotation");
        r.rotation = std::atan(checkedDiv(y, stop - backSag));
        if (std::fabs(r.rotation) <= kAxialRotation) {
            r.objectVergence = lens.nearVergence;
            return r;
        }
        traceOblique(lens, geometry, y, r);
    } catch (const CalcError&) {
        const double rotation = r.rotation;
        const double heightThickness = r.heightThickness;
        const double objectVergence = r.objectVergence;
        r = RayAnalysis();
        r.rotation = rotation;
        r.heightThickness = heightThickness;
        r.objectVergence = objectVergence;
        r.valid = false;
    }
    return r;
}

}  // namespace kavenda
