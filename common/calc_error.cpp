/*
 * Wraps math operations so that domain errors and non-finite results throw CalcError instead of
 * producing NaN or infinity.
 */
#include "common/calc_error.h"

#include <cmath>

namespace kavenda {

double checkFinite(double x)
{
    if (!std::isfinite(x))
        throw CalcError("overflow");
    return x;
}

double checkedSqrt(double x)
{
    // The negated comparison rejects NaN too, since NaN fails every comparison.
    if (!(x >= 0.0))
        throw CalcError("square root of a negative number");
    return std::sqrt(x);
}

double checkedDiv(double numerator, double denominator)
{
    if (denominator == 0.0)
        throw CalcError("division by zero");
    return checkFinite(numerator / denominator);
}

double checkedLog(double x)
{
    if (!(x > 0.0))
        throw CalcError("logarithm of a number that is not positive");
    return std::log(x);
}

double checkedPow(double base, double exponent)
{
    // Zero to a negative power would divide by zero, and negative bases only take whole exponents.
    if (base == 0.0 && exponent < 0.0)
        throw CalcError("division by zero");
    if (base < 0.0 && exponent != std::trunc(exponent))
        throw CalcError("fractional power of a negative number");
    return checkFinite(std::pow(base, exponent));
}

double checkedExp(double x)
{
    return checkFinite(std::exp(x));
}

}  // namespace kavenda
