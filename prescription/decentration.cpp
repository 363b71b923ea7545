#include "prescription/decentration.h"

#include "common/angles.h"
#include "common/calc_error.h"
#include "common/format_value.h"
#include "prescription/frame_geometry.h"

#include <cmath>
#include <string>

namespace kavenda {
namespace {

// sqrt(o^2 - r^2): from the front sphere's centre along its axis to the
// surface at r mm from the axis. A sphere whose radius is shorter than r
// ends before that point, which the error names.
double frontSurfaceDepth(double frontRadius, double r, const char* point)
{
    const double radicand = frontRadius * frontRadius - r * r;
    if (radicand < 0.0)
        throw CalcError(std::string("the front surface cannot reach the ") + point + ", " + formatValue(r, "0.00")
                        + " mm from the box centre");
    return checkedSqrt(radicand);
}

}  // namespace

Decentration calcDecentration(const PrescriptionJob& job, Eye eye)
{
    const EyeJob& lens = eyeJob(job, eye);
    const double panto = degToRad(job.framePanto);
    const double wrap = degToRad(job.frameWrap);
    const double ocHeight = job.options.ocAtPupil ? lens.above : 0.0;
    const Point2 center = projectToLens({job.boxCenter - lens.pd, ocHeight}, panto, wrap);

    const double centerSag = frontSurfaceDepth(lens.frontRadius, std::hypot(center.x, center.y), "optical centre");
    const double edgeSag = frontSurfaceDepth(lens.frontRadius, job.eyesize / 2.0, "box edge");
    const double forward = centerSag - edgeSag;
    return {ocHeight, center.x + wrap * forward, center.y + panto * forward};
}

}  // namespace kavenda
