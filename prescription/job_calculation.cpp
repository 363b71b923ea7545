/*
 * Runs one job from the window's inputs to its results. Each step writes into the job or the eye's
 * EyeJob, and later steps read those values, so the order of the calls carries data: frame fits,
 * then decentration, vertex refit, blank, centre thickness, near vision and tilt compensation.
 * Each adjustment goes to the report callback as soon as it is made. A CalcError in one eye
 * becomes that eye's failure text, and the other eye still runs.
 */
#include "prescription/job_calculation.h"

#include "common/angles.h"
#include "common/calc_error.h"
#include "common/eye_rotation.h"
#include "common/format_value.h"
#include "prescription/binocular_balance.h"
#include "prescription/decentration.h"
#include "prescription/eighth_rounding.h"
#include "prescription/exact_compensation.h"
#include "prescription/frame_fitting.h"
#include "prescription/frame_geometry.h"
#include "prescription/lens_blank.h"
#include "prescription/near_vision.h"
#include "prescription/parse_entry.h"
#include "prescription/spectacle_magnification.h"
#include "prescription/tilt_compensation.h"

namespace kavenda {
namespace {

void reportIf(const std::optional<JobAdjustment>& adjustment, const AdjustmentReport& report)
{
    // An empty std::function would throw std::bad_function_call if called, so a missing callback
    // simply drops the report.
    if (adjustment && report)
        report(*adjustment);
}

void fitToFrame(PrescriptionJob& job, Eye eye, const AdjustmentReport& report)
{
    reportIf(fitBaseCurve(job, eye), report);
    reportIf(fitPupilAbove(job, eye), report);
    reportIf(fitPD(job, eye), report);
}

void placeOpticalCenter(PrescriptionJob& job, Eye eye)
{
    const Decentration placed = calcDecentration(job, eye);
    EyeJob& lens = eyeJob(job, eye);
    lens.ocHeight = placed.ocHeight;
    lens.decHor = placed.decHor;
    lens.decVer = placed.decVer;
}

void nearAndMagnification(PrescriptionJob& job, Eye eye, const PowerMatrix& powers)
{
    const NearVision near = calcNearVision(job, eye, powers);
    EyeJob& lens = eyeJob(job, eye);
    lens.nearLevel = near.nearLevel;
    lens.pdNear = near.pdNear;
    lens.nearPrism = near.nearPrism;
    const DistanceMagnification mag = calcDistanceMag(job, eye, powers);
    lens.magHor = mag.hor;
    lens.magVer = mag.ver;
}

void compensateEyeTilt(PrescriptionJob& job, Eye eye, const SphCyl& rx)
{
    EyeJob& lens = eyeJob(job, eye);
    const EffectiveTilt tilt = effectiveTilt({degToRad(job.framePanto), degToRad(job.frameWrap), lens.decHor,
                                              lens.decVer, lens.frontRadius, lens.center, job.rotationDistance,
                                              lens.above, lens.ocHeight});
    lens.tiltFace = tilt.face;
    lens.tiltPanto = tilt.panto;

    // The face-form sign flips for the left eye, so the same effective tilt gives the mirrored
    // correction on the other side of the face.
    const double faceForm = eye == Eye::right ? tilt.face : -tilt.face;
    CompensatedRx classic = compensateTilt(rx, faceForm, tilt.panto, refractiveIndex(job));
    // order starts as the classic result and is replaced only in exact mode, so the classic fields
    // always hold the thin-lens result.
    CompensatedRx order = classic;
    if (job.options.compensation == TiltCompensation::exact) {
        const SphCyl exact = compensateEyeExact(job, eye, rx, tilt);
        order = {exact.sphere, exact.cylinder, wholeAxisDegrees(exact.axis)};
    }
    // nearPrism was set by nearAndMagnification, so this must run after it, or the rounded prism
    // would be overwritten.
    if (job.options.roundEighths) {
        classic = roundToEighths(classic);
        order = roundToEighths(order);
        lens.nearPrism = roundEighth(lens.nearPrism);
    }
    lens.classicSphere = classic.sphere;
    lens.classicCylinder = classic.cylinder;
    lens.classicAxis = classic.axis;
    lens.newSphere = order.sphere;
    lens.newCylinder = order.cylinder;
    lens.newAxis = order.axis;
}

bool centerFieldEmpty(const JobInputs& inputs, Eye eye)
{
    return inputs.texts[static_cast<std::size_t>(entryFieldOf(eye, EntryField::rtCenter))].empty();
}

// The automatic centre thickness, when the options ask for it or the eye's
// centre thickness field is still empty (as before a window's first
// calculation): an entered thickness is then the automatic one as its field
// shows it.
void fillCenter(PrescriptionJob& job, Eye eye, const SphCyl& rx, bool centerEmpty, const AdjustmentReport& report)
{
    // Runs when autoCenter is on, or when the field is still empty even with autoCenter off; an
    // entered thickness in a filled field is kept.
    if (!job.options.autoCenter && !centerEmpty)
        return;
    EyeJob& lens = eyeJob(job, eye);
    const EntryField field = entryFieldOf(eye, EntryField::rtCenter);
    // Needs blankRadius and the fitted frontRadius, so it must follow calcBlankRadius and
    // fitBaseCurve.
    lens.center = calcCenter(rx.sphere, lens.blankRadius, lens.frontRadius, refractiveIndex(job));
    // Passing the value through the field's pattern and back makes the job hold the same value as
    // the text the field will show.
    if (!job.options.autoCenter)
        lens.center = parseEntry(formatValue(lens.center, entryRule(field).pattern));
    // Reported each time it is computed, with an empty warning, so the field always shows the
    // value the calculation used.
    reportIf(JobAdjustment{field, lens.center, {}}, report);
}

void calcEye(PrescriptionJob& job, Eye eye, bool centerEmpty, const AdjustmentReport& report)
{
    fitToFrame(job, eye, report);
    // Decentration follows the fitting so that it reads the pupil height and PD the fitting may
    // have moved.
    placeOpticalCenter(job, eye);

    EyeJob& lens = eyeJob(job, eye);
    // The refraction is carried over vertFit - vertRef; when the two vertex distances are equal
    // the difference is zero.
    const SphCyl rx = vertexCompensate(lens.sphere, lens.cylinder, lens.axis, job.vertFit - job.vertRef);
    lens.blankRadius = calcBlankRadius(job, eye);
    fillCenter(job, eye, rx, centerEmpty, report);
    nearAndMagnification(job, eye, powerMatrix(rx));
    // Last, because it reads the centre thickness, the decentration and ocHeight set by the
    // earlier steps.
    compensateEyeTilt(job, eye, rx);
}

// One eye made, or why it could not be.
std::optional<std::string> madeOrWhyNot(PrescriptionJob& job, Eye eye, bool centerEmpty,
                                        const AdjustmentReport& report)
{
    try {
        // A throw here leaves the eye's earlier steps in the job, which is why a failed eye's
        // values are not to be shown.
        calcEye(job, eye, centerEmpty, report);
    } catch (const CalcError& error) {
        return error.what();
    }
    return std::nullopt;
}

}  // namespace

const std::optional<std::string>& failureOf(const EyeFailures& failures, Eye eye)
{
    return eye == Eye::right ? failures.right : failures.left;
}

std::string eyeFailureText(Eye eye, const std::string& reason)
{
    return std::string(eye == Eye::right ? "right lens (OD): " : "left lens (OS): ") + reason;
}

EyeFailures calcLens(PrescriptionJob& job, const JobInputs& inputs, const AdjustmentReport& report)
{
    readJob(job, inputs);
    // rotationDistance feeds the effective tilt of each eye, so it is set before either eye runs.
    job.rotationDistance = job.vertFit + kCenterOfRotationBehindCornea;
    // The tilted box must be current before fitReadingLevel and every per-eye check test against
    // it.
    frameBox(job);
    reportIf(fitReadingLevel(job), report);
    job.nearDistance = calcNearDistance(job);

    // Read before the run, whose reports may fill these fields.
    const bool rightCenterEmpty = centerFieldEmpty(inputs, Eye::right);
    const bool leftCenterEmpty = centerFieldEmpty(inputs, Eye::left);
    EyeFailures failures;
    failures.right = madeOrWhyNot(job, Eye::right, rightCenterEmpty, report);
    failures.left = madeOrWhyNot(job, Eye::left, leftCenterEmpty, report);
    // Binocular values compare both eyes' results, so they are computed only when neither eye
    // failed.
    if (!failures.right && !failures.left)
        calcBinocular(job);
    return failures;
}

}  // namespace kavenda
