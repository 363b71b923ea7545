#pragma once

#include "geometrical/optical_element.h"

namespace kavenda {

// The paraxial image of an object arrow standing on the axis. Positions in
// metres from the element centre, heights in millimetres, vergences in
// dioptres; distances from the principal planes are positive to the right.
struct ElementImage {
    double objectPosition = 0.0;  // xo, m
    double objectHeight = 0.0;    // h, mm
    double objectDistance = 0.0;  // l = xo - P, m
    double objectVergence = 0.0;  // L = n1/l, D
    double imageVergence = 0.0;   // L' = L + Fe, D
    double imageDistance = 0.0;   // l' = n2/L', m from P' (the image lies at P' + l')
    double magnification = 0.0;   // m = n1 l' / (n2 l), lateral
    double imageHeight = 0.0;     // h' = m h, mm
};

// Images an object at xo of height h through the element by the vergence
// relation L' = L + Fe.
//
// Near the principal plane and the focal plane the vergences are capped:
// an object within 1 mm of P has L = 1000 n1 D (whichever side it lies), an
// image vergence under 0.001 D puts the image 1000 |n2| m away, and an object
// within 5 mm of P is imaged at P' with unit magnification. Never throws: an
// arithmetic failure leaves every distance, vergence, the magnification and
// the image height at zero.
ElementImage calcImage(const OpticalElement& element, double objectPosition, double objectHeight);

}  // namespace kavenda
