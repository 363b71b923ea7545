#include "job_runner.h"

#include "common/angles.h"
#include "common/calc_error.h"
#include "common/material_catalog.h"
#include "prescription/frame_catalog.h"
#include "prescription/lens_blank.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kavenda {
namespace {

using Warnings = std::vector<std::string>;

const char* const kReadingLevel = "Reading Level modified to fit frame.";
const char* const kRightBase = "Right Base Curve modified to fit frame.";
const char* const kRightAbove = "Right Pupil Above modified to fit frame.";
const char* const kLeftAbove = "Left Pupil Above modified to fit frame.";
const char* const kRightPd = "Right Interpupillary Distance modified to fit frame.";
const char* const kLeftPd = "Left Interpupillary Distance modified to fit frame.";

struct BlankCase {
    const char* name;
    int frame;
    double minimumBlank;  // mm
};

class MinimumBlankTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(MinimumBlankTest, IsTheOutlineDiameterAboutTheBoxCentre)
{
    JobRunner runner;
    runner.inputs.frameIndex = GetParam().frame;
    runner.run();
    EXPECT_NEAR(2.0 * runner.job.right.blankRadius, GetParam().minimumBlank, 0.05);
    EXPECT_NEAR(2.0 * runner.job.left.blankRadius, GetParam().minimumBlank, 0.05);
}

// Optical centre at the box centre (start values). By hand for the two
// computed shapes: the round oval's upper half ellipse reaches 26.76 mm from
// the centre at 10 degrees above the horizontal, the basic oval 26 mm.
INSTANTIATE_TEST_SUITE_P(
    Frames, MinimumBlankTest,
    ::testing::Values(BlankCase{"roundOval", 0, 53.5}, BlankCase{"basicOval", 1, 52.0},
                      BlankCase{"aviator", 2, 58.4}, BlankCase{"catEye", 3, 58.8},
                      BlankCase{"roundedRectangle", 4, 57.1}),
    rowName);

struct CenterCase {
    const char* name;
    int material;
    double sphere;
    double center;     // mm
    double tolerance;  // mm
};

class AutomaticCenterTest : public ::testing::TestWithParam<CenterCase> {};

TEST_P(AutomaticCenterTest, FollowsPowerAndMaterial)
{
    const CenterCase& c = GetParam();
    JobRunner runner;
    runner.inputs.materialIndex = c.material;
    runner.setBoth(EntryField::rtSphere, c.sphere);
    runner.run();
    EXPECT_NEAR(runner.job.right.center, c.center, c.tolerance);
    EXPECT_EQ(runner.text(EntryField::rtCenter), formatValue(runner.job.right.center, "0.0"));
}

// Plano: 2.0 mm at index 1.525 and below, 1.5 mm above. Plus lenses in
// CR-39 on the 6.00 base (front radius 83.17 mm) over the round oval's
// 26.760 mm blank radius: a 1 mm edge plus the exact sags of the front and
// of the back refitted to the thickness, by bisection on the edge (5.3291 mm
// for +6.00, 3.9145 mm for +4.00).
INSTANTIATE_TEST_SUITE_P(
    Lenses, AutomaticCenterTest,
    ::testing::Values(CenterCase{"cr39Plano", 0, 0.0, 2.0, 1e-12},
                      CenterCase{"polycarbonatePlano", 1, 0.0, 1.5, 1e-12},
                      CenterCase{"crownGlassPlano", 15, 0.0, 2.0, 1e-12},
                      CenterCase{"cr39Minus", 0, -4.0, 2.0, 1e-12},
                      CenterCase{"cr39PlusSix", 0, 6.0, 5.3291, 0.0005},
                      CenterCase{"cr39PlusFour", 0, 4.0, 3.9145, 0.0005}),
    rowName);

TEST(CalcCenter, MinimumThicknessForLensesWithoutPlus)
{
    EXPECT_EQ(calcCenter(0.0, 26.0, 83.17, 1.525), 2.0);
    EXPECT_EQ(calcCenter(-1.0, 26.0, 83.17, 1.526), 1.5);
}

// The CR-39 front of base 16.00 has a 31.19 mm radius. +0.12 on it needs a
// back steeper than the front: over a 30 mm blank radius a 1 mm edge leaves
// 0.86 mm at the centre, so the centre keeps 1 mm. Over 30.5 mm the back
// (30.2 mm radius for the thickness the edge then needs) ends before the
// blank's edge, and over 31.25 mm the front does: such a lens cannot be
// made, and the calculation says so.
TEST(CalcCenter, WeakPlusOnASteepBase)
{
    EXPECT_EQ(calcCenter(0.12, 30.0, 31.19, 1.499), 1.0);
    EXPECT_THROW(calcCenter(0.12, 30.5, 31.19, 1.499), CalcError);
    EXPECT_THROW(calcCenter(4.0, 31.25, 31.19, 1.499), CalcError);
}

struct SteepPlusCase {
    const char* name;
    std::function<void(JobRunner&)> prepare;
    double center;  // mm
};

class SteepPlusCenterTest : public ::testing::TestWithParam<SteepPlusCase> {};

TEST_P(SteepPlusCenterTest, KeepsAOneMillimetreEdgeByTheExactSags)
{
    JobRunner runner;
    runner.setBoth(EntryField::rtSphere, 10.0).setBoth(EntryField::rtBase, 14.0);
    GetParam().prepare(runner);
    runner.run();
    EXPECT_NEAR(runner.job.right.center, GetParam().center, 0.001);
}

// +10.00 on base 14.00 in CR-39 (front radius 35.64 mm), by bisection on
// the edge with the exact sags of front and refitted back. The thin-lens
// sag y^2 S / 2000 (n - 1) gave 8.18 and 10.77 mm, edges of about -0.1 and
// -2 mm.
INSTANTIATE_TEST_SUITE_P(
    Jobs, SteepPlusCenterTest,
    ::testing::Values(SteepPlusCase{"startFrame", [](JobRunner&) {}, 9.2036},
                      // Cat eye, PD 28, optical centres at the pupils 4 mm
                      // up: a blank radius of 31.25 mm.
                      SteepPlusCase{"decentredCatEye",
                                    [](JobRunner& r) {
                                        r.inputs.frameIndex = 3;
                                        r.inputs.options.ocAtPupil = true;
                                        r.set(EntryField::rtPD, 28.0).setBoth(EntryField::rtAbove, 4.0);
                                    },
                                    13.3806}),
    rowName);

// Edge (mm) at height y of a lens of centre thickness t between a front of
// radius o and a back that gives the back vertex power S, by the sag of a
// sphere r - sqrt(r^2 - y^2); nothing where a surface does not reach y.
std::optional<double> plusEdge(double t, double S, double o, double n, double y)
{
    const double frontPower = 1000.0 * (n - 1.0) / o;
    const double backPower = S - frontPower / (1.0 - 0.001 * t * frontPower / n);
    const double r2 = 1000.0 * (1.0 - n) / backPower;
    if (y > o || y > std::fabs(r2))
        return std::nullopt;
    const double frontSag = o - std::sqrt(o * o - y * y);
    const double backSag = r2 - std::copysign(std::sqrt(r2 * r2 - y * y), r2);
    return t - frontSag + backSag;
}

// The thickness with a 1 mm edge, by bisection: a thicker lens has a
// thicker edge. Nothing when no thickness up to 60 mm has both surfaces
// reaching the blank's edge with a 1 mm edge there.
std::optional<double> bisectedCenter(double S, double o, double n, double y)
{
    double thin = 0.0;
    double thick = 60.0;
    const std::optional<double> thickEdge = plusEdge(thick, S, o, n, y);
    if (!thickEdge || *thickEdge < 1.0)
        return std::nullopt;
    for (int step = 0; step < 60; ++step) {
        const double middle = 0.5 * (thin + thick);
        const std::optional<double> edge = plusEdge(middle, S, o, n, y);
        (edge && *edge >= 1.0 ? thick : thin) = middle;
    }
    const std::optional<double> edge = plusEdge(thick, S, o, n, y);
    return edge && std::fabs(*edge - 1.0) < 1e-6 ? std::optional<double>(thick) : std::nullopt;
}

// Every plus lens with the automatic thickness, in every frame, base and
// material, with a plus cylinder and a vertex change among them: the edge
// at the blank's edge in the most plus meridian is 1.0 mm (or thicker, when
// the centre is the thinnest point at 1 mm), or the lens cannot be made and
// the calculation says so.
TEST(AutomaticCenter, EveryPlusLensHasAOneMillimetreEdge)
{
    int made = 0;
    for (int frame = 0; frame < static_cast<int>(kFrameCount); ++frame)
        for (int material = 0; material < kMaterialCount; ++material)
            for (const double base : {0.0, 2.0, 4.0, 6.0, 8.0, 10.0, 12.0, 14.0, 16.0})
                for (const double sphere : {0.25, 2.0, 5.0, 8.0, 12.0}) {
                    JobRunner runner;
                    runner.inputs.frameIndex = frame;
                    runner.inputs.materialIndex = material;
                    runner.set(EntryField::rtPD, 29.0).set(EntryField::rtAbove, 3.0);
                    runner.set(EntryField::rtBase, base).set(EntryField::rtSphere, sphere - 1.0);
                    runner.set(EntryField::rtCylinder, 1.0).set(EntryField::vertFit, 16.0);
                    runner.inputs.options.ocAtPupil = true;
                    const double n = materialCatalog[material].refractiveIndex;
                    const double mostPlus = sphere / (1.0 + 0.001 * 2.5 * sphere);
                    std::optional<double> expected;
                    runner.run();
                    if (runner.failures.right) {
                        const EyeJob& lens = runner.job.right;
                        EXPECT_FALSE(bisectedCenter(mostPlus, lens.frontRadius, n, lens.blankRadius))
                            << frame << " " << material << " " << base << " " << sphere;
                        continue;
                    }
                    const EyeJob& lens = runner.job.right;
                    const std::optional<double> edge =
                        plusEdge(lens.center, mostPlus, lens.frontRadius, n, lens.blankRadius);
                    ASSERT_TRUE(edge) << frame << " " << material << " " << base << " " << sphere;
                    if (lens.center == 1.0)
                        EXPECT_GE(*edge, 1.0) << "thinnest at the centre";
                    else
                        EXPECT_NEAR(*edge, 1.0, 0.02) << frame << " " << material << " " << base << " " << sphere;
                    ++made;
                }
    EXPECT_GT(made, 4000);
}

TEST(FitBaseCurve, SteepensTooShortAFrontRadius)
{
    // Needed radius |26 + 6 - 22| + 26 = 36 mm; CR-39 base 16 gives 31.2 mm,
    // so the right base becomes 499 / 36.5 = 13.67. The left eye, PD 32,
    // needs 26 mm and keeps 16.00.
    JobRunner runner;
    runner.set(EntryField::rtPD, 22.0).setBoth(EntryField::rtBase, 16.0);
    runner.run();
    EXPECT_EQ(runner.warnings(), Warnings{kRightBase});
    EXPECT_NEAR(runner.job.right.base, 499.0 / 36.5, 1e-12);
    EXPECT_NEAR(runner.job.right.frontRadius, 36.5, 1e-12);
    EXPECT_EQ(runner.text(EntryField::rtBase), "13.67");
    EXPECT_EQ(runner.job.left.base, 16.0);
    EXPECT_EQ(runner.text(EntryField::ltBase), "16.00");

    // The base read back from its field still fits: no second warning.
    runner.run();
    EXPECT_TRUE(runner.warnings().empty());
}

TEST(FitPd, MovesEachPupilIntoTheBoxRightEyeFirst)
{
    // Eyesize 25 and bridge 5: the box reaches 2 x 12.5 + 2.5 = 27.5 mm.
    JobRunner runner;
    runner.set(EntryField::eyesize, 25.0).set(EntryField::bridge, 5.0);
    runner.run();
    EXPECT_EQ(runner.warnings(), (Warnings{kRightPd, kLeftPd}));
    EXPECT_EQ(runner.job.right.pd, 27.5);
    EXPECT_EQ(runner.job.left.pd, 27.5);
    EXPECT_EQ(runner.text(EntryField::rtPD), "27.5");
    runner.run();
    EXPECT_TRUE(runner.warnings().empty());
}

TEST(FitPupilAbove, ClampsBothPupilsAfterTheReadingLevelCheck)
{
    // Depth 20, both pupils 15 above: the reading level is checked first,
    // against the heights as entered (15 + 10 leaves room for 10 mm), then
    // each pupil comes down to the half depth, 10.0.
    JobRunner runner;
    runner.set(EntryField::depth, 20.0).setBoth(EntryField::rtAbove, 15.0);
    runner.run();
    EXPECT_EQ(runner.warnings(), (Warnings{kRightAbove, kLeftAbove}));
    EXPECT_EQ(runner.job.options.readingLevel, 10);
    EXPECT_EQ(runner.job.right.above, 10.0);
    EXPECT_EQ(runner.text(EntryField::rtAbove), "10.0");
    EXPECT_EQ(runner.text(EntryField::ltAbove), "10.0");
}

TEST(FrameFitting, WarningsComeInTheOrderOfTheSteps)
{
    // Depth 20 with the right pupil 5 mm below the datum line: reading level
    // 10 becomes 5. Right PD 38 in a 25 mm eye with a 5 mm bridge needs a
    // 35.5 mm front radius (base 16 gives 31.2), then the PD comes in to
    // 27.5; the left pupil, 15 above, comes down to 10, then its PD in.
    JobRunner runner;
    runner.set(EntryField::depth, 20.0).set(EntryField::eyesize, 25.0).set(EntryField::bridge, 5.0);
    runner.set(EntryField::rtAbove, -5.0).set(EntryField::ltAbove, 15.0);
    runner.set(EntryField::rtPD, 38.0).setBoth(EntryField::rtBase, 16.0);
    runner.run();
    EXPECT_EQ(runner.warnings(), (Warnings{kReadingLevel, kRightBase, kRightPd, kLeftAbove, kLeftPd}));
    EXPECT_EQ(runner.job.options.readingLevel, 5);
    EXPECT_NEAR(runner.job.right.base, 499.0 / 36.0, 1e-12);
}

TEST(FitReadingLevel, LowersTheLevelToTheBottomOfTheBox)
{
    // Depth 20 (half depth 10), right pupil 5 below: the reading point may
    // lie at most 5 mm below the pupil.
    JobRunner runner;
    runner.set(EntryField::depth, 20.0).set(EntryField::rtAbove, -5.0);
    runner.run();
    ASSERT_EQ(runner.reports.size(), 3u);  // the level, then both centre thicknesses
    EXPECT_FALSE(runner.reports[0].field.has_value());
    EXPECT_EQ(runner.reports[0].value, 5.0);
    EXPECT_EQ(runner.reports[0].warning, kReadingLevel);
    EXPECT_EQ(runner.job.options.readingLevel, 5);
}

TEST(FitReadingLevel, FittedLevelFitsSoTheWarningComesOnce)
{
    // Depth 39: half depth 19.5, so level 20 does not fit. The largest whole
    // level that does is 19; rounding 19.5 to the even 20 would leave the
    // reading point below the frame and warn at every calculation.
    JobRunner runner;
    runner.set(EntryField::depth, 39.0);
    runner.inputs.options.readingLevel = 20;
    runner.run();
    EXPECT_EQ(runner.warnings(), Warnings{kReadingLevel});
    EXPECT_EQ(runner.job.options.readingLevel, 19);
    EXPECT_EQ(runner.inputs.options.readingLevel, 19);
    runner.run();
    EXPECT_TRUE(runner.warnings().empty());
    EXPECT_EQ(runner.job.options.readingLevel, 19);
}

TEST(FitReadingLevel, BelowTheSmallestLevelHoldsFiveAndWarnsOncePerChange)
{
    // Depth 20, right pupil 7 below: the frame leaves room for 3 mm only,
    // less than the smallest level the options offer.
    JobRunner runner;
    runner.set(EntryField::depth, 20.0).set(EntryField::rtAbove, -7.0);
    runner.run();
    EXPECT_EQ(runner.warnings(), Warnings{kReadingLevel});
    EXPECT_EQ(runner.job.options.readingLevel, 5);

    runner.run();  // nothing changed
    EXPECT_TRUE(runner.warnings().empty());
    runner.set(EntryField::rtSphere, -1.0).run();  // a change that does not touch it
    EXPECT_TRUE(runner.warnings().empty());

    runner.set(EntryField::rtAbove, -8.0).run();  // the lower pupil moves further down
    EXPECT_EQ(runner.warnings(), Warnings{kReadingLevel});
    runner.run();
    EXPECT_TRUE(runner.warnings().empty());

    runner.inputs.options.readingLevel = 12;  // the user asks for a lower reading point
    runner.run();
    EXPECT_EQ(runner.warnings(), Warnings{kReadingLevel});
    EXPECT_EQ(runner.job.options.readingLevel, 5);

    runner.set(EntryField::rtAbove, 0.0).run();  // room again: level 5 fits
    EXPECT_TRUE(runner.warnings().empty());
    runner.set(EntryField::rtAbove, -8.0).run();  // and back: a new situation
    EXPECT_EQ(runner.warnings(), Warnings{kReadingLevel});
}

TEST(FitPupilAbove, ClampedHeightStillFitsAsShown)
{
    // Depth 25 with 15 degrees of pantoscopic tilt: half depth 12.5 cos 15
    // = 12.074 mm. A pupil 15 above comes to 12.0 (12.1 would lie outside
    // the box and be clamped again at every calculation).
    JobRunner runner;
    runner.set(EntryField::depth, 25.0).set(EntryField::framePanto, 15.0).setBoth(EntryField::rtAbove, 15.0);
    runner.run();
    EXPECT_EQ(runner.warnings(), (Warnings{kRightAbove, kLeftAbove}));
    EXPECT_EQ(runner.text(EntryField::rtAbove), "12.0");
    EXPECT_LE(runner.job.right.above, runner.job.halfDepth);
    runner.run();
    EXPECT_TRUE(runner.warnings().empty());
}

TEST(FitPd, ClampedPdStillFitsAsShown)
{
    // Eyesize 30 with 5 degrees of wrap: the box reaches 30 cos 5 + 6 =
    // 35.886 mm from the middle of the bridge, so PD 38 comes to 35.8.
    JobRunner runner;
    runner.set(EntryField::eyesize, 30.0).set(EntryField::frameWrap, 5.0).set(EntryField::rtPD, 38.0);
    runner.run();
    EXPECT_EQ(runner.warnings(), Warnings{kRightPd});
    EXPECT_EQ(runner.text(EntryField::rtPD), "35.8");
    runner.run();
    EXPECT_TRUE(runner.warnings().empty());
}

TEST(FrameFitting, AdjustmentReachesTheCallerBeforeTheRunGoesOn)
{
    // At the moment the right base curve is reported, the left eye has not
    // been looked at yet. (The right lens is minus: decentred 10 mm, a plus
    // lens on that base would be too steep for its blank.)
    JobRunner runner;
    runner.set(EntryField::rtPD, 22.0).setBoth(EntryField::rtBase, 16.0).set(EntryField::ltSphere, 2.0);
    PrescriptionJob& job = runner.job;
    double leftCenterAtReport = -1.0;
    calcLens(job, runner.inputs, [&](const JobAdjustment& adjustment) {
        if (adjustment.warning == kRightBase)
            leftCenterAtReport = job.left.center;
    });
    EXPECT_EQ(leftCenterAtReport, 0.0);  // the empty field of the first run
    EXPECT_GT(job.left.center, 2.0);
}

struct DecentrationCase {
    const char* name;
    Eye eye;
    double decHor;        // mm
    double decVer;        // mm
    double minimumBlank;  // mm
};

class CatEyeDecentrationTest : public ::testing::TestWithParam<DecentrationCase> {};

TEST_P(CatEyeDecentrationTest, MovesTheBlankWithTheOpticalCentre)
{
    // Cat eye frame, right PD 28, left PD 30, optical centres at pupil
    // height 4 mm: untilted, the decentration is the box centre (32 mm out)
    // less the PD, and 4 mm up.
    const DecentrationCase& c = GetParam();
    JobRunner runner;
    runner.inputs.frameIndex = 3;
    runner.inputs.options.ocAtPupil = true;
    runner.set(EntryField::rtPD, 28.0).set(EntryField::ltPD, 30.0).setBoth(EntryField::rtAbove, 4.0);
    runner.run();
    const EyeJob& lens = eyeJob(runner.job, c.eye);
    EXPECT_NEAR(lens.decHor, c.decHor, 1e-9);
    EXPECT_NEAR(lens.decVer, c.decVer, 1e-9);
    EXPECT_NEAR(2.0 * lens.blankRadius, c.minimumBlank, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Eyes, CatEyeDecentrationTest,
    ::testing::Values(DecentrationCase{"right", Eye::right, 4.0, 4.0, 62.5},
                      DecentrationCase{"left", Eye::left, 2.0, 4.0, 58.7}),
    rowName);

TEST(CalcDecentration, WrapAddsTheTurnOfTheFrontSurface)
{
    // 20 degrees of wrap, PD 30: the box centre lies 30.43 mm out, 0.43 mm
    // beyond the pupil in the frontal plane, 0.46 mm along the tilted lens.
    // The front surface (radius 499 / 6 = 83.17 mm) stands
    // k = 83.17 - sqrt(83.17^2 - 26^2) = 4.17 mm forward there, and the wrap
    // turns that into 0.349 x 4.17 = 1.46 mm more: about 1.9 mm in all.
    JobRunner runner;
    runner.set(EntryField::frameWrap, 20.0).setBoth(EntryField::rtPD, 30.0);
    runner.run();
    EXPECT_NEAR(runner.job.boxCenter, 30.43, 0.005);
    EXPECT_NEAR(runner.job.right.decHor, 1.9, 0.05);
    EXPECT_NEAR(runner.job.left.decHor, runner.job.right.decHor, 1e-12);
    EXPECT_EQ(runner.job.right.decVer, 0.0);
}

TEST(CalcDecentration, PantoscopicTiltRaisesTheOpticalCentre)
{
    // 10 degrees of tilt, optical centre on the datum line at the box centre:
    // decVer = p k = 0.17453 x 4.1693 = 0.7277 mm (k as above, for 26 mm).
    JobRunner runner;
    runner.set(EntryField::framePanto, 10.0);
    runner.run();
    const double radius = 499.0 / 6.0;
    const double k = radius - std::sqrt(radius * radius - 26.0 * 26.0);
    EXPECT_NEAR(runner.job.right.decVer, degToRad(10.0) * k, 1e-9);
    EXPECT_EQ(runner.job.right.decHor, 0.0);
}

}  // namespace
}  // namespace kavenda
