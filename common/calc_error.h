#pragma once

#include <stdexcept>
#include <string>

namespace kavenda {

// An arithmetic failure inside a calculation: a square root of a negative
// number, a division by zero, an overflow or an argument out of a function's
// domain. IEEE arithmetic would carry such a failure on silently as NaN or
// infinity; the engines raise this instead wherever a result would otherwise
// reach the user, and each window reports it in one message box.
class CalcError : public std::runtime_error {
public:
    explicit CalcError(const std::string& what) : std::runtime_error(what) {}
};

// Checked operations. Each returns the ordinary result or throws CalcError;
// none ever returns NaN or infinity.
double checkedSqrt(double x);
double checkedDiv(double numerator, double denominator);
double checkedLog(double x);
double checkedPow(double base, double exponent);
double checkedExp(double x);

// Returns x, or throws when it is NaN or infinite (an overflow upstream).
double checkFinite(double x);

}  // namespace kavenda
