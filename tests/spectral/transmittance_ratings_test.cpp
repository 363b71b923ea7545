/*
 * Checks calcSpectral, which rates a LensFilter under a chosen illuminant and UV standard and
 * returns a FilterResults, along with the helpers filterCategory, calcUvCutoff and
 * indexAtWavelength. Filters come from the filterWith, neutralFilter and bandFilter helpers, or
 * from temporaryLens for a worked example compared digit by digit. Paired calls that change one
 * input show which results depend on the illuminant and which on the UV standard. Filters with no
 * usable light or no dispersion must throw CalcError instead of returning results.
 */
#include "common/calc_error.h"
#include "spectral/transmittance_ratings.h"
#include "test_filters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavenda {
namespace {

// The tests rely on the table's order: entry 0 is used as D65 and entry 1 as illuminant A.
const Illuminant& d65 = illuminantTable[0];
const Illuminant& illuminantA = illuminantTable[1];

// The temporary lens under D65 with solar weighting, to the digits the
// worked example gives.
TEST(CalcSpectral, TemporaryLensUnderDaylight)
{
    // Each tolerance is half a unit in the last digit of the example's figure, so 5e-3 accepts
    // 90.265 ... 90.275.
    const FilterResults r = calcSpectral(temporaryLens(), d65, UvStandard::isoSolar);
    EXPECT_NEAR(r.luminousTransmittance, 90.27, 5e-3);
    EXPECT_NEAR(r.blueLightTransmittance, 88.17, 5e-3);
    EXPECT_NEAR(r.shadeNumber, 1.104, 5e-4);
    EXPECT_NEAR(r.uvbTransmittance, 0.0, 5e-2);
    EXPECT_NEAR(r.uvaTransmittance, 0.019, 5e-4);
    EXPECT_NEAR(r.uvCutoff, 381.3, 5e-2);
    EXPECT_EQ(r.category, "0");
    EXPECT_NEAR(r.qRed, 1.005, 5e-4);
    EXPECT_NEAR(r.qYellow, 1.001, 5e-4);
    EXPECT_NEAR(r.qGreen, 1.000, 5e-4);
    EXPECT_NEAR(r.qBlue, 1.000, 5e-4);
    EXPECT_NEAR(r.substrateReflectance, 0.0977, 5e-5);
    // Exact equality holds only if the e-line index comes back already rounded to three decimals.
    EXPECT_EQ(r.mercuryIndex, 1.591);
    EXPECT_NEAR(r.yellownessIndex, 1.61, 5e-3);
    EXPECT_NEAR(r.chromaX, 0.3138, 5e-5);
    EXPECT_NEAR(r.dominantWavelength, 567.6, 0.05);
    // The white point is copied from the illuminant passed in, not computed from the filter.
    EXPECT_EQ(r.whiteX, d65.whiteX);
    EXPECT_EQ(r.whiteY, d65.whiteY);
}

TEST(CalcSpectral, TemporaryLensByTheMeanUvStandard)
{
    // The same lens gives 0.034 % UVA by the mean standard against 0.019 % by solar weighting.
    const FilterResults r = calcSpectral(temporaryLens(), d65, UvStandard::ansiMean);
    EXPECT_NEAR(r.uvaTransmittance, 0.034, 5e-4);
    EXPECT_NEAR(r.uvbTransmittance, 0.0, 5e-2);
}

TEST(CalcSpectral, ClearFilterRatesAsClear)
{
    // A filter passing everything must rate identically under both UV standards.
    for (UvStandard standard : {UvStandard::isoSolar, UvStandard::ansiMean}) {
        const FilterResults r = calcSpectral(neutralFilter(1.0), d65, standard);
        EXPECT_NEAR(r.luminousTransmittance, 100.0, 1e-12);
        EXPECT_EQ(r.category, "0");
        EXPECT_NEAR(r.shadeNumber, 1.0, 1e-12);
        EXPECT_NEAR(r.uvaTransmittance, 100.0, 1e-12);
        EXPECT_NEAR(r.uvbTransmittance, 100.0, 1e-12);
        for (double q : {r.qRed, r.qYellow, r.qGreen, r.qBlue})
            EXPECT_NEAR(q, 1.0, 1e-12);
        // It is above 2 % from the first sample, so the cutoff is the grid's start, 280 nm.
        EXPECT_EQ(r.uvCutoff, 280.0);
    }
}

// Z87 shade number 1 + (7/3) log10(100 / tv): a neutral grey of 10 % gives
// 1 + 7/3, one of 1 % gives 1 + 14/3.
TEST(CalcSpectral, ShadeNumberFollowsTheLuminousTransmittance)
{
    const auto shade = [](double grey) {
        return calcSpectral(neutralFilter(grey), d65, UvStandard::isoSolar).shadeNumber;
    };
    EXPECT_NEAR(shade(0.1), 1.0 + 7.0 / 3.0, 1e-12);
    EXPECT_NEAR(shade(0.01), 1.0 + 14.0 / 3.0, 1e-12);
}

// Reflectance of both bare surfaces with all multiple reflections,
// 2R / (1 + R): nd 1.5 gives R = 0.04 and 0.08 / 1.04.
TEST(CalcSpectral, BareSurfacesReflectTwiceWithInterreflections)
{
    // nd 1.5 gives a Fresnel reflectance per surface of ((1.5 - 1) / (1.5 + 1))^2 = 0.04.
    LensFilter crown = neutralFilter(0.9);
    crown.refractiveIndex = 1.5;
    crown.abbeValue = 58.0;
    const FilterResults r = calcSpectral(crown, d65, UvStandard::isoSolar);
    EXPECT_NEAR(r.substrateReflectance, 0.08 / 1.04, 1e-15);
    // nd + 0.239254 (nd - 1) / V = 1.5 + 0.0020625 = 1.5020625 -> 1.502.
    EXPECT_EQ(r.mercuryIndex, 1.502);
}

TEST(FilterCategory, BandsAreOpenBelowAndClosedAbove)
{
    struct Row {
        const char* name;
        double luminous;
        const char* category;
    };
    // Each category includes its upper bound and excludes its lower one, so exactly 80 % is
    // already category 1. From 3 % down, and above 100 %, the result is "NA".
    const Row rows[] = {
        {"100 %", 100.0, "0"},     {"just above 80 %", 80.0001, "0"}, {"exactly 80 %", 80.0, "1"},
        {"exactly 43 %", 43.0, "2"}, {"exactly 18 %", 18.0, "3"},     {"exactly 8 %", 8.0, "4"},
        {"3.00005 %", 3.00005, "4"}, {"exactly 3 %", 3.0, "NA"},       {"nothing", 0.0, "NA"},
        {"above 100 %", 100.0001, "NA"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(filterCategory(row.luminous), row.category) << row.name;
}

TEST(UvCutoff, ReadsTheTwoPercentCrossingOffTheSamples)
{
    struct Row {
        const char* name;
        LensFilter filter;
        double cutoff;
    };
    const Row rows[] = {
        // Straight line from 1 % at 380 nm to 3 % at 385 nm: 2 % at 382.5 nm.
        {"1 % at 380 nm, 3 % at 385 nm",
         filterWith([](double l) { return l < 380 ? 0.0 : l == 380 ? 0.01 : l == 385 ? 0.03 : 0.9; }), 382.5},
        {"above 2 % from the first sample", neutralFilter(0.03), 280.0},
        // 780 nm itself is never examined.
        {"at most 2 % up to 775 nm, all at 780 nm", filterWith([](double l) { return l < 780 ? 0.02 : 1.0; }),
         780.0},
        {"nothing at all below 780 nm", filterWith([](double l) { return l < 780 ? 0.0 : 0.5; }), 780.0},
        // Exactly 2 % does not pass: the crossing starts at the last 2 % sample.
        {"2 % up to 395 nm, then 50 %", filterWith([](double l) { return l <= 395 ? 0.02 : 0.5; }), 395.0},
    };
    // The 1e-12 tolerance means the crossing is interpolated exactly, with no search or rounding.
    for (const Row& row : rows)
        EXPECT_NEAR(calcUvCutoff(row.filter.transmittance), row.cutoff, 1e-12) << row.name;
}

TEST(IndexAtWavelength, FitsTheDLineAndTheAbbeValue)
{
    const double nd = 1.586;
    const double abbe = 30.0;
    // At the D line, 587.56 nm, the fit must reproduce nd itself.
    EXPECT_NEAR(indexAtWavelength(nd, abbe, 587.56), nd, 1e-15);
    const double nF = indexAtWavelength(nd, abbe, 486.13);
    const double nC = indexAtWavelength(nd, abbe, 656.27);
    // The F-to-C difference must equal the dispersion (nd - 1) / V, here 0.586 / 30 = 0.019533.
    EXPECT_NEAR(nF - nC, (nd - 1.0) / abbe, 1e-14);
    // The mercury e line: the dispersion term scaled by 0.239254.
    EXPECT_NEAR(indexAtWavelength(nd, abbe, 546.07) - nd, 0.239254 * (nd - 1.0) / abbe, 1e-8);
    // An Abbe value of 0 would divide by zero, so it must throw.
    EXPECT_THROW(indexAtWavelength(nd, 0.0, 500.0), CalcError);
}

// A filter dimmer in the blue than in the red passes more of the reddish A
// than of daylight: 42.2 % (category 2) under D65, 44.5 % (category 1) under A.
LensFilter warmFilter()
{
    // Transmittance is 35 % below 560 nm and 50 % from 560 nm on.
    LensFilter filter = filterWith([](double l) { return l < 560 ? 0.35 : 0.5; });
    filter.transmittance[0] = 0.1;  // some UVB, so the UV results are not all zero
    return filter;
}

TEST(CalcSpectral, IlluminantChangesOnlyWhatDependsOnTheLight)
{
    const FilterResults daylight = calcSpectral(warmFilter(), d65, UvStandard::isoSolar);
    const FilterResults lamp = calcSpectral(warmFilter(), illuminantA, UvStandard::isoSolar);
    // 42.2 % lies below the 43 % boundary and 44.5 % above it, so the illuminant alone moves the
    // filter from category 2 to 1.
    EXPECT_NEAR(daylight.luminousTransmittance, 42.2, 0.05);
    EXPECT_NEAR(lamp.luminousTransmittance, 44.5, 0.05);
    EXPECT_EQ(daylight.category, "2");
    EXPECT_EQ(lamp.category, "1");
    EXPECT_NE(daylight.blueLightTransmittance, lamp.blueLightTransmittance);
    EXPECT_NE(daylight.shadeNumber, lamp.shadeNumber);
    EXPECT_NE(daylight.chromaX, lamp.chromaX);
    EXPECT_NE(daylight.dominantWavelength, lamp.dominantWavelength);
    EXPECT_NE(daylight.excitationPurity, lamp.excitationPurity);
    EXPECT_EQ(lamp.whiteX, illuminantA.whiteX);

    EXPECT_EQ(daylight.yellownessIndex, lamp.yellownessIndex) << "always under D65";
    EXPECT_EQ(daylight.uvaTransmittance, lamp.uvaTransmittance);
    EXPECT_EQ(daylight.uvbTransmittance, lamp.uvbTransmittance);
    EXPECT_EQ(daylight.uvCutoff, lamp.uvCutoff);
    // The Q-values stay equal, so their weights do not come from the illuminant passed in.
    EXPECT_EQ(daylight.qRed, lamp.qRed);
    EXPECT_EQ(daylight.qBlue, lamp.qBlue);
    EXPECT_EQ(daylight.substrateReflectance, lamp.substrateReflectance);
    EXPECT_EQ(daylight.mercuryIndex, lamp.mercuryIndex);
}

TEST(CalcSpectral, UvStandardChangesOnlyTheUvResults)
{
    const FilterResults solar = calcSpectral(warmFilter(), d65, UvStandard::isoSolar);
    const FilterResults mean = calcSpectral(warmFilter(), d65, UvStandard::ansiMean);
    EXPECT_NE(solar.uvbTransmittance, mean.uvbTransmittance);
    // Mean UVB: (0.1 + 7 x 0.35) / 8; solar weights 0 at 280 nm.
    EXPECT_NEAR(mean.uvbTransmittance, 100.0 * (0.1 + 7 * 0.35) / 8, 1e-12);
    // The only sample that differs, 280 nm, has zero solar weight, so the weighted mean is the 35
    // % of the rest.
    EXPECT_NEAR(solar.uvbTransmittance, 35.0, 1e-12);
    EXPECT_EQ(solar.luminousTransmittance, mean.luminousTransmittance);
    EXPECT_EQ(solar.blueLightTransmittance, mean.blueLightTransmittance);
    EXPECT_EQ(solar.uvCutoff, mean.uvCutoff);
    EXPECT_EQ(solar.chromaX, mean.chromaX);
    EXPECT_EQ(solar.dominantWavelength, mean.dominantWavelength);
    EXPECT_EQ(solar.qGreen, mean.qGreen);
    EXPECT_EQ(solar.yellownessIndex, mean.yellownessIndex);
}

TEST(CalcSpectral, ImpossibleFiltersRaiseCalcErrors)
{
    struct Row {
        const char* name;
        LensFilter filter;
    };
    // A filter that is otherwise valid, so the Abbe value alone must cause the error.
    LensFilter noDispersion = neutralFilter(0.5);
    noDispersion.abbeValue = 0.0;
    const Row rows[] = {
        {"nothing passed from 380 to 780 nm", filterWith([](double l) { return l < 380 ? 0.9 : 0.0; })},
        {"Abbe value 0", noDispersion},
        // Daylight's luminous weights for the Q-values are 0 at 770 and 780 nm.
        {"light only at 770 and 780 nm", bandFilter(770, 780)},
    };
    // Each row must throw rather than return partial results.
    for (const Row& row : rows)
        EXPECT_THROW(calcSpectral(row.filter, d65, UvStandard::isoSolar), CalcError) << row.name;
}

}  // namespace
}  // namespace kavenda
