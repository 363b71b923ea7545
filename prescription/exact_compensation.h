#pragma once

#include "prescription/prescription_job.h"
#include "prescription/spherocylinder.h"
#include "prescription/tilt_compensation.h"
#include "prescription/worn_lens.h"

namespace kavenda {

// The exact tilt compensation of one lens: the order (sphere, minus
// cylinder, axis) of the real lens that, worn as the fitting describes, gives
// the eye the wanted prescription, found by ray tracing instead of by the
// thin-lens tilt factors.
//
// Martin's factors (compensateTilt) treat the lens as thin and tilted by one
// effective angle. They hold within a few hundredths of a dioptre for
// moderate lenses, but a thick, steep lens bends the line of sight more than
// they allow (the classic order for +12.00 on a 16.00 base tilted 20 degrees
// gives the eye about 1 D too little in one meridian), and a wrapped lens
// seen from above or below its optical centre, along a line of sight
// inclined by delta, shows its meridians rotated by about
// atan(sin w tan delta), which they never apply.
//
// Here the order O is a power matrix (xx, yy, xy) in the lens's own frame,
// and V(O) = receivedVergence(wearLens(fitting, O)) is what the eye
// receives; the order wanted is the root of P - V(O), P the prescription's
// matrix. The classic compensation (compensateTilt with the lens's effective
// tilts) is a linear map H close to the inverse of V's derivative. The
// search starts from the classic order O = H P and steps
//     O += H (P - V(O)),
// each step a real-ray trace; after each, Broyden's update (Broyden 1965)
// corrects H by what the step did to V, so that the classic formulas'
// corrector becomes exact as the steps go. It settles in a handful of steps
// for ordinary jobs and within a few dozen for lenses tilted 50 degrees or
// more; the trace decides when it is done, at 1e-6 D in every meridian.
//
// rx and the result are in the fitting's frame: for a left lens, mirror the
// axes before and after (a -> pi - a), and give the effective face-form tilt
// with its own sign. The result's axis is in radians, 0 <= axis < pi, 0 when
// it has no cylinder. Raises CalcError when a ray misses a surface or the
// steps do not settle.
SphCyl compensateTiltExact(const LensFitting& fitting, const SphCyl& rx, const EffectiveTilt& tilt);

// The exact order for one eye of a job whose fitting, centre thickness and
// effective tilts are already calculated, in the wearer's common axis frame:
// the left lens is solved as the mirror image of a right one. rx is the
// eye's vertex-compensated prescription; the result's axis is in radians,
// 0 <= axis < pi, not yet rounded.
SphCyl compensateEyeExact(const PrescriptionJob& job, Eye eye, const SphCyl& rx, const EffectiveTilt& tilt);

}  // namespace kavenda
