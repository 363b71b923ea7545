#include "spectral/srgb_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kavenda {
namespace {

// Levels worked by hand: 255 (1.055 v^(1/2.4) - 0.055) above v = 0.0031308,
// 255 x 12.92 v below it, rounded.
TEST(SrgbLevel, FollowsTheTransferCurve)
{
    struct Row {
        const char* name;
        double linear;
        int level;
    };
    const Row rows[] = {
        {"black", 0.0, 0},
        {"end of the linear segment, 10.31", 0.0031308, 10},
        {"in the linear segment, 255 x 12.92 x 0.001 = 3.29", 0.001, 3},
        {"18 % grey, 117.65", 0.18, 118},
        {"half, 187.52", 0.5, 188},
        {"white", 1.0, 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(srgbLevel(row.linear), row.level);
    }
}

// The table must give what the curve gives everywhere: at the start of each
// level and the double just below it, and over a dense sweep of 0 ... 1.
TEST(SrgbLevels, AgreeWithTheCurveAtEveryStepAndBetween)
{
    const SrgbLevels levels;
    int differing = 0;
    auto check = [&](double linear) { differing += levels.level(linear) != srgbLevel(linear); };
    for (int n = 1; n <= 255; ++n) {
        // Bisect for the step independently of the table, over the whole range.
        double below = 0.0;
        double atOrAbove = 1.0;
        for (int i = 0; i < 200 && std::nextafter(below, 1.0) < atOrAbove; ++i) {
            const double middle = std::max(std::nextafter(below, 1.0), 0.5 * (below + atOrAbove));
            (srgbLevel(middle) >= n ? atOrAbove : below) = middle;
        }
        SCOPED_TRACE(n);
        EXPECT_EQ(levels.level(atOrAbove), n);
        EXPECT_EQ(levels.level(below), n - 1);
        for (int k = -3; k <= 3; ++k)
            check(atOrAbove + k * std::ldexp(atOrAbove, -52));
    }
    constexpr int kSweep = 1 << 20;
    for (int i = 0; i <= kSweep; ++i)
        check(static_cast<double>(i) / kSweep);
    std::mt19937_64 random(2654435761u);
    std::uniform_real_distribution<double> anywhere(0.0, 1.0);
    for (int i = 0; i < 200000; ++i)
        check(anywhere(random));
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace kavenda
