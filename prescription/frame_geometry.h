#pragma once

#include "prescription/frame_catalog.h"
#include "prescription/prescription_job.h"

#include <cstddef>

namespace kavenda {

// A point in mm. In lens-plane coordinates the origin is the box centre, x
// points towards the nose, y up, and the lens lies in z = 0; in the frontal
// plane (facing the wearer square on) x and y keep those directions.
struct Point2 {
    double x;
    double y;
};

struct Point3 {
    double x;
    double y;
    double z;
};

// A lens-plane point seen in the frontal frame: the lens is turned first by
// the pantoscopic tilt p about the horizontal axis, then by the wrap w about
// the vertical axis (radians).
//     x' = x cos w - y sin p sin w + z cos p sin w
//     y' = y cos p + z sin p
//     z' = -x sin w - y sin p cos w + z cos p cos w
Point3 tiltRotate(const Point3& point, double panto, double wrap);

// The frontal-plane point moved along the line of sight onto the tilted lens
// plane, in lens-plane coordinates: the inverse of tiltRotate for that point.
Point2 projectToLens(const Point2& frontal, double panto, double wrap);

const FrameShape& selectedFrame(const PrescriptionJob& job);

// Point i of the job's frame outline scaled linearly to the job's box and
// shifted by -offset (lens-plane mm).
Point2 outlinePoint(const PrescriptionJob& job, std::size_t i, const Point2& offset);

// The tilted frame box: boxHalfWidth = (eyesize/2) cos w, halfDepth =
// (depth/2) cos p, and boxCenter = boxHalfWidth + bridge/2, the distance in
// the frontal plane from the middle of the bridge to each box centre.
void frameBox(PrescriptionJob& job);

}  // namespace kavenda
