#include "job_runner.h"

#include "common/angles.h"
#include "prescription/near_vision.h"
#include "prescription/spectacle_magnification.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

constexpr double kCr39 = 1.499;

// Shape factor times power factor, the textbook spectacle magnification of a
// thick lens for a distant object (lengths in metres).
double distantMagnification(double power, double h, double frontPower, double t, double n)
{
    return 1.0 / (1.0 - t / n * frontPower) / (1.0 - h * power);
}

TEST(SpectacleMag, DistantObjectIsShapeTimesPowerFactor)
{
    for (double power : {-8.0, -2.0, 0.0, 4.0, 10.0}) {
        for (double h : {3.0, 16.5, 27.0}) {
            EXPECT_NEAR(spectacleMag(power, h, 6.0, 3.5, kCr39, 0.0),
                        distantMagnification(power, 0.001 * h, 6.0, 0.0035, kCr39), 1e-12)
                << power << " D seen from " << h << " mm";
        }
    }
}

TEST(SpectacleMag, ZeroThicknessPlanoLensNeverMagnifies)
{
    // A plano lens of no thickness bends no ray, whatever the object distance.
    for (double distance : {0.0, 250.0, 400.0, 1000.0})
        EXPECT_NEAR(spectacleMag(0.0, 27.0, 6.0, 0.0, kCr39, distance), 1.0, 1e-12) << distance;
}

TEST(SpectacleMag, ObjectSideDoesNotMatter)
{
    // The object's vergence is taken positive: 400 mm in front, however signed.
    EXPECT_DOUBLE_EQ(spectacleMag(2.0, 27.0, 6.0, 2.0, kCr39, -400.0), spectacleMag(2.0, 27.0, 6.0, 2.0, kCr39, 400.0));
}

TEST(NearVision, StartValues)
{
    // Plano CR-39, base 6.00, 2.0 mm thick, R = 27 mm, 400 mm reading
    // distance. Near magnification by hand: V = 2.5 D, g = 1 - (0.002/1.499)
    // 3.5 = 0.99533, X = 3.5/g - 6/(1 - 0.008005) = -2.53200, M = (1 + 2.5
    // (0.027 + 0.002)) / (g (1 + 0.027 x 2.532)) = 1.00858. So the reading
    // point lies 10 x 1.00858 = 10.09 mm below the optical centre and the
    // near PD is 32 - 1.00858 x 32 x 27 / 427 = 29.96 mm. Distance
    // magnification is the shape factor 1 / (1 - 0.008005) = 1.0081.
    JobRunner runner;
    runner.run();
    for (Eye eye : {Eye::right, Eye::left}) {
        const EyeJob& lens = eyeJob(runner.job, eye);
        EXPECT_NEAR(lens.pdNear, 29.96, 0.005);
        EXPECT_EQ(formatValue(lens.pdNear, "0.0 mm"), "30.0 mm");
        EXPECT_NEAR(lens.nearLevel, -10.09, 0.005);
        EXPECT_EQ(formatValue(lens.nearLevel, "0.0 mm"), "-10.1 mm");
        EXPECT_EQ(formatValue(lens.nearPrism, "0.00 BU;0.00 BD"), "0.00 BU");
        EXPECT_NEAR(lens.magVer, 1.0081, 5e-5);
        EXPECT_NEAR(lens.magHor, 1.0081, 5e-5);
        EXPECT_EQ(formatValue(lens.magVer - 1.0, "+0.0%;-0.0%"), "+0.8%");
        EXPECT_EQ(formatValue(lens.aniseikonia - 1.0, "0.0%"), "0.0%");
        EXPECT_EQ(lens.imbalance, 0.0);
    }
    EXPECT_EQ(runner.job.nearDistance, 400.0);
}

struct ReadingDistanceCase {
    const char* name;
    double rightAdd;
    double leftAdd;
    double distance;  // mm
};

class ReadingDistanceTest : public ::testing::TestWithParam<ReadingDistanceCase> {};

TEST_P(ReadingDistanceTest, FollowsTheStrongerAddAbove250)
{
    const ReadingDistanceCase& c = GetParam();
    JobRunner runner;
    runner.set(EntryField::rtAdd, c.rightAdd).set(EntryField::ltAdd, c.leftAdd);
    runner.run();
    EXPECT_NEAR(runner.job.nearDistance, c.distance, 0.05);
}

// 1000 / add for adds above +2.50, else 400 mm.
INSTANTIATE_TEST_SUITE_P(
    Adds, ReadingDistanceTest,
    ::testing::Values(ReadingDistanceCase{"noAdd", 0.0, 0.0, 400.0},
                      ReadingDistanceCase{"twoFifty", 2.5, 2.5, 400.0},
                      ReadingDistanceCase{"threeAndTwo", 3.0, 2.0, 333.3},
                      ReadingDistanceCase{"leftStronger", 0.0, 2.75, 363.6},
                      ReadingDistanceCase{"strongest", 4.0, 3.5, 250.0}),
    rowName);

