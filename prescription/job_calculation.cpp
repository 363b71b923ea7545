#include "prescription/job_calculation.h"

#include "common/angles.h"
#include "common/eye_rotation.h"
#include "prescription/binocular_balance.h"
#include "prescription/decentration.h"
#include "prescription/eighth_rounding.h"
#include "prescription/frame_fitting.h"
#include "prescription/frame_geometry.h"
#include "prescription/lens_blank.h"
#include "prescription/near_vision.h"
#include "prescription/spectacle_magnification.h"
#include "prescription/tilt_compensation.h"

namespace kavenda {
namespace {

void reportIf(const std::optional<JobAdjustment>& adjustment, const AdjustmentReport& report)
{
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

    const double faceForm = eye == Eye::right ? tilt.face : -tilt.face;
    CompensatedRx order = compensateTilt(rx, faceForm, tilt.panto, refractiveIndex(job));
    if (job.options.roundEighths) {
        order = roundToEighths(order);
        lens.nearPrism = roundEighth(lens.nearPrism);
    }
    lens.newSphere = order.sphere;
    lens.newCylinder = order.cylinder;
    lens.newAxis = order.axis;
}

void calcEye(PrescriptionJob& job, Eye eye, const AdjustmentReport& report)
{
    fitToFrame(job, eye, report);
    placeOpticalCenter(job, eye);

    EyeJob& lens = eyeJob(job, eye);
    const SphCyl rx = vertexCompensate(lens.sphere, lens.cylinder, lens.axis, job.vertFit - job.vertRef);
    lens.blankRadius = calcBlankRadius(job, eye);
    if (job.options.autoCenter) {
        lens.center = calcCenter(rx.sphere, lens.blankRadius, refractiveIndex(job));
        reportIf(JobAdjustment{entryFieldOf(eye, EntryField::rtCenter), lens.center, {}}, report);
    }
    nearAndMagnification(job, eye, powerMatrix(rx));
    compensateEyeTilt(job, eye, rx);
}

}  // namespace

void calcLens(PrescriptionJob& job, const JobInputs& inputs, const AdjustmentReport& report)
{
    readJob(job, inputs);
    job.rotationDistance = job.vertFit + kCenterOfRotationBehindCornea;
    frameBox(job);
    reportIf(fitReadingLevel(job), report);
    job.nearDistance = calcNearDistance(job);

    for (Eye eye : {Eye::right, Eye::left})
        calcEye(job, eye, report);
    calcBinocular(job);
}

}  // namespace kavenda
