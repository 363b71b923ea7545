#include "common/calc_error.h"
#include "tests/support/case_name.h"
#include "tscherning/front_curves.h"
#include "tscherning/power_limits.h"
#include "tscherning/tscherning_quadratic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kavenda {
namespace {

using kavenda::PrintTo;

TscherningParams lensOf(double index, double vertexDistance = 13.5, double objectDistance = 0.0,
                        TscherningDesign design = TscherningDesign::pointFocal)
{
    TscherningParams params;
    params.lensIndex = index;
    params.surfaceIndex = index;
    params.vertexDistance = vertexDistance;
    params.objectDistance = objectDistance;
    params.design = design;
    return params;
}

constexpr PowerLimits kWholeRange = {-40.0, 15.0};

// Hand calculation for n 1.5, 13.5 mm, infinity, a plano point-focal lens:
// c = 1000 / 27 = 37.037 D, A = n + 2, B = 2 c (n^2 - 1), C = n c^2 (n - 1)^2,
// D = B^2 - 4 A C, front curves (B +- sqrt D) / 2A; rounded as quoted.
TEST(TscherningQuadraticTest, PlanoPointFocalWorkedExample)
{
    const TscherningQuadratic q = tscherningQuadratic(lensOf(1.5), 0.0);
    EXPECT_NEAR(q.a, 3.5, 1e-12);
    EXPECT_NEAR(q.b, 92.59, 0.005);
    EXPECT_NEAR(q.c, 514.40, 0.005);
    EXPECT_NEAR(q.discriminant(), 1371.7, 0.05);

    const FrontCurves curves = calcFrontCurves(lensOf(1.5), kWholeRange, 0.0);
    EXPECT_NEAR(curves.wollaston, 18.52, 0.005);
    EXPECT_NEAR(curves.ostwalt, 7.94, 0.005);
}

struct VergenceCase {
    const char* name;
    double objectDistance;  // cm
    double vergence;        // D, -100 / distance or 0 at infinity
};

class ObjectVergenceTest : public ::testing::TestWithParam<VergenceCase> {};

TEST_P(ObjectVergenceTest, NearObjectsDivergeAndTinyDistancesMeanInfinity)
{
    TscherningParams params = lensOf(1.5);
    params.objectDistance = GetParam().objectDistance;
    EXPECT_NEAR(objectVergence(params), GetParam().vergence, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ObjectVergenceTest,
    ::testing::Values(VergenceCase{"Infinity", 0.0, 0.0},
                      VergenceCase{"AtTheThreshold", 0.001, 0.0},
                      VergenceCase{"JustBeyondTheThreshold", 0.002, -50000.0},
                      VergenceCase{"Reading20cm", 20.0, -5.0},
                      VergenceCase{"ThirdOfAMetre", 33.3333, -3.000003000003}),
    rowName);

TEST(TscherningQuadraticTest, CentreOfRotationVergenceCountsFromTheLens)
{
    // 1000 / (vertex distance + 13.5 mm): 27 mm gives 37.037 D, 20 mm 29.851 D.
    EXPECT_NEAR(rotationCentreVergence(lensOf(1.5, 13.5)), 37.037037, 1e-6);
    EXPECT_NEAR(rotationCentreVergence(lensOf(1.5, 6.5)), 50.0, 1e-12);
}

struct LimitsCase {
    const char* name;
    TscherningParams params;
    double minimum;  // D
    double maximum;  // D
};

class PowerLimitsTest : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(PowerLimitsTest, QuotedEnds)
{
    const PowerLimits limits = findPowerLimits(GetParam().params);
    EXPECT_EQ(limits.minimumPower, GetParam().minimum);
    EXPECT_EQ(limits.maximumPower, GetParam().maximum);
}

// CR-39 (n 1.499), 13.5 mm, infinity. Point-focal ends as the chart window
// shows them at start; the Percival ends of the third-order design that zeroes
// the mean oblique error (its own traced check is in the ray-trace tests).
INSTANTIATE_TEST_SUITE_P(
    Cr39, PowerLimitsTest,
    ::testing::Values(
        LimitsCase{"PointFocal", lensOf(1.499), -21.75, 7.00},
        LimitsCase{"Percival", lensOf(1.499, 13.5, 0.0, TscherningDesign::percival), -20.75, 11.50},
        LimitsCase{"QuotedInToolingIndexKeepsTheEnds",
                   [] {
                       TscherningParams p = lensOf(1.499);
                       p.surfaceIndex = kToolingIndex;
                       return p;
                   }(),
                   -21.75, 7.00}),
    rowName);

// The true end of the ellipse on one side, found by bisection of the
// discriminant (a concave quadratic in the power, positive for a plano lens).
double trueEnd(const TscherningParams& params, double outside)
{
    auto real = [&](double power) { return tscherningQuadratic(params, power).discriminant() >= 0.0; };
    double out = outside;
    double in = 0.0;
    if (real(out))
        return out;
    for (int i = 0; i < 200; ++i) {
        const double middle = (out + in) / 2.0;
        (real(middle) ? in : out) = middle;
    }
    return in;
}

struct SearchCase {
    const char* name;
    TscherningParams params;
};

class PowerLimitsSearchTest : public ::testing::TestWithParam<SearchCase> {};

// The limits are the innermost quarter dioptres at or inside the true ends,
// and never beyond -40.00 or +15.00: the true end lies between the limit and
// the next quarter outwards.
TEST_P(PowerLimitsSearchTest, LimitIsTheFirstQuarterInsideTheTrueEnd)
{
    const TscherningParams& params = GetParam().params;
    const PowerLimits limits = findPowerLimits(params);
    const double minusEnd = trueEnd(params, -40.0);
    const double plusEnd = trueEnd(params, 15.0);
    EXPECT_EQ(limits.minimumPower, std::ceil(4.0 * minusEnd) / 4.0) << "true end " << minusEnd;
    EXPECT_EQ(limits.maximumPower, std::floor(4.0 * plusEnd) / 4.0) << "true end " << plusEnd;
}

constexpr auto kPercival = TscherningDesign::percival;

INSTANTIATE_TEST_SUITE_P(
    Designs, PowerLimitsSearchTest,
    ::testing::Values(SearchCase{"PolycarbonateShortVertex", lensOf(1.586, 5.0)},
                      SearchCase{"HighIndexReading", lensOf(1.732, 13.5, 33.3333)},
                      SearchCase{"LowIndexLongVertex", lensOf(1.40, 20.0, 100.0)},
                      SearchCase{"PercivalCrownNear", lensOf(1.523, 10.0, 25.0, kPercival)},
                      SearchCase{"PercivalLongVertex", lensOf(1.70, 20.0, 0.0, kPercival)},
                      // Ellipses that reach past the bounds are cut there.
                      SearchCase{"CutAtMinus40", lensOf(2.0, 13.5)},
                      SearchCase{"CutAtPlus15", lensOf(1.74, 5.0, 0.0, kPercival)}),
    rowName);

TEST(PowerLimitsTest, BoundsCutAnEllipseThatReachesBeyondThem)
{
    // Index 2.0 at 13.5 mm: point-focal forms still exist at -40.25 D, and
    // Percival forms of index 1.74 at 5 mm at +15.25 D.
    const TscherningParams pointFocal = lensOf(2.0);
    const TscherningParams percival = lensOf(1.74, 5.0, 0.0, kPercival);
    ASSERT_GE(tscherningQuadratic(pointFocal, -40.25).discriminant(), 0.0);
    ASSERT_GE(tscherningQuadratic(percival, 15.25).discriminant(), 0.0);
    EXPECT_EQ(findPowerLimits(pointFocal).minimumPower, -40.0);
    EXPECT_EQ(findPowerLimits(percival).maximumPower, 15.0);
}

TEST(PowerLimitsTest, NoBentFormAnywhereGivesZeroLimits)
{
    // With the centre of rotation a kilometre away every lens with power has
    // a negative discriminant: D is about -(n + 2)(3n - 2) F^2 at infinity.
    const PowerLimits limits = findPowerLimits(lensOf(1.5, 1e6));
    EXPECT_EQ(limits.minimumPower, 0.0);
    EXPECT_EQ(limits.maximumPower, 0.0);
}

TEST(PowerLimitsTest, CentreOfRotationOnTheLensIsAnArithmeticFailure)
{
    EXPECT_THROW(findPowerLimits(lensOf(1.5, -13.5)), CalcError);
}

struct PlanoCase {
    const char* name;
    double index;
    double vertexDistance;  // mm
    double objectDistance;  // cm
};

class PlanoWollastonTest : public ::testing::TestWithParam<PlanoCase> {};

// A plano point-focal Wollaston lens has both surfaces concentric with the
// centre of rotation: front curve c (n - 1), c = 1000 / (vertex + 13.5 mm),
// whatever the object distance.
TEST_P(PlanoWollastonTest, SurfacesConcentricWithTheCentreOfRotation)
{
    const PlanoCase& p = GetParam();
    const FrontCurves curves =
        calcFrontCurves(lensOf(p.index, p.vertexDistance, p.objectDistance), kWholeRange, 0.0);
    const double concentric = 1000.0 / (p.vertexDistance + 13.5) * (p.index - 1.0);
    EXPECT_NEAR(curves.wollaston, concentric, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    ObjectDistances, PlanoWollastonTest,
    ::testing::Values(PlanoCase{"Cr39Infinity", 1.499, 13.5, 0.0},
                      PlanoCase{"Cr39Reading", 1.499, 13.5, 33.3333},
                      PlanoCase{"Polycarbonate20cm", 1.586, 5.0, 20.0},
                      PlanoCase{"Glass19Metre", 1.886, 20.0, 100.0}),
    rowName);

TEST(FrontCurvesTest, PlanoPercivalFormsAreNotConcentric)
{
    // The third-order Percival design for CR-39, 13.5 mm, infinity: the
    // plano forms bend away from c (n - 1) = 18.48 D on both sides.
    const FrontCurves curves =
        calcFrontCurves(lensOf(1.499, 13.5, 0.0, kPercival), kWholeRange, 0.0);
    EXPECT_NEAR(curves.wollaston, 20.43, 0.005);
    EXPECT_NEAR(curves.ostwalt, 5.97, 0.005);
}

TEST(FrontCurvesTest, StartUpFormsOfTheChart)
{
    // CR-39, 13.5 mm, infinity, point-focal, plano: +18.48 and +7.92 D.
    const FrontCurves curves = calcFrontCurves(lensOf(1.499), kWholeRange, 0.0);
    EXPECT_NEAR(curves.wollaston, 18.48, 0.005);
    EXPECT_NEAR(curves.ostwalt, 7.92, 0.005);
}

struct RangeCase {
    const char* name;
    double power;  // D
    bool solved;
};

class FrontCurvesRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Limits of -1 and +1 D imposed on an ellipse that reaches -21.75 and +7:
// the limits themselves belong to the range, a quarter beyond does not.
TEST_P(FrontCurvesRangeTest, LimitsAreInclusive)
{
    const FrontCurves curves = calcFrontCurves(lensOf(1.499), {-1.0, 1.0}, GetParam().power);
    EXPECT_EQ(curves.wollaston != 0.0, GetParam().solved);
    EXPECT_EQ(curves.ostwalt != 0.0, GetParam().solved);
}

INSTANTIATE_TEST_SUITE_P(Powers, FrontCurvesRangeTest,
                         ::testing::Values(RangeCase{"AtMinimum", -1.0, true},
                                           RangeCase{"BelowMinimum", -1.25, false},
                                           RangeCase{"AtMaximum", 1.0, true},
                                           RangeCase{"AboveMaximum", 1.25, false}),
                         rowName);

TEST(FrontCurvesTest, NegativeDiscriminantInsideTheLimitsGivesZeros)
{
    // -30 D lies beyond the CR-39 ellipse's end at -21.75 D.
    const FrontCurves curves = calcFrontCurves(lensOf(1.499), kWholeRange, -30.0);
    EXPECT_EQ(curves.wollaston, 0.0);
    EXPECT_EQ(curves.ostwalt, 0.0);
}

TEST(FrontCurvesTest, ArithmeticFailureGivesZerosWithoutThrowing)
{
    FrontCurves curves;
    EXPECT_NO_THROW(curves = calcFrontCurves(lensOf(1.5, -13.5), kWholeRange, 2.0));
    EXPECT_EQ(curves.wollaston, 0.0);
    EXPECT_EQ(curves.ostwalt, 0.0);
}

TEST(FrontCurvesTest, ObjectAtTheInfinityThresholdIsAtInfinity)
{
    const FrontCurves atInfinity = calcFrontCurves(lensOf(1.6), kWholeRange, 3.0);
    const FrontCurves atThreshold = calcFrontCurves(lensOf(1.6, 13.5, 0.001), kWholeRange, 3.0);
    EXPECT_EQ(atThreshold.wollaston, atInfinity.wollaston);
    EXPECT_EQ(atThreshold.ostwalt, atInfinity.ostwalt);
}

struct ScalingCase {
    const char* name;
    double index;
    double surfaceIndex;
    double factor;  // (surface index - 1) / (n - 1)
};

class SurfaceIndexTest : public ::testing::TestWithParam<ScalingCase> {};

// A front curve quoted in another index is the same radius: its power scales
// by (surface index - 1) / (n - 1).
TEST_P(SurfaceIndexTest, CurvesScaleToTheSurfaceIndex)
{
    const ScalingCase& s = GetParam();
    for (TscherningDesign design : {TscherningDesign::pointFocal, kPercival}) {
        TscherningParams params = lensOf(s.index, 13.5, 0.0, design);
        const FrontCurves own = calcFrontCurves(params, kWholeRange, -4.0);
        params.surfaceIndex = s.surfaceIndex;
        const FrontCurves scaled = calcFrontCurves(params, kWholeRange, -4.0);
        EXPECT_NEAR(scaled.wollaston, own.wollaston * s.factor, 1e-12);
        EXPECT_NEAR(scaled.ostwalt, own.ostwalt * s.factor, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Indices, SurfaceIndexTest,
    ::testing::Values(ScalingCase{"ToolingIndexMaterial", 1.53, kToolingIndex, 1.0},
                      ScalingCase{"HighIndexShrinks", 1.74, kToolingIndex, 0.53 / 0.74},
                      ScalingCase{"Cr39Grows", 1.499, kToolingIndex, 0.53 / 0.499}),
    rowName);

}  // namespace
}  // namespace kavenda
