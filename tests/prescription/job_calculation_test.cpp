#include "job_runner.h"

#include "common/angles.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

struct Order {
    double sphere, cylinder, axis;
};

struct TiltCase {
    const char* name;
    std::function<void(JobRunner&)> prepare;
    Order right;
    Order left;
    double tolerance;  // D
};

class CompensatedOrderTest : public ::testing::TestWithParam<TiltCase> {};

TEST_P(CompensatedOrderTest, OrdersWhatActsLikeTheRefraction)
{
    const TiltCase& c = GetParam();
    JobRunner runner;
    runner.inputs.options.roundEighths = false;
    c.prepare(runner);
    runner.run();
    for (Eye eye : {Eye::right, Eye::left}) {
        const EyeJob& lens = eyeJob(runner.job, eye);
        const Order& expected = eye == Eye::right ? c.right : c.left;
        EXPECT_NEAR(lens.newSphere, expected.sphere, c.tolerance);
        EXPECT_NEAR(lens.newCylinder, expected.cylinder, c.tolerance);
        EXPECT_EQ(lens.newAxis, expected.axis);
    }
}

// CR-39, both vertex distances 13.5 mm, rounding off.
INSTANTIATE_TEST_SUITE_P(
    Jobs, CompensatedOrderTest,
    ::testing::Values(
        TiltCase{"untiltedComesBack",
                 [](JobRunner& r) {
                     r.setBoth(EntryField::rtSphere, -2.0).setBoth(EntryField::rtCylinder, -1.0);
                     r.set(EntryField::rtAxis, 30.0).set(EntryField::ltAxis, 150.0);
                 },
                 {-2.0, -1.0, 30.0}, {-2.0, -1.0, 150.0}, 1e-9},
        TiltCase{"plusCylinderTransposed",
                 [](JobRunner& r) {
                     r.setBoth(EntryField::rtSphere, 1.0).setBoth(EntryField::rtCylinder, 2.0);
                     r.set(EntryField::rtAxis, 30.0).set(EntryField::ltAxis, 120.0);
                 },
                 {3.0, -2.0, 120.0}, {3.0, -2.0, 30.0}, 1e-9},
        TiltCase{"axis180And90PlusCylinder",
                 [](JobRunner& r) {
                     r.setBoth(EntryField::rtSphere, -1.0).setBoth(EntryField::rtCylinder, -1.0);
                     r.set(EntryField::ltCylinder, 1.0).set(EntryField::ltAxis, 90.0);
                 },
                 {-1.0, -1.0, 180.0}, {0.0, -1.0, 180.0}, 1e-9},
        TiltCase{"sphereGivesAxis180", [](JobRunner& r) { r.setBoth(EntryField::rtSphere, 2.5); },
                 {2.5, 0.0, 180.0}, {2.5, 0.0, 180.0}, 1e-9},
        // 10 / (1 + 0.005 x 10)
        TiltCase{"vertexRefit",
                 [](JobRunner& r) { r.setBoth(EntryField::rtSphere, 10.0).set(EntryField::vertFit, 18.5); },
                 {9.5238, 0.0, 180.0}, {9.5238, 0.0, 180.0}, 5e-5},
        TiltCase{"pantoscopicPlusFour",
                 [](JobRunner& r) { r.setBoth(EntryField::rtSphere, 4.0).set(EntryField::framePanto, 10.0); },
                 {3.9532, -0.1402, 180.0}, {3.9532, -0.1402, 180.0}, 5e-5},
        TiltCase{"wrapPlusFour",
                 [](JobRunner& r) {
                     r.inputs.options.ocAtPupil = true;
                     r.setBoth(EntryField::rtSphere, 4.0).set(EntryField::frameWrap, 15.0);
                 },
                 {3.89, -0.33, 90.0}, {3.89, -0.33, 90.0}, 0.005},
        TiltCase{"mirroredAxesBothTilts",
                 [](JobRunner& r) {
                     r.inputs.options.ocAtPupil = true;
                     r.setBoth(EntryField::rtSphere, -4.0).setBoth(EntryField::rtCylinder, -1.0);
                     r.set(EntryField::rtAxis, 45.0).set(EntryField::ltAxis, 135.0);
                     r.set(EntryField::frameWrap, 15.0).set(EntryField::framePanto, 10.0);
                 },
                 {-3.4712, -1.3450, 40.0}, {-3.4712, -1.3450, 140.0}, 5e-4},
        // A face-form tilt of 0.025 degrees from the PD, under a flat front.
        TiltCase{"barelyDecentredKeepsItsAxis",
                 [](JobRunner& r) {
                     r.setBoth(EntryField::rtSphere, -2.0).setBoth(EntryField::rtCylinder, -1.0);
                     r.set(EntryField::rtAxis, 30.0).setBoth(EntryField::rtBase, 2.0).set(EntryField::rtPD, 31.9);
                 },
                 {-2.0, -1.0, 30.0}, {-2.0, -1.0, 180.0}, 1e-5}),
    rowName);

