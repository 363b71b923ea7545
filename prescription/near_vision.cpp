#include "prescription/near_vision.h"

#include "common/calc_error.h"
#include "prescription/spectacle_magnification.h"

#include <algorithm>

namespace kavenda {
namespace {

constexpr double kHighAddAbove = 2.50;          // D
constexpr double kStandardNearDistance = 400.0; // mm

}  // namespace

double calcNearDistance(const PrescriptionJob& job)
{
    const double add = std::max(job.right.add, job.left.add);
    return add > kHighAddAbove ? 1000.0 / add : kStandardNearDistance;
}

NearVision calcNearVision(const PrescriptionJob& job, Eye eye, const PowerMatrix& powers)
{
    const EyeJob& lens = eyeJob(job, eye);
    const double n = refractiveIndex(job);
    const double r = job.rotationDistance;
    const double magHor = spectacleMag(powers.xx, r, lens.base, lens.center, n, job.nearDistance);
    const double magVer = spectacleMag(powers.yy, r, lens.base, lens.center, n, job.nearDistance);

    NearVision near;
    near.nearLevel = magVer * (lens.above - job.options.readingLevel - lens.ocHeight);
    near.pdNear = lens.pd - magHor * lens.pd * checkedDiv(r, job.nearDistance + r);
    // Decentrations in cm; the inward turn moves the line of sight along +x
    // (the observer's right) for the right eye and along -x for the left.
    const double inwardAlongX = eye == Eye::right ? 1.0 : -1.0;
    near.nearPrism = -0.1 * powers.yy * near.nearLevel - inwardAlongX * 0.1 * powers.xy * (lens.pd - near.pdNear);
    return near;
}

}  // namespace kavenda
