// The compensated order checked the other way round, by an independent
// route: the order's power matrix is tilted forward with Martin's formulas in
// matrix form (a thin lens tilted by theta multiplies its power matrix by the
// sphere factor 1 + sin^2 theta / (2n) and stretches the tangential direction
// by 1 / cos theta on both sides), and must give back the refraction refitted
// to the fitted vertex distance. Only for lenses tilted about one axis, where
// the tangential meridian is plainly the vertical (pantoscopic tilt) or the
// horizontal (wrap).

#include "job_runner.h"

#include "common/angles.h"
#include "common/material_catalog.h"
#include "prescription/frame_catalog.h"
#include "tests/support/case_name.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace kavenda {
namespace {

using Matrix = std::array<std::array<double, 2>, 2>;

// S I + C n n^T with n = (-sin a, cos a), the direction across the axis, in
// which the cylinder acts.
Matrix spherocylinderMatrix(double sphere, double cylinder, double axisDegrees)
{
    const double a = degToRad(axisDegrees);
    const double nx = -std::sin(a);
    const double ny = std::cos(a);
    return {{{sphere + cylinder * nx * nx, cylinder * nx * ny}, {cylinder * nx * ny, sphere + cylinder * ny * ny}}};
}

// The refraction as it must act from the fitted lens position: each principal
// meridian keeps its far point, F / (1 + 0.001 d F).
Matrix refittedRefraction(const PrescriptionJob& job, const EyeJob& eye)
{
    const double d = job.vertFit - job.vertRef;
    const auto refit = [d](double f) { return f / (1.0 + 0.001 * d * f); };
    const double alongAxis = refit(eye.sphere);
    const double acrossAxis = refit(eye.sphere + eye.cylinder);
    return spherocylinderMatrix(alongAxis, acrossAxis - alongAxis, eye.axis);
}

enum class TiltAxis { horizontal, vertical };  // pantoscopic tilt, wrap

Matrix tiltedForward(const Matrix& order, double theta, TiltAxis about, double n)
{
    const double sphereFactor = 1.0 + std::pow(std::sin(theta), 2) / (2.0 * n);
    // Tilting about the horizontal foreshortens the vertical (index 1).
    const std::array<double, 2> stretch = about == TiltAxis::horizontal
                                              ? std::array<double, 2>{1.0, 1.0 / std::cos(theta)}
                                              : std::array<double, 2>{1.0 / std::cos(theta), 1.0};
    Matrix tilted{};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            tilted[i][j] = sphereFactor * stretch[i] * order[i][j] * stretch[j];
    return tilted;
}

class RandomJob {
public:
    explicit RandomJob(unsigned stream) : random_(stream) {}

    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool coin() { return whole(0, 1) == 1; }

    // Refraction, lens, vertex distances and options at random; rounding off.
    void fill(JobRunner& runner)
    {
        for (Eye eye : {Eye::right, Eye::left}) {
            runner.set(entryFieldOf(eye, EntryField::rtSphere), uniform(-16.0, 12.0));
            runner.set(entryFieldOf(eye, EntryField::rtCylinder), uniform(-6.0, 6.0));
            runner.set(entryFieldOf(eye, EntryField::rtAxis), whole(1, 180));
            runner.set(entryFieldOf(eye, EntryField::rtBase), uniform(0.0, 16.0));
            runner.set(entryFieldOf(eye, EntryField::rtCenter), uniform(1.0, 20.0));
        }
        runner.set(EntryField::vertRef, uniform(0.0, 25.0));
        runner.set(EntryField::vertFit, uniform(0.0, 25.0));
        runner.set(EntryField::depth, uniform(10.0, 60.0));
        runner.inputs.frameIndex = whole(0, static_cast<int>(kFrameCount) - 1);
        runner.inputs.materialIndex = whole(0, kMaterialCount - 1);
        runner.inputs.options.autoCenter = coin();
        runner.inputs.options.ocAtPupil = coin();
        runner.inputs.options.roundEighths = false;
    }

