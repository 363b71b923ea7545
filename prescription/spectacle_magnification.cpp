/*
 * Works out a lens meridian's spectacle magnification from its power, front surface power, centre
 * thickness and index, and applies it to a job's horizontal and vertical powers for a distant
 * object.
 */
#include "prescription/spectacle_magnification.h"

#include "common/calc_error.h"

#include <cmath>

namespace kavenda {
namespace {

constexpr double kEntrancePupilBehindCornea = 3.0;  // mm

}  // namespace

double spectacleMag(double power, double referenceDistance, double frontPower, double center, double n,
                    double objectDistance)
{
    // An object distance of 0 stands for a distant object and gives no vergence; otherwise the
    // sign is dropped, so 500 mm and -500 mm both give 2 D.
    const double vergence = objectDistance != 0.0 ? checkedDiv(1000.0, std::fabs(objectDistance)) : 0.0;
    const double h = 0.001 * referenceDistance;
    const double reducedThickness = checkedDiv(0.001 * center, n);
    const double g = 1.0 - reducedThickness * (frontPower - vergence);
    const double x = checkedDiv(frontPower - vergence, g) + power
                     - checkedDiv(frontPower, 1.0 - reducedThickness * frontPower);
    return checkedDiv(1.0 + vergence * h + vergence * 0.001 * center, g * (1.0 - h * x));
}

DistanceMagnification calcDistanceMag(const PrescriptionJob& job, Eye eye, const PowerMatrix& powers)
{
    const EyeJob& lens = eyeJob(job, eye);
    // Traditional adds 3 mm to the fitted vertex distance, so a 12 mm vertex gives 15 mm; Dynamic
    // takes the job's rotation distance instead.
    const double reference = job.options.dynamicMag ? job.rotationDistance : job.vertFit + kEntrancePupilBehindCornea;
    const double n = refractiveIndex(job);
    // The horizontal meridian takes powers.xx and the vertical powers.yy; the cross term xy plays
    // no part.
    return {
        spectacleMag(powers.xx, reference, lens.base, lens.center, n, 0.0),
        spectacleMag(powers.yy, reference, lens.base, lens.center, n, 0.0),
    };
}

}  // namespace kavenda
