#pragma once

#include "prescription/prescription_job.h"

namespace kavenda {

// Where the optical centre of one lens lies.
struct Decentration {
    double ocHeight;  // above the datum line in the frontal plane, mm
    double decHor;    // from the box centre in the lens plane, towards the nose, mm
    double decVer;    // from the box centre in the lens plane, upwards, mm
};

// The optical centre sits straight in front of the pupil horizontally and at
// the pupil's height or on the datum line, as the options say. Seen along the
// line of sight on the tilted lens plane it lies at (u, v) from the box
// centre; the front surface there stands k = sqrt(o^2 - u^2 - v^2) -
// sqrt(o^2 - eyesize^2/4) forward of the surface at the box's half-width,
// which the tilts (w, p in radians) turn into a further w k across and p k
// up. Needs the eye's frontRadius (fitBaseCurve) and the tilted box
// (frameBox); a front radius shorter than the optical centre's or the box
// edge's distance from the box centre raises CalcError naming that point.
Decentration calcDecentration(const PrescriptionJob& job, Eye eye);

}  // namespace kavenda
