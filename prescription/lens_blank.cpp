#include "prescription/lens_blank.h"

#include "common/calc_error.h"
#include "common/format_value.h"
#include "prescription/frame_geometry.h"

#include <algorithm>
#include <cmath>

namespace kavenda {
namespace {

constexpr double kPlusEdge = 1.0;          // mm
constexpr double kHighIndexCenter = 1.5;   // mm
constexpr double kLowIndexCenter = 2.0;    // mm
constexpr double kHighIndexAbove = 1.525;

// The thickness iteration stops when a pass moves t by less than this (mm).
constexpr double kThicknessTolerance = 0.001;
// Each pass shrinks the change by a factor of about 0.3 even for the
// steepest lenses the window offers; one that has not settled by then has no
// thickness.
constexpr int kMaximumPasses = 100;

// Sag (mm, towards the eye) at height y of a sphere of curvature c (1/mm,
// positive with its centre towards the eye), in the form that stays exact
// for a flat surface: c y^2 / (1 + sqrt(1 - c^2 y^2)). A sphere whose radius
// is shorter than y ends before it, which the error names by its surface.
double sphereSag(double curvature, double y, const char* surface)
{
    const double radicand = 1.0 - curvature * curvature * y * y;
    if (radicand < 0.0)
        throw CalcError(std::string("the ") + surface + " surface cannot reach the " + formatValue(y, "0.00")
                        + " mm blank radius");
    return curvature * y * y / (1.0 + checkedSqrt(radicand));
}

}  // namespace

double calcBlankRadius(const PrescriptionJob& job, Eye eye)
{
    const EyeJob& lens = eyeJob(job, eye);
    double radius = 0.0;
    for (std::size_t i = 0; i < kOutlinePointCount; ++i) {
        const Point2 p = outlinePoint(job, i, {lens.decHor, lens.decVer});
        radius = std::max(radius, std::hypot(p.x, p.y));
    }
    return checkFinite(radius);
}

double calcCenter(double sphere, double blankRadius, double frontRadius, double n)
{
    if (sphere <= 0.0)
        return n > kHighIndexAbove ? kHighIndexCenter : kLowIndexCenter;

    const double frontCurvature = checkedDiv(1.0, frontRadius);
    const double frontPower = 1000.0 * (n - 1.0) * frontCurvature;  // F1, D
    const double frontSag = sphereSag(frontCurvature, blankRadius, "front");
    // The parabolic sags of a thin lens give the first estimate.
    double t = kPlusEdge + checkedDiv(0.0005 * blankRadius * blankRadius * sphere, n - 1.0);
    for (int pass = 0; pass < kMaximumPasses; ++pass) {
        const double previous = t;
        const double backPower = sphere - checkedDiv(frontPower, 1.0 - 0.001 * previous * frontPower / n);
        const double backCurvature = backPower / (1000.0 * (1.0 - n));
        t = checkFinite(kPlusEdge + frontSag - sphereSag(backCurvature, blankRadius, "back"));
        if (std::fabs(t - previous) < kThicknessTolerance)
            return std::max(t, kPlusEdge);
    }
    throw CalcError("the centre thickness does not settle");
}

}  // namespace kavenda