TEST(Magnification, PlusFourTraditionalAndDynamic)
{
    // +4.00 both eyes, automatic centre thickness 3.9145 mm (a 1 mm edge by
    // the exact sags). Shape factor 1 / (1 - 0.0039145/1.499 x 6) = 1.01592;
    // power factor from the entrance pupil (16.5 mm) 1 / (1 - 0.0165 x 4) =
    // 1.07066, from the centre of rotation (27 mm) 1 / (1 - 0.027 x 4) =
    // 1.12108.
    JobRunner runner;
    runner.setBoth(EntryField::rtSphere, 4.0);
    runner.run();
    const EyeJob& lens = runner.job.right;
    EXPECT_NEAR(lens.center, 3.9145, 0.0005);
    EXPECT_NEAR(lens.magVer, 1.0877, 5e-5);
    EXPECT_NEAR(lens.magHor, distantMagnification(4.0, 0.0165, 6.0, 0.001 * lens.center, kCr39), 1e-12);
    EXPECT_NEAR(lens.nearPrism, 4.50, 1e-12);  // rounded to the eighth
    runner.inputs.options.dynamicMag = true;
    runner.run();
    EXPECT_NEAR(runner.job.right.magVer, 1.1389, 5e-5);
    EXPECT_NEAR(runner.job.left.magHor, distantMagnification(4.0, 0.027, 6.0, 0.001 * lens.center, kCr39), 1e-12);
}

TEST(NearVision, PrenticesRuleForASphere)
{
    // A sphere F seen c cm below its optical centre gives F c prism dioptres
    // base up (plus) or base down (minus).
    for (double sphere : {-6.0, -2.0, 2.0, 4.0}) {
        JobRunner runner;
        runner.inputs.options.roundEighths = false;
        runner.setBoth(EntryField::rtSphere, sphere);
        runner.run();
        const EyeJob& lens = runner.job.right;
        EXPECT_NEAR(lens.nearPrism, sphere * -lens.nearLevel / 10.0, 1e-12) << sphere;
    }
}

struct AnisometropiaCase {
    const char* name;
    bool roundEighths;
    double rightPrism, leftPrism, imbalance, tolerance;
};

class AnisometropiaTest : public ::testing::TestWithParam<AnisometropiaCase> {};

TEST_P(AnisometropiaTest, ImbalanceAndAniseikonia)
{
    const AnisometropiaCase& c = GetParam();
    JobRunner runner;
    runner.inputs.options.roundEighths = c.roundEighths;
    runner.set(EntryField::rtSphere, 2.0).set(EntryField::ltSphere, -2.0);
    runner.run();
    const EyeJob& right = runner.job.right;
    const EyeJob& left = runner.job.left;
    EXPECT_NEAR(right.nearPrism, c.rightPrism, c.tolerance);
    EXPECT_NEAR(left.nearPrism, c.leftPrism, c.tolerance);
    EXPECT_NEAR(right.imbalance, c.imbalance, c.tolerance);
    EXPECT_NEAR(left.imbalance, -c.imbalance, c.tolerance);
    EXPECT_EQ(formatValue(right.aniseikonia - 1.0, "0.0%"), "7.0%");
    EXPECT_EQ(formatValue(left.aniseikonia - 1.0, "0.0%"), "-6.6%");
    // Each eye's aniseikonia is the other's inverse.
    EXPECT_NEAR(right.aniseikonia * left.aniseikonia, 1.0, 1e-12);
}

// Right +2.00, left -2.00 (about 2.13 BU and 1.92 BD; rounded 2.12 and
// 1.87, so 3.99 apart).
INSTANTIATE_TEST_SUITE_P(
    Rounding, AnisometropiaTest,
    ::testing::Values(AnisometropiaCase{"unrounded", false, 2.13, -1.92, 4.05, 0.005},
                      AnisometropiaCase{"rounded", true, 2.12, -1.87, 3.99, 1e-12}),
    rowName);

TEST(NearVision, ObliqueCylinderGivesBothEyesTheSamePrism)
{
    // -2.00 -2.00 x 45 right and x 135 left: by Prentice's rule with the
    // whole power matrix, the vertical prism is -(Fxy dx + Fyy dy) with the
    // displacement d in cm; the inward turn is +x for the right eye and -x
    // for the left, and the cross term changes sign with the mirrored axis,
    // so both eyes get about 3.00 base down and no imbalance.
    JobRunner runner;
    runner.inputs.options.roundEighths = false;
    runner.setBoth(EntryField::rtSphere, -2.0).setBoth(EntryField::rtCylinder, -2.0);
    runner.set(EntryField::rtAxis, 45.0).set(EntryField::ltAxis, 135.0);
    runner.run();
    for (Eye eye : {Eye::right, Eye::left}) {
        const EyeJob& lens = eyeJob(runner.job, eye);
        const double a = degToRad(lens.axis);
        const double fxy = -lens.cylinder * std::sin(a) * std::cos(a);  // C n_x n_y, n across the axis
        const double fyy = lens.sphere + lens.cylinder * std::cos(a) * std::cos(a);
        const double dx = (eye == Eye::right ? 1.0 : -1.0) * (lens.pd - lens.pdNear) / 10.0;
        const double dy = lens.nearLevel / 10.0;
        EXPECT_NEAR(lens.nearPrism, -(fxy * dx + fyy * dy), 1e-12);
        EXPECT_NEAR(lens.nearPrism, -3.0, 0.01);
    }
    EXPECT_NEAR(runner.job.right.imbalance, 0.0, 1e-12);
}

TEST(NearVision, PupilsAboveTheDatumLine)
{
    // Pupils 4 mm up: with the optical centres on the datum line the reading
    // point lies (10 - 4) x 1.00858 = 6.05 mm below them; with the optical
    // centres at pupil height 10 x 1.00858 = 10.09 mm.
    JobRunner runner;
    runner.setBoth(EntryField::rtAbove, 4.0);
    runner.run();
    EXPECT_NEAR(runner.job.right.nearLevel, -6.05, 0.005);
    runner.inputs.options.ocAtPupil = true;
    runner.run();
    EXPECT_NEAR(runner.job.left.nearLevel, -10.09, 0.005);
}

}  // namespace
}  // namespace kavenda
