#pragma once

#include "prescription/spherocylinder.h"

namespace kavenda {

// Where the optical centre of one lens lies on the tilted lens, as the
// effective tilt needs it.
struct TiltedLensPosition {
    double panto;             // frame pantoscopic tilt p, radians
    double wrap;              // frame facial wrap w, radians
    double decHor;            // decentration in the lens plane towards the nose, mm
    double decVer;            // decentration in the lens plane upwards, mm
    double frontRadius;       // o, mm
    double center;            // centre thickness t, mm
    double rotationDistance;  // R, lens to the eye's centre of rotation, mm
    double above;             // pupil centre above the datum line, mm
    double ocHeight;          // optical centre above the datum line, mm
};

// Tilt of the lens at its optical centre against the line of sight, radians.
struct EffectiveTilt {
    double face;   // face-form tilt, positive for wrap with either eye
    double panto;  // pantoscopic tilt
};

// Each frame tilt less the turn of the front surface normal at the decentred
// optical centre (dec / o), then corrected for the line of sight, which comes
// from the centre of rotation R behind the lens: by asin((t/R) sin H) for the
// lens thickness and, vertically, by -(above - ocHeight)/R for a pupil that
// stands above the optical centre. With R near 27 mm an optical centre half a
// millimetre below the pupil per degree of pantoscopic tilt nearly cancels it.
EffectiveTilt effectiveTilt(const TiltedLensPosition& lens);

// The order for one tilted lens, axis in whole degrees 1 to 180.
struct CompensatedRx {
    double sphere;    // D
    double cylinder;  // D, 0 or negative
    double axis;      // degrees
};

// An axis given in radians between -pi and 3pi/2 as an order writes it: the
// nearest whole degree, a half going to the even neighbour, 1 to 180.
double wholeAxisDegrees(double axis);

// The prescription to order so that a thin lens worn with face-form tilt F
// and pantoscopic tilt P (radians) acts like rx. F is the right lens's
// effective face-form tilt; pass its negative for the left lens, which the
// wrap turns the mirror way in the common axis frame.
//
// The two tilts combine into one tilt theta about an oblique axis; the
// tangential meridian is the one that tilt foreshortens. Martin's formulas
// for a thin lens of index n tilted by theta raise the sagittal power by
//     Ls = 1 + sin^2(theta) / (2n)
// and the tangential power by
//     Mt = (n + sin^2(theta) / 2) / (n cos^2(theta)) = Ls / cos^2(theta),
// and the cross term by sqrt(Ls Mt). Dividing the power matrix, written in
// the tangential frame, by these factors gives the order, whose principal
// powers and axis are then turned back into the wearer's frame.
CompensatedRx compensateTilt(const SphCyl& rx, double faceForm, double panto, double n);

// The same order before its axis is rounded: the axis in radians, between
// -pi and 3pi/2.
SphCyl compensateTiltUnrounded(const SphCyl& rx, double faceForm, double panto, double n);

}  // namespace kavenda
