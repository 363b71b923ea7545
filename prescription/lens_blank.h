#pragma once

#include "prescription/prescription_job.h"

namespace kavenda {

// Half the minimum blank size, mm: the farthest point of the job's frame
// outline, scaled to its box, from the eye's decentred optical centre.
double calcBlankRadius(const PrescriptionJob& job, Eye eye);

// Automatic centre thickness t, mm. A lens whose most plus meridian S (the
// sphere of the vertex-compensated prescription in minus-cylinder form, D) is
// plus gets an edge of exactly 1 mm at the blank radius y in that meridian:
//     t = 1 + s1(y) - s2(y)
// with s1 the sag of the spherical front of radius o (mm) and s2 the sag of
// the back surface in that meridian, whose power is refitted to t so that the
// lens keeps its back vertex power:
//     F2 = S - F1 / (1 - 0.001 t F1 / n),   F1 = 1000 (n - 1) / o.
// The two depend on each other, so t is iterated to 0.001 mm. Sags are exact
// (sphere r - sqrt(r^2 - y^2)), not the parabolic y^2 / 2r, which makes steep
// plus lenses millimetres too thin. A weak plus lens on a steep base has a
// back steeper than its front and is thinnest at the centre; it keeps 1 mm
// there. Other lenses get the minimum centre thickness: 1.5 mm in materials
// above index 1.525, 2.0 mm in the rest.
// Raises CalcError when the front or the back sphere cannot reach the blank
// radius, or the thickness does not settle.
double calcCenter(double sphere, double blankRadius, double frontRadius, double n);

}  // namespace kavenda
