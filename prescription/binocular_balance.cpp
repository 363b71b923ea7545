/*
 * Fills in each eye's binocular comparison from the reading prisms and magnifications both eyes
 * already carry.
 */
#include "prescription/binocular_balance.h"

#include "common/calc_error.h"

namespace kavenda {
namespace {

double aniseikonia(const EyeJob& eye, const EyeJob& other)
{
    // Ratios of 1.02 vertical and 1.00 horizontal give sqrt(1.02) ≈ 1.01; the other eye then gets
    // sqrt(1/1.02) ≈ 0.99.
    return checkedSqrt(checkedDiv(eye.magVer, other.magVer) * checkedDiv(eye.magHor, other.magHor));
}

}  // namespace

void calcBinocular(PrescriptionJob& job)
{
    const double rightAniseikonia = aniseikonia(job.right, job.left);
    const double leftAniseikonia = aniseikonia(job.left, job.right);
    // The two imbalances are always negatives of each other: reading prisms of 2 and 0.5 give 1.5
    // and -1.5.
    job.right.imbalance = job.right.nearPrism - job.left.nearPrism;
    job.left.imbalance = job.left.nearPrism - job.right.nearPrism;
    job.right.aniseikonia = rightAniseikonia;
    job.left.aniseikonia = leftAniseikonia;
}

}  // namespace kavenda
