#pragma once

#include "prescription/prescription_job.h"
#include "prescription/spherocylinder.h"

namespace kavenda {

// Spectacle magnification of one lens meridian of power F (D) with front
// surface power F1 (D), centre thickness t (mm) and index n, seen from a
// reference point h mm behind the lens, for an object d mm in front of the
// lens (0 for a distant one). With the object vergence V = 1000/|d| D and
// lengths in metres:
//     g = 1 - (t/n)(F1 - V)
//     X = (F1 - V)/g + F - F1 / (1 - (t/n) F1)
//     M = (1 + V h + V t) / (g (1 - h X))
// For a distant object this is the shape factor 1 / (1 - (t/n) F1) times the
// power factor 1 / (1 - h F).
double spectacleMag(double power, double referenceDistance, double frontPower, double center, double n,
                    double objectDistance);

// Magnification of one eye's lens for a distant object.
struct DistanceMagnification {
    double hor;  // horizontal meridian
    double ver;  // vertical meridian
};

// Seen from the entrance pupil, 3 mm behind the cornea ("Traditional"), or
// from the centre of rotation, 13.5 mm behind it ("Dynamic").
DistanceMagnification calcDistanceMag(const PrescriptionJob& job, Eye eye, const PowerMatrix& powers);

}  // namespace kavenda
