#include "progressive/add_profile.h"
#include "progressive/map_vectors.h"
#include "progressive/progressive_map.h"
#include "tests/progressive/test_designs.h"

#include <gtest/gtest.h>
#include <cmath>

namespace kavenda {
namespace {

// An analysed point whose only non-zero result is one field.
PointOptics only(double PointOptics::*field, double value)
{
    PointOptics optics;
    optics.analysed = true;
    optics.*field = value;
    return optics;
}

TEST(MapBand, BandsAreHalfDioptresTenthsOfAMicronAndHalfPrismDioptres)
{
    struct Case {
        const char* name;
        PointOptics optics;
        MapQuantity quantity;
        int band;
    };
    const auto cylinder = &PointOptics::cylinder;
    const auto mean = &PointOptics::meanAdd;
    const Case cases[] = {
        {"0.74 D astigmatism", only(cylinder, 0.74), MapQuantity::astigmatism, 1},
        {"exactly 1.5 D astigmatism", only(cylinder, 1.5), MapQuantity::astigmatism, 3},
        {"2.04 D mean add", only(mean, 2.04), MapQuantity::meanPower, 4},
        {"-0.1 D mean add is band -1", only(mean, -0.1), MapQuantity::meanPower, -1},
        {"0.25 um high order", only(&PointOptics::highOrder, 0.25), MapQuantity::highOrder, 2},
        {"3.9 prism dioptres", only(&PointOptics::prism, 3.9), MapQuantity::prism, 7},
        {"no quantity shows 0", only(cylinder, 3.0), MapQuantity::none, 0},
        {"another quantity's value is not shown", only(cylinder, 3.0), MapQuantity::meanPower, 0},
        {"far beyond the scale", only(cylinder, 2268.0), MapQuantity::astigmatism, 9},
        {"far below the scale", only(mean, -40.0), MapQuantity::meanPower, -9},
        // A failed analysis has no value, which white (no astigmatism) would claim.
        {"not analysed", PointOptics{}, MapQuantity::astigmatism, kNoValueBand},
        {"not analysed, no quantity", PointOptics{}, MapQuantity::none, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapBand(c.optics, c.quantity), c.band) << c.name;
}

TEST(MapBand, ColourScale)
{
    struct Case {
        int band;
        int red, green, blue;
    };
    const Case cases[] = {
        {0, 255, 255, 255}, {1, 225, 225, 255}, {4, 115, 115, 255},  {5, 69, 69, 255},
        {6, 0, 0, 235},     {8, 0, 0, 130},     {-1, 255, 225, 225}, {-3, 255, 163, 163},
        {-7, 186, 0, 0},    {-8, 130, 0, 0},    {9, 60, 0, 60},      {-9, 60, 0, 60},
        {kNoValueBand, 160, 160, 160},
    };
    for (const Case& c : cases) {
        const BandColour colour = bandColour(c.band);
        EXPECT_EQ(colour.red, c.red) << c.band;
        EXPECT_EQ(colour.green, c.green) << c.band;
        EXPECT_EQ(colour.blue, c.blue) << c.band;
    }
}

// A design whose surface cannot be formed (an index of 1 divides by zero)
// analyses no point: the map shows every lens point without a value.
TEST(ProgressiveMap, PointsThatFailToAnalyseHaveNoValue)
{
    ProgressiveDesign d = design(SurfaceType::volkSpratt);
    d.refractiveIndex = 1.0;
    const ProgressiveMap map = calcProgressiveMap(d, 3.0, MapQuantity::meanPower);
    EXPECT_EQ(map.band(0, 0), kNoValueBand);
    EXPECT_EQ(map.band(40, 20), kNoValueBand);
    EXPECT_EQ(map.band(50, 1), 0) << "off the disc";
}

TEST(ProgressiveMap, HoldsTheBandOfEveryLensPointAndNothingOffTheLens)
{
    const ProgressiveDesign d = design(SurfaceType::volkSpratt);
    const ProgressiveMap map = calcProgressiveMap(d, 3.0, MapQuantity::astigmatism);
    for (auto [column, row] : {std::pair{0, 0}, {20, 10}, {30, -20}, {50, 0}, {14, 48}}) {
        const double x = 0.5 * column;
        const double y = 0.5 * row;
        EXPECT_EQ(map.band(column, row),
                  mapBand(calcPointOptics(d, 3.0, x, y), MapQuantity::astigmatism))
            << x << ", " << y;
    }
    // (20, 10) carries over 2 D of astigmatism beside the corridor.
    EXPECT_GE(map.band(40, 20), 4);
    // (25, 0.5) and (24.5, 5.5) lie off the disc.
    EXPECT_EQ(map.band(50, 1), 0);
    EXPECT_EQ(map.band(49, 11), 0);

    const ProgressiveMap none = calcProgressiveMap(d, 3.0, MapQuantity::none);
    for (int band : none.bands)
        ASSERT_EQ(band, 0);
}

TEST(ProgressiveMap, RunsCoverExactlyTheColouredSquares)
{
    for (MapQuantity quantity :
         {MapQuantity::astigmatism, MapQuantity::meanPower, MapQuantity::prism}) {
        const ProgressiveMap map =
            calcProgressiveMap(design(SurfaceType::elephantTrunk), 3.0, quantity);
        ProgressiveMap rebuilt;
        for (const BandRun& run : mapBandRuns(map)) {
            ASSERT_NE(run.band, 0);
            const int row = static_cast<int>(std::lround(run.y / kMapSpacing));
            const int first = static_cast<int>(std::lround(run.xFirst / kMapSpacing));
            const int last = static_cast<int>(std::lround(run.xLast / kMapSpacing));
            for (int column = first; column <= last; ++column)
                rebuilt.bands[(row + kMapHalfRows) * kMapColumns + column] = run.band;
        }
        EXPECT_EQ(rebuilt.bands, map.bands) << static_cast<int>(quantity);
    }
}

TEST(MapVectors, AstigmatismVectorsLieAlongTheAxisOneMillimetrePerDioptre)
{
    const ProgressiveDesign d = design(SurfaceType::volkSpratt);
    const std::vector<MapVector> vectors = calcMapVectors(d, 3.0, MapQuantity::astigmatism);
    // Every point of the 5 mm grid on the half lens: 46 of them.
    EXPECT_EQ(vectors.size(), 46u);
    for (const MapVector& v : vectors) {
        const PointOptics o = calcPointOptics(d, 3.0, v.x, v.y);
        EXPECT_NEAR(std::hypot(v.dx, v.dy), o.cylinder, 1e-12);
        if (o.cylinder > 0.0) {
            EXPECT_NEAR(std::atan2(v.dy, v.dx), o.axis, 1e-9) << v.x << ", " << v.y;
        }
    }
}

TEST(MapVectors, PrismVectorsAreThePrismComponents)
{
    const ProgressiveDesign d = design(SurfaceType::elephantTrunk);
    for (const MapVector& v : calcMapVectors(d, 3.0, MapQuantity::prism)) {
        const PointOptics o = calcPointOptics(d, 3.0, v.x, v.y);
        EXPECT_EQ(v.dx, o.prismX);
        EXPECT_EQ(v.dy, o.prismY);
    }
}

TEST(MapVectors, OnlyAstigmatismAndPrismMapsHaveVectorsAndNoneFrom15Up)
{
    const ProgressiveDesign soft = design(SurfaceType::volkSpratt);
    EXPECT_TRUE(calcMapVectors(soft, 3.0, MapQuantity::meanPower).empty());
    EXPECT_TRUE(calcMapVectors(soft, 3.0, MapQuantity::highOrder).empty());
    EXPECT_TRUE(calcMapVectors(soft, 3.0, MapQuantity::none).empty());

    // With hardness 1 the elephant trunk's cross curvature has a kink at
    // v = -b, here y = 3.5 - 13.5 = -10 mm. Far from the centre line the
    // 0.05 mm differences across it see several hundred dioptres of
    // astigmatism at (20, -10): that point loses its vector, its
    // neighbour on the same column keeps one.
    const ProgressiveDesign kinked = design(SurfaceType::elephantTrunk, 3.0, 13.5, 1);
    ASSERT_GE(calcPointOptics(kinked, 3.0, 20.0, -10.0).cylinder, 15.0);
    ASSERT_LT(calcPointOptics(kinked, 3.0, 20.0, -5.0).cylinder, 15.0);
    const auto vectors = calcMapVectors(kinked, 3.0, MapQuantity::astigmatism);
    const auto at = [&](double x, double y) {
        return std::count_if(vectors.begin(), vectors.end(),
                             [&](const MapVector& v) { return v.x == x && v.y == y; });
    };
    EXPECT_EQ(at(20.0, -10.0), 0);
    EXPECT_EQ(at(20.0, -5.0), 1);
}

TEST(AddProfile, DefaultAndFullAddDesigns)
{
    // Default design: about 0.39 D at y = 0 (0.5 * 2.05 * (1 - 2.5 / 9)^3
    // = 0.386 D before the slope correction), nothing above y = 6.6 where
    // the stencil leaves the progression, and about 2.04 D from the NRP at
    // y = -10 downward.
    const AddProfile profile = calcAddProfile(design(SurfaceType::volkSpratt));
    EXPECT_NEAR(profile.at(0), 0.386, 0.001);
    for (int y = 7; y <= kProfileTop; ++y)
        EXPECT_EQ(profile.at(y), 0.0) << y;
    for (int y = kProfileBottom; y <= -10; ++y) {
        EXPECT_GT(profile.at(y), 2.035) << y;
        EXPECT_LT(profile.at(y), 2.05) << y;
    }
    // With 3.00 D the near part lies between about 3.02 and 3.04 D.
    const AddProfile full = calcAddProfile(design(SurfaceType::volkSpratt, 3.0));
    for (int y = kProfileBottom; y <= -10; ++y) {
        EXPECT_GT(full.at(y), 3.015) << y;
        EXPECT_LT(full.at(y), 3.045) << y;
    }
}

}  // namespace
}  // namespace kavenda
