#pragma once

#include "prescription/job_adjustment.h"
#include "prescription/prescription_job.h"

#include <optional>

namespace kavenda {

// The fitting checks. Each tests one input against the frame (the tilted box
// of frameBox, which must be current), moves it where it does not fit, and
// returns the adjustment with its warning; nothing when the input fits.

// Lowers the reading level to the largest whole millimetre at which the
// reading point of the lower pupil stays inside the tilted box, once for the
// job rather than per eye. Where even the smallest level of 5 mm leaves the
// reading point below the box, the level is held at 5 mm and the warning is
// given once for each new lowest fitting level (or new requested level), not
// at every calculation. Tested against the pupil heights as entered.
std::optional<JobAdjustment> fitReadingLevel(PrescriptionJob& job);

// Sets the eye's frontRadius from its base curve (1000 (n - 1) / base, a
// flat front below 0.001 D). The front surface must reach from the optical
// centre in front of the pupil to the far side of the box,
// |eyesize/2 + bridge/2 - pd| + eyesize/2 on the untilted box; a shorter
// radius becomes that distance plus 0.5 mm, and the base curve follows.
std::optional<JobAdjustment> fitBaseCurve(PrescriptionJob& job, Eye eye);

// A pupil above or below the tilted box goes to its edge, to the last tenth
// of a millimetre inside it, so that the height the field shows still fits.
std::optional<JobAdjustment> fitPupilAbove(PrescriptionJob& job, Eye eye);

// A pupil beyond the temporal side of the tilted box (pd > 2 boxHalfWidth +
// bridge/2) or inside its nasal side (pd < bridge/2) goes to that side, to
// the last tenth of a millimetre inside it, so that the PD the field shows
// still fits.
std::optional<JobAdjustment> fitPD(PrescriptionJob& job, Eye eye);

}  // namespace kavenda
