#pragma once

#include "prescription/entry_fields.h"
#include "prescription/job_adjustment.h"
#include "prescription/prescription_job.h"

#include <functional>

namespace kavenda {

// Receives each input the calculation replaces, at the moment it does so.
using AdjustmentReport = std::function<void(const JobAdjustment&)>;

// The whole job, in a fixed order, from the window's fields to the results:
//  1. readJob; the tilted frame box; the reading level fitted to the frame;
//     the reading distance.
//  2. For the right eye, then the left: base curve, pupil height and PD
//     fitted to the frame; decentration; the refraction refitted to the
//     fitted vertex distance in minus-cylinder form; minimum blank;
//     automatic centre thickness (also for an entered thickness whose field
//     is still empty, at the tenth its field shows); near vision and distance magnification
//     (of the refitted lens as worn, not of the order); effective tilt; the
//     tilt-compensated order, classic or exact as the options say (the
//     classic order is kept beside the exact one), rounded to eighths with
//     the reading prism when the options say so.
//  3. Imbalance and aniseikonia between the eyes.
// Every fitting adjustment (with its warning) and every automatic centre
// thickness (without one) goes into the job and to report before the run
// goes on. From the eyes on, an arithmetic failure raises CalcError at once;
// what the run already placed in the job stays, and nothing in the job is
// ever NaN or infinite.
void calcLens(PrescriptionJob& job, const JobInputs& inputs, const AdjustmentReport& report);

}  // namespace kavenda
