#include "prescription/worn_lens.h"

#include "common/calc_error.h"
#include "prescription/frame_geometry.h"

#include <cmath>

namespace kavenda {
namespace {

// The primary line of sight meets the back surface where the line's depth
// along a and the surface's sag there agree this closely (mm).
constexpr double kMeetingTolerance = 1e-10;
// The secant steps converge in three or four; more means no meeting.
constexpr int kMaximumSteps = 50;

// A direction of the lens plane (x towards the nose, y up, z its normal
// towards the eye) in the frame's coordinates.
Vector3 lensPlaneDirection(const Point3& direction, const LensFitting& fitting)
{
    const Point3 turned = tiltRotate(direction, fitting.panto, fitting.wrap);
    return {turned.x, turned.y, turned.z};
}

// Curvature (1/mm) of the back surface that gives the back vertex power F
// (D) in one meridian behind the front and the thickness of the fitting.
double backCurvature(double power, const LensFitting& fitting)
{
    const double n = fitting.index;
    const double frontPower = 1000.0 * (n - 1.0) / fitting.frontRadius;
    const double backPower = power - checkedDiv(frontPower, 1.0 - 0.001 * fitting.center * frontPower / n);
    return backPower / (1000.0 * (1.0 - n));
}

// Where the primary line of sight through the pupil (X = pupilX,
// Y = pupilY) meets the back surface: the root in Z of the line's depth
// behind B along a less the back sag under it, by the secant method from
// the plane of the back vertex.
Vector3 backBehindPupil(const WornLens& lens, const LensFitting& fitting)
{
    const Vector3& a = lens.axis;
    const Vector3& b = lens.backVertex;
    const auto depthLessSag = [&](double z) {
        const Vector3 rel = Vector3{fitting.pupilX, fitting.pupilY, z} - b;
        return dot(rel, a) - backSag(lens, dot(rel, lens.cylinderAxis), dot(rel, lens.acrossAxis));
    };
    double z0 = b.z - checkedDiv((fitting.pupilX - b.x) * a.x + (fitting.pupilY - b.y) * a.y, a.z);
    double g0 = depthLessSag(z0);
    double z1 = z0 - checkedDiv(g0, a.z);
    for (int step = 0; step < kMaximumSteps; ++step) {
        const double g1 = depthLessSag(z1);
        if (std::fabs(g1) < kMeetingTolerance)
            return {fitting.pupilX, fitting.pupilY, z1};
        const double slope = checkedDiv(g1 - g0, z1 - z0);
        z0 = z1;
        g0 = g1;
        z1 -= checkedDiv(g1, slope);
    }
    throw CalcError("the line of sight through the pupil does not meet the back surface");
}

}  // namespace

double backSag(const WornLens& lens, double u, double v)
{
    const double ku = lens.curvatureAlong;
    const double kv = lens.curvatureAcross;
    const double reach = checkedSqrt(1.0 - ku * ku * u * u - kv * kv * v * v);
    return (ku * u * u + kv * v * v) / (1.0 + reach);
}

WornLens wearLens(const LensFitting& fitting, const SphCyl& order)
{
    WornLens lens;
    const double o = fitting.frontRadius;
    lens.frontRadius = o;
    lens.index = fitting.index;
    lens.rotationDistance = fitting.rotationDistance;

    // The front sphere meets the lens plane on the circle of half the
    // eyesize about the box centre.
    const Vector3 planeNormal = lensPlaneDirection({0.0, 0.0, 1.0}, fitting);
    lens.frontCenter = checkedSqrt(o * o - fitting.eyesize * fitting.eyesize / 4.0) * planeNormal;

    // The optical centre straight ahead of the pupil, on the front (the
    // meeting facing the light), and the optical axis through it.
    const double dx = fitting.pupilX - lens.frontCenter.x;
    const double dy = fitting.ocHeight - lens.frontCenter.y;
    const double reach = checkedSqrt(o * o - dx * dx - dy * dy);
    lens.opticalCenter = {fitting.pupilX, fitting.ocHeight, lens.frontCenter.z - reach};
    lens.axis = unit(lens.frontCenter - lens.opticalCenter);
    lens.backVertex = lens.opticalCenter + fitting.center * lens.axis;

    // The lens's horizontal seen square on along the axis; the order's axis
    // turns from it towards the lens's vertical.
    const Vector3 planeHorizontal = lensPlaneDirection({1.0, 0.0, 0.0}, fitting);
    const Vector3 horizontal = unit(planeHorizontal - dot(planeHorizontal, lens.axis) * lens.axis);
    const Vector3 vertical = cross(lens.axis, horizontal);
    lens.cylinderAxis = std::cos(order.axis) * horizontal + std::sin(order.axis) * vertical;
    lens.acrossAxis = cross(lens.axis, lens.cylinderAxis);
    lens.curvatureAlong = backCurvature(order.sphere, fitting);
    lens.curvatureAcross = backCurvature(order.sphere + order.cylinder, fitting);

    lens.rotationCenter = backBehindPupil(lens, fitting) + Vector3{0.0, 0.0, fitting.rotationDistance};
    return lens;
}

}  // namespace kavenda
