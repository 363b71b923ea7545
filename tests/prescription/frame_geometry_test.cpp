#include "prescription/frame_geometry.h"

#include "common/angles.h"
#include "prescription/entry_fields.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

TEST(TiltRotate, TurnsByPantoscopicTiltThenByWrap)
{
    const double p = degToRad(10.0);
    const double w = degToRad(20.0);
    // Without tilt nothing moves.
    const Point3 same = tiltRotate({3.0, -4.0, 0.0}, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(same.x, 3.0);
    EXPECT_DOUBLE_EQ(same.y, -4.0);
    EXPECT_DOUBLE_EQ(same.z, 0.0);
    // The top of the box is foreshortened by the pantoscopic tilt only, the
    // nasal edge by the wrap only.
    EXPECT_NEAR(tiltRotate({0.0, 21.0, 0.0}, p, w).y, 21.0 * std::cos(p), 1e-12);
    EXPECT_NEAR(tiltRotate({26.0, 0.0, 0.0}, p, w).x, 26.0 * std::cos(w), 1e-12);
    // A rotation keeps distances.
    const Point3 turned = tiltRotate({12.0, -7.0, 3.0}, p, w);
    EXPECT_NEAR(std::hypot(turned.x, turned.y, turned.z), std::hypot(12.0, -7.0, 3.0), 1e-12);
}

TEST(ProjectToLens, IsTheInverseOfTiltRotateAlongTheLineOfSight)
{
    for (double panto : {-10.0, 0.0, 12.0, 20.0}) {
        for (double wrap : {-10.0, 0.0, 15.0, 25.0}) {
            const double p = degToRad(panto);
            const double w = degToRad(wrap);
            const Point2 onLens = projectToLens({-4.5, 6.0}, p, w);
            const Point3 seen = tiltRotate({onLens.x, onLens.y, 0.0}, p, w);
            EXPECT_NEAR(seen.x, -4.5, 1e-12) << panto << " " << wrap;
            EXPECT_NEAR(seen.y, 6.0, 1e-12) << panto << " " << wrap;
        }
    }
}

TEST(FrameBox, NarrowsAndShortensWithTheTilts)
{
    PrescriptionJob job = startJob();
    job.framePanto = 10.0;
    job.frameWrap = 20.0;
    frameBox(job);
    // 26 cos 20 deg = 24.432, 21 cos 10 deg = 20.681; the box centre lies
    // 26 cos 20 deg + 6 = 30.43 mm from the middle of the bridge.
    EXPECT_NEAR(job.boxHalfWidth, 24.432, 5e-4);
    EXPECT_NEAR(job.halfDepth, 20.681, 5e-4);
    EXPECT_NEAR(job.boxCenter, 30.43, 5e-3);
}

TEST(OutlinePoint, ScalesTheOutlineToTheBoxAndShiftsIt)
{
    PrescriptionJob job = startJob();
    job.frameIndex = 1;  // the ellipse that fills its box
    job.eyesize = 60.0;
    job.depth = 40.0;
    const Point2 nasal = outlinePoint(job, 0, {0.0, 0.0});
    EXPECT_DOUBLE_EQ(nasal.x, 30.0);
    EXPECT_DOUBLE_EQ(nasal.y, 0.0);
    const Point2 top = outlinePoint(job, 18, {4.0, -2.0});
    EXPECT_NEAR(top.x, -4.0, 1e-12);
    EXPECT_NEAR(top.y, 22.0, 1e-12);
}

}  // namespace
}  // namespace kavenda
