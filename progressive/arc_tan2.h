#pragma once

namespace kavenda {

// Angle (radians, in (-pi, pi]) of the vector (b, a), that is the arctangent
// of a / b in the right quadrant. Components smaller than 0.00001 in
// magnitude count as zero when b is: the direction of a vector that short
// carries no information, so a vanishing vector gives 0 and a vertical one
// +pi/2 or -pi/2 (a of 0 or below gives -pi/2).
double calcArcTan2(double a, double b);

}  // namespace kavenda
