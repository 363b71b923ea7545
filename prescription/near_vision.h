#pragma once

#include "prescription/prescription_job.h"
#include "prescription/spherocylinder.h"

namespace kavenda {

// Reading distance from the lens, mm: 1000 / the larger add when either add
// is above 2.50 D, else 400 mm.
double calcNearDistance(const PrescriptionJob& job);

// One eye reading at the job's nearDistance.
struct NearVision {
    double nearLevel;  // reading point relative to the optical centre, mm, up positive
    double pdNear;     // middle of the bridge to the line of sight at the lens, mm
    double nearPrism;  // vertical prism at the reading point, prism dioptres, base up positive
};

// The eye looks readingLevel mm below its pupil centre and turns in towards
// a reading point on the midline; the lens lies R = rotationDistance in front
// of its centre of rotation. Both movements on the lens are scaled by the
// near magnification seen from the centre of rotation. The vertical prism
// follows Prentice's rule (prism = decentration in cm x power) with the
// vertical power and, for an oblique cylinder, the cross term acting on the
// inward movement, which points the other way along x for the left eye.
// powers is the eye's power matrix (vertex-compensated, before tilt).
NearVision calcNearVision(const PrescriptionJob& job, Eye eye, const PowerMatrix& powers);

}  // namespace kavenda
