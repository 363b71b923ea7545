#include "spectral/transmittance_ratings.h"

#include "common/calc_error.h"
#include "common/rounding.h"
#include "spectral/colorimetry.h"
#include "spectral/dominant_wavelength.h"
#include "spectral/rating_weights.h"

#include <cmath>

namespace kavenda {
namespace {

// ASTM E313 yellowness coefficients for D65 and the 2 degree observer.
constexpr double kYellownessX = 1.2985;
constexpr double kYellownessZ = 1.1335;

// Z87 shade number: 1 + (7/3) log10(100 / luminous %).
constexpr double kShadeSlope = 7.0 / 3.0;

constexpr int kLastUvbSample = 7;   // 315 nm, the UVB-UVA border, belongs to both
constexpr int kLastUvaSample = 20;  // 380 nm

// Spectral lines in nm: hydrogen C and F, helium d.
// Dispersion needs an Abbe value; a filter file may give 0.
constexpr char kNoAbbeValue[] = "the Abbe value is 0, which gives no dispersion";

constexpr double kHydrogenC = 656.27;
constexpr double kHydrogenF = 486.13;
constexpr double kHeliumD = 587.56;
// The dispersion term (nd - 1) / V is scaled by this at the mercury e line
// (546.07 nm) in indexAtWavelength; kept to six decimals.
constexpr double kMercuryEDispersion = 0.239254;

constexpr double kCutoffLevel = 0.02;

struct CategoryBand {
    double above;  // luminous %, exclusive
    double upTo;   // luminous %, inclusive
    const char* category;
};
constexpr std::array<CategoryBand, 5> kCategoryBands = {{
    {80.0, 100.0, "0"},
    {43.0, 80.0, "1"},
    {18.0, 43.0, "2"},
    {8.0, 18.0, "3"},
    {3.0, 8.0, "4"},
}};

// ASTM E313 yellowness index of the filter seen in daylight (D65).
double yellownessIndex(const LensFilter& filter)
{
    const Tristimulus t = sumWeightedSpectra(calcWeightedSpectra(filter, illuminantTable[0]));
    if (t.Y == 0.0)
        throw CalcError(kPassesNoLight);
    return 100.0 * checkedDiv(kYellownessX * t.X - kYellownessZ * t.Z, t.Y);
}

// Blue-light hazard weighted transmittance in percent.
double blueLightTransmittance(const LensFilter& filter, const Illuminant& illuminant)
{
    double passed = 0.0;
    double incident = 0.0;
    for (int k = 0; k < kVisibleSampleCount; ++k) {
        const double hazard = blueHazardWeights[k] * illuminant.spd[k];
        passed += hazard * filter.transmittance[k + kFirstVisibleSample];
        incident += hazard;
    }
    return 100.0 * checkedDiv(passed, incident);
}

// UV transmittance in percent over samples first ... last.
double uvTransmittance(const LensFilter& filter, int first, int last, UvStandard standard)
{
    double passed = 0.0;
    double weights = 0.0;
    for (int i = first; i <= last; ++i) {
        const double weight = standard == UvStandard::isoSolar ? uvSolarWeights[i] : 1.0;
        passed += weight * filter.transmittance[i];
        weights += weight;
    }
    return 100.0 * checkedDiv(passed, weights);
}

// Sets the four Q-values: each signal's weighted transmittance over that of
// daylight, on the 10 nm grid from 380 nm.
void calcSignalQuotients(const LensFilter& filter, FilterResults& results)
{
    SignalWeightRow passed{};
    for (int l = 0; l < kSignalSampleCount; ++l) {
        const double t = filter.transmittance[kFirstVisibleSample + 2 * l];
        const SignalWeightRow& w = signalWeights[l];
        passed.red += w.red * t;
        passed.yellow += w.yellow * t;
        passed.green += w.green * t;
        passed.blue += w.blue * t;
        passed.daylight += w.daylight * t;
    }
    results.qRed = checkedDiv(passed.red, passed.daylight);
    results.qYellow = checkedDiv(passed.yellow, passed.daylight);
    results.qGreen = checkedDiv(passed.green, passed.daylight);
    results.qBlue = checkedDiv(passed.blue, passed.daylight);
}

}  // namespace

double indexAtWavelength(double refractiveIndex, double abbeValue, double wavelength)
{
    const double c2 = kHydrogenC * kHydrogenC;
    const double f2 = kHydrogenF * kHydrogenF;
    if (abbeValue == 0.0)
        throw CalcError(kNoAbbeValue);
    const double dispersion = checkedDiv(refractiveIndex - 1.0, abbeValue);
    return checkFinite(refractiveIndex
                       + dispersion * (c2 * f2 / (c2 - f2))
                             * (1.0 / (wavelength * wavelength) - 1.0 / (kHeliumD * kHeliumD)));
}

std::string filterCategory(double luminousTransmittance)
{
    for (const CategoryBand& band : kCategoryBands) {
        if (luminousTransmittance > band.above && luminousTransmittance <= band.upTo)
            return band.category;
    }
    return "NA";
}

double calcUvCutoff(const std::array<double, kSampleCount>& transmittance)
{
    int i = 0;
    while (i < kSampleCount - 1 && transmittance[i] <= kCutoffLevel)
        ++i;
    if (i == 0 || i == kSampleCount - 1)
        return wavelengthAt(i);
    const double below = transmittance[i - 1];
    return wavelengthAt(i - 1) + kWavelengthStep * (kCutoffLevel - below) / (transmittance[i] - below);
}

FilterResults calcSpectral(const LensFilter& filter, const Illuminant& illuminant, UvStandard standard)
{
    FilterResults results;
    results.whiteX = illuminant.whiteX;
    results.whiteY = illuminant.whiteY;
    results.yellownessIndex = yellownessIndex(filter);

    const WeightedSpectra weighted = calcWeightedSpectra(filter, illuminant);
    results.weightedX = weighted.x;
    results.weightedY = weighted.y;
    results.weightedZ = weighted.z;
    const Chromaticity colour = calcChromaticity(weighted);
    results.chromaX = colour.x;
    results.chromaY = colour.y;
    results.chromaZ = colour.z;
    results.luminousTransmittance = calcLuminousTransmittance(weighted.y, illuminant);
    results.blueLightTransmittance = blueLightTransmittance(filter, illuminant);

    results.shadeNumber =
        1.0 + kShadeSlope * checkedLog(checkedDiv(100.0, results.luminousTransmittance)) / std::log(10.0);
    results.uvbTransmittance = uvTransmittance(filter, 0, kLastUvbSample, standard);
    results.uvaTransmittance = uvTransmittance(filter, kLastUvbSample, kLastUvaSample, standard);
    calcSignalQuotients(filter, results);
    results.uvCutoff = calcUvCutoff(filter.transmittance);
    results.category = filterCategory(results.luminousTransmittance);

    const DominantWavelength dominant =
        calcDominantWavelength(results.chromaX, results.chromaY, results.whiteX, results.whiteY);
    results.dominantWavelength = dominant.wavelength;
    results.excitationPurity = dominant.purity;
    results.locusX = dominant.locusX;
    results.locusY = dominant.locusY;

    const double nd = filter.refractiveIndex;
    // Two surfaces with all multiple reflections: 2R / (1 + R) with
    // R = ((nd - 1) / (nd + 1))^2, which is 1 - 2 nd / (nd^2 + 1).
    results.substrateReflectance = 1.0 - checkedDiv(2.0 * nd, checkFinite(nd * nd + 1.0));
    if (filter.abbeValue == 0.0)
        throw CalcError(kNoAbbeValue);
    const double mercuryIndex = nd + kMercuryEDispersion * checkedDiv(nd - 1.0, filter.abbeValue);
    results.mercuryIndex = roundHalfEven(checkFinite(1000.0 * mercuryIndex)) / 1000.0;
    return results;
}

}  // namespace kavenda
