#pragma once

#include "prescription/prescription_job.h"

namespace kavenda {

// Half the minimum blank size, mm: the farthest point of the job's frame
// outline, scaled to its box, from the eye's decentred optical centre.
double calcBlankRadius(const PrescriptionJob& job, Eye eye);

// Automatic centre thickness, mm, from the most plus meridian S (the sphere
// of the vertex-compensated prescription in minus-cylinder form, D). A plus
// lens keeps a 1 mm edge at the blank's edge, its sag taken as
// y^2 S / (2000 (n - 1)); other lenses get 1.5 mm in materials above index
// 1.525 and 2.0 mm in the rest.
double calcCenter(double sphere, double blankRadius, double n);

}  // namespace kavenda
