#include "tscherning/power_limits.h"

#include "common/calc_error.h"
#include "tscherning/tscherning_quadratic.h"

namespace kavenda {
namespace {

// The search runs over whole quarter dioptres, counted as integers so that
// the powers tried are exact.
constexpr double kQuartersPerDioptre = 4.0;
constexpr int kLowestQuarter = -160;  // -40.00 D
constexpr int kHighestQuarter = 60;   // +15.00 D

bool hasRealForms(const TscherningParams& params, double power)
{
    return checkFinite(tscherningQuadratic(params, power).discriminant()) >= 0.0;
}

// Steps from the outer bound towards zero until a power has real forms; zero
// itself ends the search whatever its discriminant.
double searchInwards(const TscherningParams& params, int outerQuarter)
{
    const int step = outerQuarter < 0 ? 1 : -1;
    int quarter = outerQuarter;
    while (!hasRealForms(params, quarter / kQuartersPerDioptre) && quarter != 0)
        quarter += step;
    return quarter / kQuartersPerDioptre;
}

}  // namespace

PowerLimits findPowerLimits(const TscherningParams& params)
{
    return {searchInwards(params, kLowestQuarter), searchInwards(params, kHighestQuarter)};
}

}  // namespace kavenda
