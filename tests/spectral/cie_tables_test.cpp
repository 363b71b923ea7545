#include "spectral/cie_observer.h"
#include "spectral/colorimetry.h"
#include "spectral/illuminant.h"
#include "test_filters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kavenda {
namespace {

int visibleIndex(int lambda)
{
    return (lambda - 380) / 5;
}

// Check rows of the CIE 1931 2 degree observer as the CIE tabulates them; the
// table is stored digit for digit, so only the double's rounding is allowed.
TEST(ObserverTable, MatchesTheCieCheckRows)
{
    struct Row {
        const char* name;
        int lambda;
        double xBar, yBar, zBar;
    };
    const Row rows[] = {
        {"380 nm", 380, 0.001368, 0.000039, 0.00645}, {"450 nm", 450, 0.3362, 0.038, 1.77211},
        {"555 nm", 555, 0.51205, 1.0, 0.00575},       {"600 nm", 600, 1.0622, 0.631, 0.0008},
        {"700 nm", 700, 0.011359, 0.004102, 0.0},     {"780 nm", 780, 0.000042, 0.000015, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ObserverRow& got = observerTable[visibleIndex(row.lambda)];
        EXPECT_DOUBLE_EQ(got.xBar, row.xBar);
        EXPECT_DOUBLE_EQ(got.yBar, row.yBar);
        EXPECT_DOUBLE_EQ(got.zBar, row.zBar);
    }
}

TEST(ObserverTable, ZBarVanishesFrom650Nanometres)
{
    for (int lambda = 650; lambda <= 780; lambda += 5)
        EXPECT_EQ(observerTable[visibleIndex(lambda)].zBar, 0.0) << lambda << " nm";
    EXPECT_GT(observerTable[visibleIndex(645)].zBar, 0.0);
}

// The sums printed under the CIE 5 nm table: 21.371524, 21.371327,
// 21.371540, each "about 21.3715".
TEST(ObserverTable, ColumnSumsMatchThePublishedSums)
{
    double x = 0.0, y = 0.0, z = 0.0;
    for (const ObserverRow& row : observerTable) {
        x += row.xBar;
        y += row.yBar;
        z += row.zBar;
    }
    EXPECT_NEAR(x, 21.371524, 5e-7);
    EXPECT_NEAR(y, 21.371327, 5e-7);
    EXPECT_NEAR(z, 21.371540, 5e-7);
    for (double sum : {x, y, z})
        EXPECT_NEAR(sum, 21.3715, 2e-4);
}

// Ends of the spectral locus: 380 nm about (0.1741, 0.0050), 780 nm about
// (0.7368, 0.2632), to the four decimals given.
TEST(SpectralLocus, EndsAtTheTabulatedChromaticities)
{
    EXPECT_NEAR(spectralLocus(0).x, 0.1741, 5e-5);
    EXPECT_NEAR(spectralLocus(0).y, 0.0050, 5e-5);
    EXPECT_NEAR(spectralLocus(80).x, 0.7368, 5e-5);
    EXPECT_NEAR(spectralLocus(80).y, 0.2632, 5e-5);
}

// S(380), S(545), S(560) and S(780) of each row, to the decimals the check
// values are given with (so within half a unit of their last digit).
TEST(IlluminantTable, MatchesTheCieCheckValues)
{
    struct Row {
        const char* code;
        double s380, s545, s560, s780;
        double halfUnit;
    };
    const Row rows[] = {
        {"D65", 49.9755, 104.225, 100, 63.3828, 5e-4}, {"A", 9.7951, 89.4124, 100, 241.675, 5e-4},
        {"D50", 24.488, 101.536, 100, 78.274, 5e-4},   {"F2", 7.302, 153.96, 100, 1.671, 5e-4},
        {"E", 100, 100, 100, 100, 0},                  {"D75", 66.703, 105.596, 100, 58.324, 5e-4},
        {"D55", 32.584, 102.535, 100, 71.818, 5e-4},   {"C", 31.339, 98.718, 100, 56.125, 5e-4},
    };
    for (int r = 0; r < kIlluminantCount; ++r) {
        const Row& row = rows[r];
        const Illuminant& illuminant = illuminantTable[r];
        SCOPED_TRACE(row.code);
        EXPECT_EQ(illuminant.code, row.code);
        EXPECT_NEAR(illuminant.spd[visibleIndex(380)], row.s380, row.halfUnit);
        EXPECT_NEAR(illuminant.spd[visibleIndex(545)], row.s545, row.halfUnit);
        EXPECT_EQ(illuminant.spd[visibleIndex(560)], row.s560);
        EXPECT_NEAR(illuminant.spd[visibleIndex(780)], row.s780, row.halfUnit);
    }
}

// Every illuminant's white point computed from its spectrum and the observer
// rounds to its tabulated five decimals.
TEST(IlluminantTable, ComputedWhitePointsRoundToTheTabulatedOnes)
{
    const LensFilter clear = neutralFilter(1.0);
    for (const Illuminant& illuminant : illuminantTable) {
        SCOPED_TRACE(std::string(illuminant.code));
        const Chromaticity white = calcChromaticity(calcWeightedSpectra(clear, illuminant));
        EXPECT_NEAR(white.x, illuminant.whiteX, 5e-6);
        EXPECT_NEAR(white.y, illuminant.whiteY, 5e-6);
    }
}

// peakLuminous is the largest y-bar S on the grid as stored: to four
// decimals, three for D55 and C. It lies at 550 nm for the daylights, 570 nm
// for A, 545 nm for F2, 555 nm for E and C.
TEST(IlluminantTable, PeakLuminousIsTheLargestEyeWeightedPower)
{
    const int peakAt[kIlluminantCount] = {550, 570, 550, 545, 555, 550, 550, 555};
    const double halfUnit[kIlluminantCount] = {5e-5, 5e-5, 5e-5, 5e-5, 5e-5, 5e-5, 5e-4, 5e-4};
    for (int r = 0; r < kIlluminantCount; ++r) {
        const Illuminant& illuminant = illuminantTable[r];
        SCOPED_TRACE(std::string(illuminant.code));
        std::array<double, kVisibleSampleCount> products{};
        for (int k = 0; k < kVisibleSampleCount; ++k)
            products[k] = observerTable[k].yBar * illuminant.spd[k];
        const auto peak = std::max_element(products.begin(), products.end());
        EXPECT_EQ(380 + 5 * (peak - products.begin()), peakAt[r]);
        EXPECT_NEAR(*peak, illuminant.peakLuminous, halfUnit[r]);
    }
}

TEST(IlluminantTable, DisplayTextsNameCodeLightAndTemperature)
{
    const char* texts[kOfferedIlluminantCount] = {
        "D65 - Noon Daylight, 6504\u00b0K",   "A - Incandescent Bulb, 2856\u00b0K",
        "D50 - Horizon Light, 5003\u00b0K",   "F2 - Cool Fluorescent, 4230\u00b0K",
        "E - Equal Energy, 5454\u00b0K"};
    for (int r = 0; r < kOfferedIlluminantCount; ++r)
        EXPECT_EQ(illuminantDisplayText(illuminantTable[r]), texts[r]);
    EXPECT_EQ(illuminantTable[5].name, illuminantTable[7].name) << "D75 and C are both north sky daylight";
}

// A click picks the offered white point nearest to it, within 0.05.
TEST(PickIlluminant, TakesTheNearestMarkerWithinReach)
{
    struct Row {
        const char* name;
        double x, y;
        std::optional<int> row;
    };
    const Row rows[] = {
        {"on the D50 marker", 0.34567, 0.35851, 2},
        {"just inside reach of A", 0.44758 + 0.0499, 0.40745, 1},
        {"just out of reach of A", 0.44758 + 0.0501, 0.40745, std::nullopt},
        // 0.0137 from D50 and 0.0143 from E: both within reach, D50 nearer.
        {"between D50 and E", 0.340, 0.346, 2},
        {"far from every marker", 0.7, 0.1, std::nullopt},
        // D75 (0.29903, 0.31488) is in the table but not offered.
        {"on the unoffered D75", 0.29903, 0.31488, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pickIlluminant(row.x, row.y), row.row);
    }
}

}  // namespace
}  // namespace kavenda
