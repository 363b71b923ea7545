#include "prescription/eighth_rounding.h"

#include "common/rounding.h"

#include <cmath>

namespace kavenda {

double roundEighth(double x)
{
    // Adding 0 turns a negative zero into zero, so a rounded-away cylinder
    // reads as no cylinder at all.
    return std::trunc(roundHalfEven(8.0 * x) * 12.5) * 0.01 + 0.0;
}

CompensatedRx roundToEighths(const CompensatedRx& order)
{
    const double otherMeridian = order.sphere + order.cylinder;
    CompensatedRx rounded = order;
    rounded.sphere = roundEighth(order.sphere);
    rounded.cylinder = roundEighth(otherMeridian - rounded.sphere);
    return rounded;
}

}  // namespace kavenda
