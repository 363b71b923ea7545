#pragma once

#include "prescription/tilt_compensation.h"

namespace kavenda {

// x on the eighth-dioptre grid as an order writes it, with two decimals:
// trunc(round(8x) x 12.5) x 0.01, the round taking halves to the even
// eighth. So 0.0625 -> 0, 0.1875 -> 0.25, 0.37 -> 0.37, -0.12 -> -0.12 (not
// -0.13).
double roundEighth(double x);

// The order with its sphere on the eighth grid and its cylinder recomputed
// from the other principal meridian, so that meridian keeps its power as
// closely as the grid allows. The axis stays.
CompensatedRx roundToEighths(const CompensatedRx& order);

}  // namespace kavenda
