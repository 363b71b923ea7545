#pragma once

#include "prescription/prescription_job.h"

namespace kavenda {

// The two eyes compared, once both are calculated: each eye's vertical
// imbalance at reading (its reading prism less the other eye's) and its
// equivalent aniseikonia, the geometric mean over the vertical and
// horizontal meridians of its magnification divided by the other eye's.
void calcBinocular(PrescriptionJob& job);

}  // namespace kavenda
