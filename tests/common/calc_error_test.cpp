/*
 * Checks the checked arithmetic helpers, which either return the ordinary result or throw
 * CalcError when an input is outside the function's domain or the result is not finite. Each
 * failure row holds its call in a lambda, and one parameterised test runs every row as its own
 * named test.
 */
#include "common/calc_error.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace kavenda {
namespace {

struct FailureCase {
    const char* name;
    // Held as a lambda so the call, and its throw, happen inside EXPECT_THROW rather than while
    // the rows are built.
    std::function<double()> operation;
};

class CheckedArithmeticFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CheckedArithmeticFailure, RaisesCalcError)
{
    EXPECT_THROW(GetParam().operation(), CalcError);
}

// divisionOverflow has a true quotient of 1e600, beyond double. negativeToFraction asks for the
// cube root of -8, which pow gives no real result for.
INSTANTIATE_TEST_SUITE_P(
    Domains, CheckedArithmeticFailure,
    ::testing::Values(
        FailureCase{"sqrtOfNegative", [] { return checkedSqrt(-1e-12); }},
        FailureCase{"sqrtOfNaN", [] { return checkedSqrt(std::nan("")); }},
        FailureCase{"divisionByZero", [] { return checkedDiv(1.0, 0.0); }},
        FailureCase{"zeroByZero", [] { return checkedDiv(0.0, 0.0); }},
        FailureCase{"divisionOverflow", [] { return checkedDiv(1e300, 1e-300); }},
        FailureCase{"logOfZero", [] { return checkedLog(0.0); }},
        FailureCase{"logOfNegative", [] { return checkedLog(-2.0); }},
        FailureCase{"zeroToNegativePower", [] { return checkedPow(0.0, -1.0); }},
        FailureCase{"negativeToFraction", [] { return checkedPow(-8.0, 1.0 / 3.0); }},
        FailureCase{"powerOverflow", [] { return checkedPow(10.0, 400.0); }},
        FailureCase{"expOverflow", [] { return checkedExp(1000.0); }},
        FailureCase{"infinity", [] { return checkFinite(std::numeric_limits<double>::infinity()); }}),
    rowName);

TEST(CheckedArithmetic, GivesOrdinaryResultsInsideTheDomain)
{
    EXPECT_DOUBLE_EQ(checkedSqrt(2.25), 1.5);
    EXPECT_DOUBLE_EQ(checkedSqrt(0.0), 0.0);
    EXPECT_DOUBLE_EQ(checkedDiv(-3.0, 4.0), -0.75);
    EXPECT_DOUBLE_EQ(checkedLog(std::exp(2.0)), 2.0);
    EXPECT_DOUBLE_EQ(checkedPow(-2.0, 3.0), -8.0);
    // Zero to the power zero is 1, while zero to a negative power throws.
    EXPECT_DOUBLE_EQ(checkedPow(0.0, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(checkedExp(0.0), 1.0);
}

}  // namespace
}  // namespace kavenda
