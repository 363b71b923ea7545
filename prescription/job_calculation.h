#pragma once

#include "prescription/entry_fields.h"
#include "prescription/job_adjustment.h"
#include "prescription/prescription_job.h"

#include <functional>
#include <optional>
#include <string>

namespace kavenda {

// Receives each input the calculation replaces, at the moment it does so.
using AdjustmentReport = std::function<void(const JobAdjustment&)>;

// For each eye that could not be made, why, in the engine's words
// ("the front surface cannot reach the 31.23 mm blank radius"); nothing for
// an eye whose results are in the job.
struct EyeFailures {
    std::optional<std::string> right;
    std::optional<std::string> left;
};

const std::optional<std::string>& failureOf(const EyeFailures& failures, Eye eye);

// A failure as a sentence that names its eye: "right lens (OD): ...".
std::string eyeFailureText(Eye eye, const std::string& reason);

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
// goes on. An arithmetic failure in an eye ends that eye at once and is
// returned as its failure; the other eye is made all the same, and the
// values between the eyes only when both are. What the run placed in the
// job stays: a failed eye's results, and the values between the eyes after
// any failure, belong to no one set of inputs and are not to be shown.
// Nothing in the job is ever NaN or infinite.
EyeFailures calcLens(PrescriptionJob& job, const JobInputs& inputs, const AdjustmentReport& report);

}  // namespace kavenda
