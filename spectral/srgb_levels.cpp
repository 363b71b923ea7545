#include "spectral/srgb_levels.h"

#include "common/rounding.h"
#include "common/srgb_curve.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace kavenda {
namespace {

constexpr double kFullScale = 255.0;

// The least double in [low, high] whose level is at least n, by bisection
// over the doubles' bit patterns (ordered like the values for values >= 0).
// Requires srgbLevel(low) < n <= srgbLevel(high).
double leastWithLevel(int n, double low, double high)
{
    auto below = std::bit_cast<std::uint64_t>(low);
    auto atOrAbove = std::bit_cast<std::uint64_t>(high);
    while (atOrAbove - below > 1) {
        const std::uint64_t middle = below + (atOrAbove - below) / 2;
        if (srgbLevel(std::bit_cast<double>(middle)) >= n)
            atOrAbove = middle;
        else
            below = middle;
    }
    return std::bit_cast<double>(atOrAbove);
}

// Where level n begins: bisection in a narrow bracket round the inverse
// curve's estimate (close to, not exactly at, the level's first double), or
// over the whole range should the bracket miss.
double levelStart(int n)
{
    constexpr double kBracket = 1e-9;  // relative; the estimate is far closer
    const double estimate = srgbLinear((n - 0.5) / kFullScale);
    const double low = estimate * (1.0 - kBracket);
    const double high = estimate * (1.0 + kBracket);
    if (srgbLevel(low) < n && srgbLevel(high) >= n)
        return leastWithLevel(n, low, high);
    return leastWithLevel(n, 0.0, 1.0);
}

}  // namespace

int srgbLevel(double linear)
{
    return static_cast<int>(roundHalfEven(kFullScale * srgbEncoded(linear)));
}

SrgbLevels::SrgbLevels()
{
    for (int n = 1; n <= kTopLevel; ++n)
        levelFrom_[n] = levelStart(n);
    int n = 0;
    for (int bucket = 0; bucket <= kBuckets; ++bucket) {
        const double edge = static_cast<double>(bucket) / kBuckets;
        while (n < kTopLevel && levelFrom_[n + 1] <= edge)
            ++n;
        bucketLevel_[bucket] = static_cast<unsigned char>(n);
    }
}

}  // namespace kavenda
