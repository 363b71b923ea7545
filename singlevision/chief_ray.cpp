#include "singlevision/chief_ray.h"

#include "common/calc_error.h"
#include "common/maths.h"

#include <cmath>

namespace kavenda {
namespace {

// Below this rotation (rad) the ray is the axis and has no oblique error.
constexpr double kAxialRotation = 0.001;
// Below this vergence (D) the object is at infinity.
constexpr double kInfiniteObject = 0.001;
// The back surface point may miss the height asked for by this much (mm).
constexpr double kHeightTolerance = 1e-6;

// The lens and the eye as the trace reads them (symbols of chief_ray.h).
struct TraceLens {
    double n;
    double t;
    double r1;
    double p;
    double r2;
    double L;
    double stop;
};

TraceLens traceLens(const LensSpec& lens, const LensGeometry& g)
{
    return {lens.material.refractiveIndex, g.centerThickness, g.frontRadius, lens.asphericity,
            g.backRadius, lens.nearVergence, centerOfRotationDistance(lens)};
}

bool objectAtInfinity(const TraceLens& s)
{
    return s.L < kInfiniteObject;
}

// The paraxial back vergences the oblique ones are compared with, from the
// surfaces as traced: a surface counted as flat keeps the small power of its
// long radius.
struct ParaxialVergences {
    double frontPower;     // F1
    double Fv;             // back vergence for the object in use
    double distancePower;  // back vertex power, which sets the spectacle magnification
};

ParaxialVergences paraxialVergences(const TraceLens& s)
{
    const double frontPower = 1000.0 * (s.n - 1.0) / s.r1;
    const double backPower = 1000.0 * (1.0 - s.n) / s.r2;
    const double V = frontPower - s.L;
    const double Fv = checkedDiv(V, 1.0 - 0.001 * s.t * V / s.n) + backPower;
    const double distancePower =
        checkedDiv(frontPower, 1.0 - 0.001 * s.t * frontPower / s.n) + backPower;
    return {frontPower, Fv, distancePower};
}

// Step 1: the ray from C refracted into the glass at the back sphere. A ray
// that misses the sphere takes ib = 0 (arcSine beyond 1) and is found out by
// the height check of step 2.
struct BackRefraction {
    double ib;
    double ibGlass;  // ib'
    double psi;      // ψ
    double z;
    double yb;
};

BackRefraction refractAtBack(const TraceLens& s, double thetaA)
{
    BackRefraction b;
    b.ib = arcSine(checkedDiv((s.stop - s.r2) * std::sin(thetaA), s.r2));
    b.ibGlass = arcSine(std::sin(b.ib) / s.n);
    b.psi = thetaA + b.ib - b.ibGlass;
    b.z = s.r2 * (checkedDiv(std::sin(b.ibGlass), std::sin(b.psi)) + 1.0);
    b.yb = s.r2 * std::sin(thetaA + b.ib);
    return b;
}

// Step 2: the ray in the glass, y(x) = h0 + m x, meets the front conic and
// refracts into air.
struct FrontRefraction {
    RayLoss loss = RayLoss::none;
    double x1 = 0.0;
    double y1 = 0.0;
    double Rs = 0.0;
    double Rt = 0.0;
    double ifGlass = 0.0;  // if'
    double ifAir = 0.0;    // if
    double psiObject = 0.0;  // ψo
};

// The nearer root of (h0 + m x)^2 = 2 r1 x - p x^2, on the near half of an
// oblate front.
FrontRefraction meetFront(const TraceLens& s, const BackRefraction& b)
{
    FrontRefraction f;
    const double h0 = (b.z + s.t) * std::tan(b.psi);
    const double m = -std::tan(b.psi);
    const double q = checkedDiv(s.r1 - m * h0, m * m + s.p);
    const double discriminant = q * q - checkedDiv(h0 * h0, m * m + s.p);
    if (discriminant < 0.0) {
        f.loss = RayLoss::missesFront;
        return f;
    }
    f.x1 = q - sgn(q) * checkedSqrt(discriminant);
    f.y1 = h0 + m * f.x1;
    if (!((s.r1 - s.p * f.x1) * sgn(s.r1) > 0.0))
        f.loss = RayLoss::beyondEquator;
    return f;
}

FrontRefraction refractAtFront(const TraceLens& s, const BackRefraction& b)
{
    FrontRefraction f = meetFront(s, b);
    if (f.loss != RayLoss::none)
        return f;
    f.Rs = sgn(s.r1) * checkedSqrt(s.r1 * s.r1 + (1.0 - s.p) * f.y1 * f.y1);
    f.Rt = checkedDiv(f.Rs * f.Rs * f.Rs, s.r1 * s.r1);
    const double u = arcSine(checkedDiv(f.y1, f.Rs));  // the normal's angle with the axis
    f.ifGlass = u - b.psi;
    if (!(std::fabs(f.ifGlass) < arcSine(1.0 / s.n))) {
        f.loss = RayLoss::totalInternalReflection;
        return f;
    }
    f.ifAir = arcSine(s.n * std::sin(f.ifGlass));
    f.psiObject = b.psi + f.ifGlass - f.ifAir;
    return f;
}

// The ray found must pass the back surface at the height asked for, with
// glass between its two surface points. A convex back surface can hide the
// height behind a nearer meeting, and steep surfaces can cross.
RayLoss checkGlassPath(const TraceLens& s, double y, const BackRefraction& b, const FrontRefraction& f)
{
    if (std::fabs(b.yb - std::fabs(y)) > kHeightTolerance)
        return RayLoss::hiddenHeight;
    if (!(f.x1 < s.t + s.r2 - sgn(s.r2) * std::sqrt(s.r2 * s.r2 - b.yb * b.yb)))
        return RayLoss::noGlass;
    return RayLoss::none;
}

// The path I from the front surface point to the object plane, 1000 / L in
// front of the front vertex, along the object-side ray; 0 for an object at
// infinity. A ray leaving at 90 degrees or more never meets the plane.
RayLoss objectPath(const TraceLens& s, const FrontRefraction& f, double& I)
{
    I = 0.0;
    if (objectAtInfinity(s))
        return RayLoss::none;
    if (std::cos(f.psiObject) <= 0.0)
        return RayLoss::objectOutOfReach;
    I = checkedDiv(-1000.0 / s.L - f.x1, std::cos(f.psiObject));
    return RayLoss::none;
}

// Step 3: Coddington's equations along the ray, giving T and S.
struct ObliqueErrors {
    double T;
    double S;
};

ObliqueErrors coddington(const TraceLens& s, double thetaA, const BackRefraction& b,
                         const FrontRefraction& f, double I, double Fv)
{
    const double n = s.n;
    const double d = checkedDiv(f.y1 - b.yb, std::sin(b.psi));
    const double e = checkedDiv(b.yb, std::sin(thetaA)) - s.stop;
    const double Pb = checkedDiv(1000.0 * std::sin(b.ibGlass - b.ib), s.r2 * std::sin(b.ibGlass));
    const bool atInfinity = objectAtInfinity(s);

    // Air to glass at the front surface.
    const double cosIf2 = square(std::cos(f.ifAir));
    const double cosIfGlass2 = square(std::cos(f.ifGlass));
    const double bend = std::sin(f.ifAir - f.ifGlass);
    const double K = atInfinity
        ? checkedDiv(f.Rt * std::sin(f.ifAir) * cosIfGlass2, bend)
        : checkedDiv(1.0, checkedDiv(cosIf2, n * cosIfGlass2 * I)
                              + checkedDiv(bend, f.Rt * std::sin(f.ifAir) * cosIfGlass2));
    const double sagittal = atInfinity
        ? checkedDiv(f.Rs * std::sin(f.ifAir), bend)
        : checkedDiv(1.0, checkedDiv(1.0, n * I) + checkedDiv(bend, f.Rs * std::sin(f.ifAir)));

    // Over d to the back surface, glass to air there, and over e to the vertex sphere.
    const double cosIb2 = square(std::cos(b.ib));
    const double tangentialBack = checkedDiv(n * square(std::cos(b.ibGlass)), (K - d) * cosIb2)
                                  + checkedDiv(0.001 * Pb, cosIb2);
    const double T = checkedDiv(1000.0, checkedDiv(1.0, tangentialBack) - e) - Fv;
    const double sagittalBack = checkedDiv(n, sagittal - d) + 0.001 * Pb;
    const double S = checkedDiv(1000.0, checkedDiv(1.0, sagittalBack) - e) - Fv;
    return {checkFinite(T), checkFinite(S)};
}

// Rotatory distortion against the paraxial spectacle magnification M0 of
// the lens for distance, a property of the chief ray whatever the object;
// the deviation and the lateral chromatism it brings.
void writeRayProperties(const LensSpec& lens, const TraceLens& s, const ParaxialVergences& paraxial,
                        double thetaA, double y, const BackRefraction& b, const FrontRefraction& f,
                        RayAnalysis& r)
{
    const double M0 = checkedDiv(1.0, (1.0 - 0.001 * s.t * paraxial.frontPower / s.n)
                                          * (1.0 - 0.001 * s.stop * paraxial.distancePower));
    r.distortion =
        checkFinite(100.0 * (checkedDiv(std::tan(thetaA), std::tan(f.psiObject)) - M0) / M0);
    const double delta = (f.ifAir - f.ifGlass) + (b.ibGlass - b.ib);
    r.deviation = delta * sgn(y);
    r.chromatism = checkFinite(checkedDiv(100.0 * std::tan(delta), lens.material.abbeValue));
}

// The oblique part of the trace, for a ray away from the axis.
RayLoss traceOblique(const LensSpec& lens, const LensGeometry& g, double y, RayAnalysis& r)
{
    const TraceLens s = traceLens(lens, g);
    const double thetaA = std::fabs(r.rotation);
    const ParaxialVergences paraxial = paraxialVergences(s);

    const BackRefraction back = refractAtBack(s, thetaA);
    const FrontRefraction front = refractAtFront(s, back);
    if (front.loss != RayLoss::none)
        return front.loss;
    if (const RayLoss loss = checkGlassPath(s, y, back, front); loss != RayLoss::none)
        return loss;
    double I = 0.0;
    if (const RayLoss loss = objectPath(s, front, I); loss != RayLoss::none)
        return loss;
    r.objectVergence = objectAtInfinity(s) ? 0.0 : checkedDiv(-1000.0, I);

    const ObliqueErrors errors = coddington(s, thetaA, back, front, I, paraxial.Fv);
    const double T = errors.T;
    const double S = errors.S;
    r.tangentialError = T;
    r.sagittalError = S;
    r.astigmatismError = std::fabs(T - S);
    r.meanError = (T + S) / 2.0;
    r.rmsError = std::sqrt(0.5 * T * T + 0.5 * S * S);
    writeRayProperties(lens, s, paraxial, thetaA, y, back, front, r);
    return RayLoss::none;
}

// A lost ray keeps its rotation and thickness; every error is zero.
RayAnalysis lostRay(const RayAnalysis& traced, RayLoss loss)
{
    RayAnalysis r;
    r.rotation = traced.rotation;
    r.heightThickness = traced.heightThickness;
    r.valid = false;
    r.loss = loss;
    return r;
}

}  // namespace

RayAnalysis traceChiefRay(const LensSpec& lens, const LensGeometry& geometry, double y)
{
    RayAnalysis r;
    const double s1 = calcSag(lens, geometry, LensSurface::front, y);
    const double s2 = calcSag(lens, geometry, LensSurface::back, y);
    r.heightThickness = s2 - s1 + geometry.centerThickness;
    const double stop = centerOfRotationDistance(lens);
    // The ray's real meeting with the back sphere, also where the sag is
    // drawn as flat; a surface reaching the centre of rotation has no ray.
    const double r2 = geometry.backRadius;
    if (r2 * r2 - y * y < 0.0)
        return lostRay(r, RayLoss::beyondBackSphere);
    const double backSag = r2 - sgn(r2) * checkedSqrt(r2 * r2 - y * y);
    if (backSag >= stop)
        return lostRay(r, RayLoss::backBeyondCenter);
    r.rotation = std::atan(checkedDiv(y, stop - backSag));
    if (std::fabs(r.rotation) <= kAxialRotation) {
        r.objectVergence = lens.nearVergence;
        return r;
    }
    if (const RayLoss loss = traceOblique(lens, geometry, y, r); loss != RayLoss::none)
        return lostRay(r, loss);
    return r;
}

}  // namespace kavenda
