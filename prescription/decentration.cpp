#include "prescription/decentration.h"

#include "common/angles.h"
#include "common/calc_error.h"
#include "prescription/frame_geometry.h"

namespace kavenda {

Decentration calcDecentration(const PrescriptionJob& job, Eye eye)
{
    const EyeJob& lens = eyeJob(job, eye);
    const double panto = degToRad(job.framePanto);
    const double wrap = degToRad(job.frameWrap);
    const double ocHeight = job.options.ocAtPupil ? lens.above : 0.0;
    const Point2 center = projectToLens({job.boxCenter - lens.pd, ocHeight}, panto, wrap);

    const double o2 = lens.frontRadius * lens.frontRadius;
    const double centerSag = checkedSqrt(o2 - center.x * center.x - center.y * center.y);
    const double edgeSag = checkedSqrt(o2 - job.eyesize * job.eyesize / 4.0);
    const double forward = centerSag - edgeSag;
    return {ocHeight, center.x + wrap * forward, center.y + panto * forward};
}

}  // namespace kavenda
