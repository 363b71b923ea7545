#include "prescription/lens_blank.h"

#include "common/calc_error.h"
#include "prescription/frame_geometry.h"

#include <algorithm>
#include <cmath>

namespace kavenda {
namespace {

constexpr double kPlusEdge = 1.0;          // mm
constexpr double kHighIndexCenter = 1.5;   // mm
constexpr double kLowIndexCenter = 2.0;    // mm
constexpr double kHighIndexAbove = 1.525;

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

double calcCenter(double sphere, double blankRadius, double n)
{
    if (sphere > 0.0)
        return checkFinite(kPlusEdge + checkedDiv(0.0005 * blankRadius * blankRadius * sphere, n - 1.0));
    return n > kHighIndexAbove ? kHighIndexCenter : kLowIndexCenter;
}

}  // namespace kavenda
