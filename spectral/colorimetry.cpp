/*
 * Computes a filter's colour under an illuminant: calcWeightedSpectra builds the three weighted
 * spectra, and the tristimulus, chromaticity and luminous results are all computed from its arrays
 * rather than from the filter directly.
 */
#include "spectral/colorimetry.h"

#include "common/calc_error.h"

#include <numeric>

namespace kavenda {
namespace {

double sum(const std::array<double, kVisibleSampleCount>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

}  // namespace

WeightedSpectra calcWeightedSpectra(const LensFilter& filter, const Illuminant& illuminant)
{
    WeightedSpectra weighted;
    for (int k = 0; k < kVisibleSampleCount; ++k) {
        // The filter's transmittance array starts kFirstVisibleSample samples earlier than this
        // grid, so index k here reads its sample k + kFirstVisibleSample, while the illuminant and
        // the observer table use k directly.
        const double light = illuminant.spd[k] * filter.transmittance[k + kFirstVisibleSample];
        weighted.x[k] = observerTable[k].xBar * light;
        weighted.y[k] = observerTable[k].yBar * light;
        weighted.z[k] = observerTable[k].zBar * light;
    }
    return weighted;
}

Tristimulus sumWeightedSpectra(const WeightedSpectra& weighted)
{
    return {sum(weighted.x), sum(weighted.y), sum(weighted.z)};
}

Chromaticity calcChromaticity(const WeightedSpectra& weighted)
{
    const Tristimulus t = sumWeightedSpectra(weighted);
    const double total = t.X + t.Y + t.Z;
    // The zero sum is tested first, so a filter that passes nothing reports kPassesNoLight rather
    // than reaching a division by zero.
    if (total == 0.0)
        throw CalcError(kPassesNoLight);
    return {checkedDiv(t.X, total), checkedDiv(t.Y, total), checkedDiv(t.Z, total)};
}

double calcLuminousTransmittance(const std::array<double, kVisibleSampleCount>& weightedY,
                                 const Illuminant& illuminant)
{
    double illuminantY = 0.0;
    for (int k = 0; k < kVisibleSampleCount; ++k)
        illuminantY += observerTable[k].yBar * illuminant.spd[k];
    return 100.0 * checkedDiv(sum(weightedY), illuminantY);
}

double relativeLuminous(int k, const std::array<double, kVisibleSampleCount>& weightedY,
                        const Illuminant& illuminant)
{
    return weightedY[k] / illuminant.peakLuminous;
}

}  // namespace kavenda
