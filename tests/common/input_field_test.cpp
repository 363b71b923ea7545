#include "common/input_field.h"
#include "tests/support/case_name.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

// A step as the exact fraction numerator / denominator, for the grids the
// windows offer.
struct GridCase {
    const char* name;
    double step;
    long long numerator;
    long long denominator;
};

class InputFieldGrid : public ::testing::TestWithParam<GridCase> {};

// The value at k steps, k * numerator / denominator, written out in
// decimals with integers alone and read back: the double nearest the true
// grid value.
double gridValue(long long k, const GridCase& c)
{
    const long long hundredths = k * c.numerator * (100 / c.denominator);
    char text[64];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", hundredths < 0 ? "-" : "", std::llabs(hundredths) / 100,
                  std::llabs(hundredths) % 100);
    return std::strtod(text, nullptr);
}

// Every slider position stands for the grid value to the last bit, and the
// value leads back to its position.
TEST_P(InputFieldGrid, PositionsAreTheGridValuesExactly)
{
    const GridCase& c = GetParam();
    const InputField field{"caption", "", -1000.0 * c.step, 1000.0 * c.step, c.step, 0.0};
    for (int k = -1000; k <= 1000; ++k) {
        EXPECT_EQ(valueAt(field, k), gridValue(k, c)) << k;
        EXPECT_EQ(positionOf(field, valueAt(field, k)), k);
    }
    const SliderPositions positions = sliderPositions(field);
    EXPECT_EQ(positions.minimum, -1000);
    EXPECT_EQ(positions.maximum, 1000);
    EXPECT_EQ(positions.start, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, InputFieldGrid,
                         ::testing::Values(GridCase{"quarters", 0.25, 1, 4}, GridCase{"fifths", 0.2, 1, 5},
                                           GridCase{"halves", 0.5, 1, 2}, GridCase{"hundredths", 0.01, 1, 100},
                                           GridCase{"wholes", 1.0, 1, 1}, GridCase{"fives", 5.0, 5, 1}),
                         rowName);

}  // namespace
}  // namespace kavenda
