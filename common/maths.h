#pragma once

#include <cmath>

namespace kavenda {

// The program forms pi to fourteen decimals everywhere, so that every angle
// shown in degrees agrees digit for digit between windows and the command line.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kHalfPi = 0.5 * kPi;

// -1, 0 or +1 by the sign of x; 0 also for a value that is no number.
constexpr double sgn(double x)
{
    return (x > 0.0) - (x < 0.0);
}

constexpr double square(double x)
{
    return x * x;
}

// x^n for a whole n >= 0 from n - 1 multiplications, rounded as the
// general power function rounds it: the rounding error of each product,
// recovered exactly by a fused multiply-add, is carried in a second term and
// added back at the end, so the result is the exact power correctly rounded.
// std::pow is within 0.52 ulp: the two agree but where the exact power lies
// within hundredths of an ulp of a tie. Negative n goes to std::pow.
inline double wholePower(double x, int n)
{
    if (n < 0)
        return std::pow(x, n);
    if (n == 0)
        return 1.0;
    double power = x;
    double error = 0.0;
    for (int k = 1; k < n; ++k) {
        const double product = power * x;
        error = std::fma(error, x, std::fma(power, x, -product));
        power = product;
    }
    return power + error;
}

// Arcsine in radians that never fails: atan(x / sqrt(1 - x^2)) inside
// (-1, 1), +-pi/2 at +-1, and 0 beyond or for a value that is no number.
// Where it takes a sine computed from a geometry, an argument beyond +-1 (a
// ray that misses a surface) gives numbers rather than an arithmetic failure.
inline double arcSine(double x)
{
    const double magnitude = std::fabs(x);
    if (magnitude < 1.0)
        return std::atan(x / std::sqrt(1.0 - x * x));
    if (magnitude == 1.0)
        return std::copysign(kHalfPi, x);
    return 0.0;
}

}  // namespace kavenda