struct EffectiveTiltCase {
    const char* name;
    std::function<void(JobRunner&)> prepare;
    double pantoDegrees;
    double faceDegrees;
};

class EffectiveTiltTest : public ::testing::TestWithParam<EffectiveTiltCase> {};

TEST_P(EffectiveTiltTest, AtTheOpticalCentreAgainstTheLineOfSight)
{
    const EffectiveTiltCase& c = GetParam();
    JobRunner runner;
    runner.setBoth(EntryField::rtSphere, 4.0);
    c.prepare(runner);
    runner.run();
    for (Eye eye : {Eye::right, Eye::left}) {
        EXPECT_NEAR(radToDeg(eyeJob(runner.job, eye).tiltPanto), c.pantoDegrees, 0.01);
        EXPECT_NEAR(radToDeg(eyeJob(runner.job, eye).tiltFace), c.faceDegrees, 0.01);
    }
}

// +4.00, round oval 52 x 42, base 6.00, automatic centre thickness. By
// hand for the tilt of 10 degrees: the optical centre 0.728 mm up (p k)
// turns the normal back by 0.728 / 83.17 rad, I = 9.499 deg; the blank
// radius about it is 26.56 mm, over which a 1 mm edge needs 3.870 mm; that
// lens seen from 27 mm adds asin(0.1433 sin I), 1.355 deg. With wrap the
// lens is 3.951 mm thick.
INSTANTIATE_TEST_SUITE_P(
    Jobs, EffectiveTiltTest,
    ::testing::Values(
        EffectiveTiltCase{"pantoscopic", [](JobRunner& r) { r.set(EntryField::framePanto, 10.0); }, 10.854, 0.0},
        EffectiveTiltCase{"wrap",
                          [](JobRunner& r) {
                              r.inputs.options.ocAtPupil = true;
                              r.set(EntryField::frameWrap, 15.0);
                          },
                          0.0, 17.035}),
    rowName);

TEST(CalcLens, RoundsTheOrderToEighths)
{
    // +4.00 tilted 10 degrees: +3.9534 -0.1398 x 180 is ordered as
    // +4.00 -0.12 x 180, and its reading prism to the eighth as well.
    JobRunner runner;
    runner.setBoth(EntryField::rtSphere, 4.0).set(EntryField::framePanto, 10.0);
    runner.run();
    EXPECT_NEAR(runner.job.right.newSphere, 4.0, 1e-12);
    EXPECT_NEAR(runner.job.right.newCylinder, -0.12, 1e-12);
    EXPECT_EQ(runner.job.right.newAxis, 180.0);
    EXPECT_NEAR(runner.job.right.nearPrism, 4.5, 1e-12);
    EXPECT_EQ(formatValue(runner.job.left.newCylinder, "+0.00;-0.00;Sph"), "-0.12");
}

TEST(CalcLens, PlanoStartShowsSphAndAxis180)
{
    JobRunner runner;
    runner.run();
    EXPECT_EQ(formatValue(runner.job.right.newCylinder, "+0.00;-0.00;Sph"), "Sph");
    EXPECT_EQ(formatValue(runner.job.left.newSphere, "+0.00;-0.00"), "+0.00");
    EXPECT_EQ(formatValue(runner.job.right.newAxis, "000"), "180");
    EXPECT_EQ(runner.job.rotationDistance, 27.0);
}

TEST(CalcLens, ReportsEachAutomaticCentreThicknessWithoutAWarning)
{
    JobRunner runner;
    runner.set(EntryField::rtSphere, 4.0);
    runner.run();
    ASSERT_EQ(runner.reports.size(), 2u);
    EXPECT_EQ(runner.reports[0].field, EntryField::rtCenter);
    EXPECT_NEAR(runner.reports[0].value, 3.9145, 0.0005);
    EXPECT_TRUE(runner.reports[0].warning.empty());
    EXPECT_EQ(runner.reports[1].field, EntryField::ltCenter);
    EXPECT_EQ(runner.reports[1].value, 2.0);
    EXPECT_EQ(runner.text(EntryField::rtCenter), "3.9");

    // Entered thickness: nothing reported, the field's value is used.
    runner.inputs.options.autoCenter = false;
    runner.set(EntryField::rtCenter, 5.0);
    runner.run();
    EXPECT_TRUE(runner.reports.empty());
    EXPECT_EQ(runner.job.right.center, 5.0);
}

// A front radius shorter than the optical centre's distance from the box
// centre cannot be calculated. The entry ranges never allow it, so the job
// is given texts outside them: for the left eye a 25 mm eye with a 5 mm
// bridge, PD 15 (optical centre horizontally at the box centre) and a 40 D
// base, which the fitting flattens to a 13 mm radius; the optical centre at
// pupil height 15 mm then lies beyond that radius.
void prepareFailingLeftEye(JobRunner& runner)
{
    runner.inputs.options.ocAtPupil = true;
    runner.set(EntryField::eyesize, 25.0).set(EntryField::bridge, 5.0).set(EntryField::depth, 60.0);
    runner.set(EntryField::rtPD, 22.0).set(EntryField::rtSphere, 3.0);
    runner.inputs.texts[static_cast<std::size_t>(EntryField::ltPD)] = "15.0";
    runner.inputs.texts[static_cast<std::size_t>(EntryField::ltBase)] = "40.00";
    runner.inputs.texts[static_cast<std::size_t>(EntryField::ltAbove)] = "15.0";
}

