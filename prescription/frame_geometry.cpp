/*
 * Converts points between the tilted lens plane and the frontal plane, scales a catalogue frame
 * outline to the job's box, and stores the tilted box sizes in the job. tiltRotate and
 * projectToLens use the same pantoscopic-then-wrap rotation, one forward and one back. frameBox
 * writes the job's boxHalfWidth, halfDepth and boxCenter, and the fitting checks read them, so it
 * must run first.
 */
#include "prescription/frame_geometry.h"

#include "common/angles.h"
#include "common/calc_error.h"

#include <cmath>

namespace kavenda {

Point3 tiltRotate(const Point3& point, double panto, double wrap)
{
    const double sp = std::sin(panto);
    const double cp = std::cos(panto);
    const double sw = std::sin(wrap);
    const double cw = std::cos(wrap);
    return {
        point.x * cw - point.y * sp * sw + point.z * cp * sw,
        point.y * cp + point.z * sp,
        -point.x * sw - point.y * sp * cw + point.z * cp * cw,
    };
}

Point2 projectToLens(const Point2& frontal, double panto, double wrap)
{
    const double sp = std::sin(panto);
    const double cp = std::cos(panto);
    const double sw = std::sin(wrap);
    const double cw = std::cos(wrap);
    // z is the depth along the line of sight at which the inverse rotation's third component (x
    // cos p sin w + y sin p + z cos p cos w) is zero, so the point lands in the lens plane; with p
    // = w = 0, z is 0 and the point comes back unchanged.
    const double z = -checkedDiv(frontal.x * cp * sw + frontal.y * sp, cp * cw);
    return {
        frontal.x * cw - z * sw,
        -frontal.x * sp * sw + frontal.y * cp - z * sp * cw,
    };
}

const FrameShape& selectedFrame(const PrescriptionJob& job)
{
    // at() throws std::out_of_range for a frameIndex past the catalogue, and a negative index
    // turns into a huge size_t that throws too.
    return frameCatalog.at(static_cast<std::size_t>(job.frameIndex));
}

Point2 outlinePoint(const PrescriptionJob& job, std::size_t i, const Point2& offset)
{
    const FrameShape& frame = selectedFrame(job);
    return {
        frame.outlineX[i] * job.eyesize / frame.refEyesize - offset.x,
        frame.outlineY[i] * job.depth / frame.refDepth - offset.y,
    };
}

void frameBox(PrescriptionJob& job)
{
    const double panto = degToRad(job.framePanto);
    const double wrap = degToRad(job.frameWrap);
    // With eyesize 52 and a wrap of 10 degrees, boxHalfWidth is 26 x 0.985 = 25.61; a bridge of 18
    // then gives a boxCenter of 34.61.
    job.boxHalfWidth = tiltRotate({job.eyesize / 2.0, 0.0, 0.0}, panto, wrap).x;
    job.halfDepth = tiltRotate({0.0, job.depth / 2.0, 0.0}, panto, wrap).y;
    job.boxCenter = job.boxHalfWidth + job.bridge / 2.0;
}

}  // namespace kavenda
