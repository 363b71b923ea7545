// The exact tilt compensation checked by an independent route: the ordered
// lens is built as worn, both lenses in one frame of the wearer, and traced
// with the tests' own real-ray tracer (finite rays, no wavefront formulas).
// What reaches each eye must be the refraction refitted to the fitted
// vertex distance.

#include "job_runner.h"

#include "common/angles.h"
#include "prescription/exact_compensation.h"
#include "tests/singlevision/exact_ray_trace.h"
#include "tests/support/case_name.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

namespace kavenda {
namespace {

using exact::PlacedLens;
using exact::Vector3;
using exact::VergenceMatrix;

constexpr double kCenterOfRotationBehindCornea = 13.5;  // mm

// The part of a across the unit vector n, made a unit vector.
Vector3 unitAcross(const Vector3& a, const Vector3& n)
{
    return unit(a - dot(a, n) * n);
}

// The wearer's frame: the origin at the middle of the bridge on the datum
// line, X to the observer's right as he faces the wearer (towards the left
// eye), Y up, Z from the frame towards the eyes. The right eye is at
// negative X.
struct WornEye {
    PlacedLens lens;
    Vector3 rotationCenter;
    double sphereRadius;  // R, mm
};

// A direction of one lens's plane (x towards that lens's nose, y up, z its
// normal towards the eye) in the wearer's frame: the pantoscopic tilt p
// brings the lower rim towards the face (a turn about the horizontal), then
// the wrap w brings the temporal side towards the face (a turn about the
// vertical), then the nose's side is +X for the right lens, -X for the left.
Vector3 lensDirection(double x, double y, double z, double p, double w, double nasal)
{
    const double y1 = y * std::cos(p) + z * std::sin(p);
    const double z1 = -y * std::sin(p) + z * std::cos(p);
    const double x2 = x * std::cos(w) + z1 * std::sin(w);
    const double z2 = -x * std::sin(w) + z1 * std::cos(w);
    return {nasal * x2, y1, z2};
}

// The lens of one eye, ordered as (sphere, cylinder, axis in degrees
// anticlockwise from the horizontal as the observer sees it), worn as the
// job describes: the front sphere of the eye's base meets the tilted lens
// plane on the circle of half the eyesize about the box centre; the optical
// centre is the front's point straight ahead of the pupil at the optical
// centre's height; the back vertex lies the centre thickness behind it along
// the front's normal there; the toric back gives the order at normal
// incidence; the centre of rotation lies the fitted vertex distance + 13.5 mm
// behind the back surface, straight behind the pupil.
WornEye wornEye(const PrescriptionJob& job, Eye eye, double sphere, double cylinder, double axisDegrees)
{
    const EyeJob& e = eyeJob(job, eye);
    const double n = refractiveIndex(job);
    const double nasal = eye == Eye::right ? 1.0 : -1.0;
    const double p = degToRad(job.framePanto);
    const double w = degToRad(job.frameWrap);
    const double boxCenter = job.eyesize / 2.0 * std::cos(w) + job.bridge / 2.0;
    const double o = e.base >= 0.001 ? 1000.0 * (n - 1.0) / e.base : 1'000'000.0 * (n - 1.0);
    const double t = e.center;

    WornEye worn;
    PlacedLens& lens = worn.lens;
    lens.index = n;
    lens.frontRadius = o;
    const Vector3 normal = lensDirection(0.0, 0.0, 1.0, p, w, nasal);
    lens.frontCenter = Vector3{-nasal * boxCenter, 0.0, 0.0}
                       + std::sqrt(o * o - job.eyesize * job.eyesize / 4.0) * normal;

    const double pupilX = -nasal * e.pd;
    const double ocHeight = job.options.ocAtPupil ? e.above : 0.0;
    const double dx = pupilX - lens.frontCenter.x;
    const double dy = ocHeight - lens.frontCenter.y;
    const Vector3 opticalCenter{pupilX, ocHeight, lens.frontCenter.z - std::sqrt(o * o - dx * dx - dy * dy)};
    lens.backNormal = unit(lens.frontCenter - opticalCenter);
    lens.backVertex = opticalCenter + t * lens.backNormal;

    // The lens's own horizontal and vertical, seen square on along its axis.
    const Vector3 horizontal = unitAcross(lensDirection(nasal, 0.0, 0.0, p, w, nasal), lens.backNormal);
    const Vector3 up = unitAcross(lensDirection(0.0, 1.0, 0.0, p, w, nasal), lens.backNormal);
    const Vector3 vertical = unitAcross(up, horizontal);
    const double a = degToRad(axisDegrees);
    lens.cylinderAxis = std::cos(a) * horizontal + std::sin(a) * vertical;
    const double frontPower = 1000.0 * (n - 1.0) / o;
    const auto curvature = [&](double power) {
        return (power - frontPower / (1.0 - 0.001 * t * frontPower / n)) / (1000.0 * (1.0 - n));
    };
    lens.curvatureAlong = curvature(sphere);
    lens.curvatureAcross = curvature(sphere + cylinder);

    worn.sphereRadius = job.vertFit + kCenterOfRotationBehindCornea;
    const std::optional<Vector3> behindPupil =
        exact::meetPlacedBack(lens, {{pupilX, e.above, lens.backVertex.z - 20.0}, {0.0, 0.0, 1.0}});
    EXPECT_TRUE(behindPupil) << "the primary line of sight misses the back";
    worn.rotationCenter = behindPupil.value_or(lens.backVertex) + Vector3{0.0, 0.0, worn.sphereRadius};
    return worn;
}

using Matrix = std::array<double, 3>;  // xx, yy, xy

// S I + C n n^T, n = (-sin a, cos a) across the axis.
Matrix spherocylinder(double sphere, double cylinder, double axisDegrees)
{
    const double a = degToRad(axisDegrees);
    return {sphere + cylinder * std::sin(a) * std::sin(a), sphere + cylinder * std::cos(a) * std::cos(a),
            -cylinder * std::sin(a) * std::cos(a)};
}

// The refraction as it must act from the fitted position: each principal
// meridian keeps its far point.
Matrix wantedAtTheFit(const PrescriptionJob& job, const EyeJob& e)
{
    const double d = job.vertFit - job.vertRef;
    const auto refit = [d](double f) { return f / (1.0 + 0.001 * d * f); };
    const double alongAxis = refit(e.sphere);
    return spherocylinder(alongAxis, refit(e.sphere + e.cylinder) - alongAxis, e.axis);
}

// The larger power error of the two principal meridians of a difference.
double largestError(const Matrix& wanted, const VergenceMatrix& received)
{
    const double xx = received.xx - wanted[0];
    const double yy = received.yy - wanted[1];
    const double xy = received.xy - wanted[2];
    const double mean = 0.5 * (xx + yy);
    const double half = std::hypot(0.5 * (xx - yy), xy);
    return std::max(std::fabs(mean + half), std::fabs(mean - half));
}

// How far the eye's prescription is from what the order, worn, gives it.
double orderError(const PrescriptionJob& job, Eye eye, double sphere, double cylinder, double axis)
{
    const WornEye worn = wornEye(job, eye, sphere, cylinder, axis);
    const std::optional<VergenceMatrix> received =
        exact::tracePlacedLens(worn.lens, worn.rotationCenter, worn.sphereRadius, {0.0, 1.0, 0.0});
    EXPECT_TRUE(received) << "the line of sight misses the lens";
    if (!received)
        return INFINITY;
    return largestError(wantedAtTheFit(job, eyeJob(job, eye)), *received);
}

// The order's axis is a whole degree, up to half a degree off, which turns
// its cylinder C and moves each meridian by up to |C| sin(0.5 degree); the
// tilted lens magnifies that by its tilt factors, at most about a quarter
// over the frames here.
double allowedError(double orderCylinder)
{
    return 0.01 + 1.25 * std::fabs(orderCylinder) * std::sin(degToRad(0.5));
}

struct ExactCase {
    const char* name;
    std::function<void(JobRunner&)> prepare;
    bool classicFails;  // the classic order is more than 0.25 D off
};

class ExactCompensationTest : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactCompensationTest, GivesTheEyeItsPrescription)
{
    JobRunner runner;
    runner.inputs.options.roundEighths = false;
    runner.inputs.options.compensation = TiltCompensation::exact;
    GetParam().prepare(runner);
    runner.run();
    for (Eye eye : {Eye::right, Eye::left}) {
        SCOPED_TRACE(eye == Eye::right ? "right" : "left");
        const EyeJob& e = eyeJob(runner.job, eye);
        EXPECT_LE(orderError(runner.job, eye, e.newSphere, e.newCylinder, e.newAxis), allowedError(e.newCylinder))
            << "ordered " << e.newSphere << " " << e.newCylinder << " x " << e.newAxis;
        const double classicError = orderError(runner.job, eye, e.classicSphere, e.classicCylinder, e.classicAxis);
        if (GetParam().classicFails) {
            EXPECT_GT(classicError, 0.25) << "classic " << e.classicSphere << " " << e.classicCylinder << " x "
                                          << e.classicAxis;
        }
    }
}

// Before its axis is rounded, the exact order gives the eye its
// prescription within a thousandth of a dioptre.
TEST_P(ExactCompensationTest, UnroundedOrderIsWithinAThousandth)
{
    JobRunner runner;
    GetParam().prepare(runner);
    runner.run();
    const PrescriptionJob& job = runner.job;
    for (Eye eye : {Eye::right, Eye::left}) {
        SCOPED_TRACE(eye == Eye::right ? "right" : "left");
        const EyeJob& e = eyeJob(job, eye);
        const SphCyl rx = vertexCompensate(e.sphere, e.cylinder, e.axis, job.vertFit - job.vertRef);
        const SphCyl order = compensateEyeExact(job, eye, rx, {e.tiltFace, e.tiltPanto});
        const double axis = radToDeg(order.axis);
        EXPECT_LT(orderError(job, eye, order.sphere, order.cylinder, axis), 0.001);
    }
}

// CR-39 and the start frame unless stated.
INSTANTIATE_TEST_SUITE_P(
    Jobs, ExactCompensationTest,
    ::testing::Values(
        // +12.00 on base 16, tilted 20 degrees, optical centres at the
        // pupils, a small box: the eye receives up to 0.9 D off from the
        // classic order.
        ExactCase{"thickHighPlus",
                  [](JobRunner& r) {
                      r.inputs.options.ocAtPupil = true;
                      r.setBoth(EntryField::rtSphere, 12.0).setBoth(EntryField::rtBase, 16.0);
                      r.set(EntryField::framePanto, 20.0).set(EntryField::eyesize, 44.0).set(EntryField::depth, 34.0);
                  },
                  true},
        // Mirrored oblique cylinders behind a 25 degree wrap, the pupils
        // 10 mm above optical centres on the datum line: the lens's
        // meridians appear turned by about 8.7 degrees.
        ExactCase{"wrappedOffCentre",
                  [](JobRunner& r) {
                      r.setBoth(EntryField::rtSphere, -2.0).setBoth(EntryField::rtCylinder, -2.0);
                      r.set(EntryField::rtAxis, 45.0).set(EntryField::ltAxis, 135.0).setBoth(EntryField::rtBase, 4.0);
                      r.set(EntryField::frameWrap, 25.0).setBoth(EntryField::rtAbove, 10.0);
                  },
                  true},
        // The same oblique axis in both eyes, not mirrored, in polycarbonate.
        ExactCase{"unmirroredObliquePolycarbonate",
                  [](JobRunner& r) {
                      r.inputs.materialIndex = 1;
                      r.setBoth(EntryField::rtSphere, 3.0).setBoth(EntryField::rtCylinder, -1.5);
                      r.setBoth(EntryField::rtAxis, 30.0).set(EntryField::framePanto, 12.0);
                      r.set(EntryField::frameWrap, 10.0);
                  },
                  false},
        // -12.00 in MR-174 on a flat base, tilted back 10 degrees.
        ExactCase{"highMinusNegativeTilt",
                  [](JobRunner& r) {
                      r.inputs.materialIndex = 14;
                      r.setBoth(EntryField::rtSphere, -12.0).setBoth(EntryField::rtCylinder, -1.0);
                      r.setBoth(EntryField::rtAxis, 170.0).setBoth(EntryField::rtBase, 1.0);
                      r.set(EntryField::framePanto, -10.0).set(EntryField::frameWrap, 5.0);
                  },
                  false},
        // A wrap of -10 degrees (temporal sides forward), pupils 10 mm
        // below optical centres on the datum line.
        ExactCase{"negativeWrapPupilsBelow",
                  [](JobRunner& r) {
                      r.setBoth(EntryField::rtSphere, 5.0).setBoth(EntryField::rtCylinder, -2.0);
                      r.set(EntryField::rtAxis, 100.0).set(EntryField::ltAxis, 80.0).setBoth(EntryField::rtBase, 9.0);
                      r.set(EntryField::frameWrap, -10.0).set(EntryField::framePanto, 8.0);
                      r.setBoth(EntryField::rtAbove, -10.0);
                  },
                  false},
        // Optical centres at the pupils, 10 mm above and below the datum
        // line in the two eyes, with both tilts.
        ExactCase{"pupilsAtUnequalHeights",
                  [](JobRunner& r) {
                      r.inputs.options.ocAtPupil = true;
                      r.set(EntryField::rtSphere, -4.0).set(EntryField::ltSphere, 2.0);
                      r.setBoth(EntryField::rtCylinder, -0.75).set(EntryField::rtAxis, 15.0);
                      r.set(EntryField::ltAxis, 165.0).set(EntryField::rtAbove, 10.0).set(EntryField::ltAbove, -10.0);
                      r.set(EntryField::framePanto, 15.0).set(EntryField::frameWrap, 15.0);
                  },
                  false},
        // Refracted at 12 mm, fitted at 16 mm, in 1.9 glass.
        ExactCase{"vertexChange",
                  [](JobRunner& r) {
                      r.inputs.materialIndex = 19;
                      r.setBoth(EntryField::rtSphere, 8.0).setBoth(EntryField::rtCylinder, -3.0);
                      r.set(EntryField::rtAxis, 60.0).set(EntryField::ltAxis, 120.0);
                      r.set(EntryField::vertRef, 12.0).set(EntryField::vertFit, 16.0);
                      r.set(EntryField::framePanto, 10.0).set(EntryField::frameWrap, 20.0);
                  },
                  false}),
    rowName);

// An untilted lens whose optical centre lies at the pupil is looked
// through along its axis: the eye receives the order's back vertex power in
// each meridian, and the exact order is the prescription itself, as the
// classic one.
TEST(ExactCompensation, UntiltedLensAtThePupilGivesItsOrder)
{
    JobRunner runner;
    runner.inputs.options.roundEighths = false;
    runner.inputs.options.ocAtPupil = true;
    runner.inputs.options.compensation = TiltCompensation::exact;
    runner.setBoth(EntryField::rtSphere, 6.0).setBoth(EntryField::rtCylinder, -2.0).set(EntryField::rtAxis, 20.0);
    runner.set(EntryField::ltAxis, 160.0).setBoth(EntryField::rtPD, 32.0);
    runner.run();
    for (Eye eye : {Eye::right, Eye::left}) {
        const EyeJob& e = eyeJob(runner.job, eye);
        EXPECT_NEAR(e.newSphere, 6.0, 1e-5);
        EXPECT_NEAR(e.newCylinder, -2.0, 1e-5);
        EXPECT_EQ(e.newAxis, e.axis);
        EXPECT_LT(orderError(runner.job, eye, 6.0, -2.0, e.axis), 1e-6);
    }
}

// Ordinary jobs at random, each checked by the trace of its worn lenses:
// the exact method always settles and its order always serves the eye.
TEST(ExactCompensation, SettlesOverOrdinaryJobs)
{
    std::mt19937 random(20261130u);
    const auto uniform = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (int job = 0; job < 200; ++job) {
        JobRunner runner;
        runner.inputs.options.roundEighths = false;
        runner.inputs.options.compensation = TiltCompensation::exact;
        runner.inputs.options.ocAtPupil = job % 2 == 0;
        runner.inputs.frameIndex = job % 5;
        runner.inputs.materialIndex = job % 20;
        for (Eye eye : {Eye::right, Eye::left}) {
            runner.set(entryFieldOf(eye, EntryField::rtSphere), uniform(-12.0, 8.0));
            runner.set(entryFieldOf(eye, EntryField::rtCylinder), uniform(-4.0, 0.0));
            runner.set(entryFieldOf(eye, EntryField::rtAxis), uniform(1.0, 180.0));
            runner.set(entryFieldOf(eye, EntryField::rtBase), uniform(1.0, 10.0));
            runner.set(entryFieldOf(eye, EntryField::rtPD), uniform(29.0, 35.0));
            runner.set(entryFieldOf(eye, EntryField::rtAbove), uniform(-5.0, 8.0));
        }
        runner.set(EntryField::framePanto, uniform(-5.0, 18.0)).set(EntryField::frameWrap, uniform(-5.0, 22.0));
        runner.set(EntryField::vertFit, uniform(10.0, 18.0));
        runner.run();
        for (Eye eye : {Eye::right, Eye::left}) {
            const EyeJob& e = eyeJob(runner.job, eye);
            EXPECT_LE(orderError(runner.job, eye, e.newSphere, e.newCylinder, e.newAxis), allowedError(e.newCylinder))
                << "job " << job << (eye == Eye::right ? " right" : " left");
        }
    }
}

}  // namespace
}  // namespace kavenda