    // Pantoscopic tilt alone: each pupil at its box centre horizontally
    // (pd = eyesize/2 + bridge/2), so nothing turns the lens about the
    // vertical.
    void pantoscopicOnly(JobRunner& runner)
    {
        fill(runner);
        int pd = 0;
        int bridge = 0;
        do {
            pd = whole(22, 38);
            bridge = whole(5, 30);
        } while (2 * pd - bridge < 25 || 2 * pd - bridge > 65);
        runner.set(EntryField::eyesize, 2 * pd - bridge);
        runner.set(EntryField::bridge, bridge);
        runner.setBoth(EntryField::rtPD, pd);
        runner.set(EntryField::framePanto, uniform(-10.0, 20.0));
        runner.set(EntryField::frameWrap, 0.0);
        runner.set(EntryField::rtAbove, uniform(-10.0, 15.0));
        runner.set(EntryField::ltAbove, uniform(-10.0, 15.0));
    }

    // Wrap alone: pupils on the datum line, so nothing turns the lens about
    // the horizontal.
    void wrapOnly(JobRunner& runner)
    {
        fill(runner);
        runner.set(EntryField::eyesize, uniform(25.0, 65.0));
        runner.set(EntryField::bridge, uniform(5.0, 30.0));
        runner.set(EntryField::rtPD, uniform(22.0, 38.0));
        runner.set(EntryField::ltPD, uniform(22.0, 38.0));
        runner.set(EntryField::framePanto, 0.0);
        runner.set(EntryField::frameWrap, uniform(-10.0, 25.0));
        runner.setBoth(EntryField::rtAbove, 0.0);
    }

private:
    std::mt19937 random_;
};

constexpr int kJobsPerCase = 1000;

// Runs the job. A random plus lens may be too steep to be made over its
// blank (the front or the back sphere does not reach the blank's edge), which
// only the automatic centre thickness finds out; the same job then runs with
// its entered thickness.
void runMadeLens(JobRunner& runner)
{
    runner.run();
    if (runner.failures.right || runner.failures.left) {
        ASSERT_TRUE(runner.inputs.options.autoCenter) << "only the automatic thickness may fail";
        runner.inputs.options.autoCenter = false;
        runner.run();
        ASSERT_FALSE(runner.failures.right || runner.failures.left);
    }
}

// The order's axis is a whole degree, up to half a degree off: that turns
// its cylinder C by up to half a degree, which moves each matrix entry by at
// most |C| sin(0.5 degree) before the tilt and the tangential factor
// (1 + sin^2 theta / 2n) / cos^2 theta after it.
double axisRoundingTolerance(const EyeJob& eye, double theta, double n)
{
    const double tangentialFactor = (1.0 + std::pow(std::sin(theta), 2) / (2.0 * n)) / std::pow(std::cos(theta), 2);
    return tangentialFactor * std::fabs(eye.newCylinder) * std::sin(degToRad(0.5)) + 1e-9;
}

void expectOrderTiltsBack(const JobRunner& runner, Eye eye, double theta, TiltAxis about, int job)
{
    const EyeJob& lens = eyeJob(runner.job, eye);
    const double n = refractiveIndex(runner.job);
    ASSERT_LE(lens.newCylinder, 0.0);
    ASSERT_GE(lens.newAxis, 1.0);
    ASSERT_LE(lens.newAxis, 180.0);
    const Matrix worn = tiltedForward(spherocylinderMatrix(lens.newSphere, lens.newCylinder, lens.newAxis), theta,
                                      about, n);
    const Matrix wanted = refittedRefraction(runner.job, lens);
    const double tolerance = axisRoundingTolerance(lens, theta, n);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(worn[i][j], wanted[i][j], tolerance)
                << "job " << job << (eye == Eye::right ? " right" : " left") << " entry " << i << j << ": "
                << lens.sphere << " " << lens.cylinder << " x " << lens.axis << " ordered " << lens.newSphere << " "
                << lens.newCylinder << " x " << lens.newAxis << " tilt " << radToDeg(theta) << " vertex " << runner.job.vertRef << " to " << runner.job.vertFit;
}

// One tilt at a time: the other stays exactly zero, and the order tilted
// back about the first gives the refraction.
struct SingleTiltCase {
    const char* name;
    unsigned stream;
    void (RandomJob::*fill)(JobRunner&);
    double EyeJob::*tilt;
    double EyeJob::*untilted;
    TiltAxis about;
};

using kavenda::PrintTo;

class MartinRoundTrip : public ::testing::TestWithParam<SingleTiltCase> {};

TEST_P(MartinRoundTrip, OrderTiltsBackToTheRefraction)
{
    const SingleTiltCase& c = GetParam();
    RandomJob random(c.stream);
    for (int job = 0; job < kJobsPerCase; ++job) {
        JobRunner runner;
        (random.*c.fill)(runner);
        runMadeLens(runner);
        for (Eye eye : {Eye::right, Eye::left}) {
            const EyeJob& lens = eyeJob(runner.job, eye);
            ASSERT_EQ(lens.*c.untilted, 0.0) << "job " << job;
            expectOrderTiltsBack(runner, eye, lens.*c.tilt, c.about, job);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    OneTilt, MartinRoundTrip,
    ::testing::Values(SingleTiltCase{"PantoscopicTiltAlone", 7u, &RandomJob::pantoscopicOnly,
                                     &EyeJob::tiltPanto, &EyeJob::tiltFace, TiltAxis::horizontal},
                      SingleTiltCase{"WrapAlone", 11u, &RandomJob::wrapOnly, &EyeJob::tiltFace,
                                     &EyeJob::tiltPanto, TiltAxis::vertical}),
    rowName);

// Mirror images: the left eye's refraction mirrored from the right's (axis a
// becomes 180 - a) in a frame with both tilts gives the same sphere and
// cylinder and the mirrored axis.
TEST(MirrorSymmetry, MirroredRefractionsGiveMirroredOrders)
{
    RandomJob random(13u);
    for (int job = 0; job < kJobsPerCase; ++job) {
        JobRunner runner;
        random.fill(runner);
        const int axis = random.whole(1, 179);
        runner.setBoth(EntryField::rtSphere, random.uniform(-16.0, 12.0));
        runner.setBoth(EntryField::rtCylinder, random.uniform(-6.0, 0.0));
        runner.setBoth(EntryField::rtBase, random.uniform(0.0, 16.0));
        runner.setBoth(EntryField::rtCenter, random.uniform(1.0, 20.0));
        runner.setBoth(EntryField::rtPD, random.uniform(22.0, 38.0));
        runner.setBoth(EntryField::rtAbove, random.uniform(-10.0, 15.0));
        runner.set(EntryField::rtAxis, axis);
        runner.set(EntryField::ltAxis, 180 - axis);
        runner.set(EntryField::framePanto, random.uniform(-10.0, 20.0));
        runner.set(EntryField::frameWrap, random.uniform(-10.0, 25.0));
        runMadeLens(runner);

        const EyeJob& right = runner.job.right;
        const EyeJob& left = runner.job.left;
        EXPECT_NEAR(left.newSphere, right.newSphere, 1e-9) << "job " << job;
        EXPECT_NEAR(left.newCylinder, right.newCylinder, 1e-9) << "job " << job;
        if (right.newCylinder < -1e-3) {
            const double mirrored = right.newAxis == 180.0 ? 180.0 : 180.0 - right.newAxis;
            EXPECT_EQ(left.newAxis, mirrored) << "job " << job << " right axis " << right.newAxis;
        }
    }
}

}  // namespace
}  // namespace kavenda