bool hasNoNaN(const EyeJob& eye)
{
    for (double value : {eye.frontRadius, eye.ocHeight, eye.decHor, eye.decVer, eye.blankRadius, eye.newSphere,
                         eye.newCylinder, eye.newAxis, eye.tiltPanto, eye.tiltFace, eye.pdNear, eye.nearLevel,
                         eye.nearPrism, eye.magVer, eye.magHor, eye.aniseikonia, eye.imbalance, eye.base,
                         eye.center, eye.pd, eye.above})
        if (!std::isfinite(value))
            return false;
    return true;
}

// The left eye fails part way; the right eye is made all the same, and the
// failure names the point the left front surface cannot reach.
TEST(CalcLens, AnEyeThatFailsLeavesTheOtherEyeMadeAndLeavesNoNaN)
{
    JobRunner runner;
    runner.setBoth(EntryField::rtSphere, -1.0);
    runner.run();
    const EyeJob leftBefore = runner.job.left;
    const double rightAniseikoniaBefore = runner.job.right.aniseikonia;

    prepareFailingLeftEye(runner);
    runner.run();
    EXPECT_FALSE(runner.failures.right);
    ASSERT_TRUE(runner.failures.left);
    EXPECT_EQ(*runner.failures.left, "the front surface cannot reach the optical centre, 15.00 mm from the box centre");
    EXPECT_EQ(eyeFailureText(Eye::left, *runner.failures.left),
              "left lens (OS): the front surface cannot reach the optical centre, 15.00 mm from the box centre");

    // The right eye ran to its end with the new inputs ...
    EXPECT_NEAR(runner.job.right.newSphere, 3.0, 1e-12);
    EXPECT_GT(runner.job.right.center, 2.0);
    // ... the left eye's base curve was adjusted and reported before the
    // failure (499 / 13), and its results are those of the previous run ...
    EXPECT_NEAR(runner.job.left.base, 499.0 / 13.0, 1e-12);
    EXPECT_EQ(runner.warnings(), std::vector<std::string>{"Left Base Curve modified to fit frame."});
    EXPECT_EQ(runner.job.left.decVer, leftBefore.decVer);
    EXPECT_EQ(runner.job.left.newSphere, leftBefore.newSphere);
    EXPECT_EQ(runner.job.left.center, leftBefore.center);
    // ... and the values between the eyes were not reached.
    EXPECT_EQ(runner.job.right.aniseikonia, rightAniseikoniaBefore);
    EXPECT_TRUE(hasNoNaN(runner.job.right));
    EXPECT_TRUE(hasNoNaN(runner.job.left));

    // The next sound job calculates both eyes.
    runner.set(EntryField::ltPD, 32.0).set(EntryField::ltBase, 6.0).set(EntryField::ltAbove, 0.0);
    runner.run();
    EXPECT_FALSE(runner.failures.right);
    EXPECT_FALSE(runner.failures.left);
}

// +4.00 on a 16 D base in CR-39, its optical centre 4 mm in and 4 mm up in
// the cat eye: the front sphere (31.19 mm radius) ends before the blank's
// 31.23 mm edge. Either eye alone fails with its own reason; the eyes are
// alike, so with both the failures are alike too.
TEST(CalcLens, EachEyeFailsOnItsOwn)
{
    const auto steepPlus = [](JobRunner& runner, Eye eye) {
        runner.set(entryFieldOf(eye, EntryField::rtPD), 28.0).set(entryFieldOf(eye, EntryField::rtAbove), 4.0);
        runner.set(entryFieldOf(eye, EntryField::rtBase), 16.0).set(entryFieldOf(eye, EntryField::rtSphere), 4.0);
    };
    const std::string reason = "the front surface cannot reach the 31.23 mm blank radius";
    for (Eye eye : {Eye::right, Eye::left}) {
        JobRunner runner;
        runner.inputs.frameIndex = 3;
        runner.inputs.options.ocAtPupil = true;
        steepPlus(runner, eye);
        runner.run();
        const Eye other = eye == Eye::right ? Eye::left : Eye::right;
        EXPECT_EQ(failureOf(runner.failures, eye), reason);
        EXPECT_FALSE(failureOf(runner.failures, other));
        EXPECT_EQ(eyeJob(runner.job, other).newSphere, 0.0) << "the plano eye is made";
        steepPlus(runner, other);
        runner.run();
        EXPECT_EQ(runner.failures.right, reason);
        EXPECT_EQ(runner.failures.left, reason);
    }
}

}  // namespace
}  // namespace kavenda
