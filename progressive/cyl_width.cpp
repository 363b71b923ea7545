/*
 * Measures one lens row's low-astigmatism width by marching out along +x in 0.1 mm steps, then
 * doubling.
 */
#include "progressive/cyl_width.h"

#include "common/calc_error.h"
#include "progressive/point_optics.h"

namespace kavenda {
namespace {
constexpr double kSearchStep = 0.1;  // mm
}  // namespace

double calcCylWidth(const ProgressiveDesign& design, double y, double threshold)
{
    // The half chord bounds the march, e.g. y = 15 gives sqrt(625 - 225) = 20 mm.
    const double halfChord = checkedSqrt(kLensRadius * kLensRadius - y * y);
    const PointAnalyser analyse(design, kDefaultPupilRadius);
    double x = 0.0;
    double cylinder = 0.0;
    do {
        x += kSearchStep;
        cylinder = analyse(x, y).cylinder;
    } while (x < halfChord && cylinder < threshold);
    return 2.0 * x;
}

}  // namespace kavenda
