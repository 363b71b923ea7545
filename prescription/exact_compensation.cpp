#include "prescription/exact_compensation.h"

#include "common/angles.h"
#include "common/calc_error.h"
#include "prescription/received_vergence.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kavenda {
namespace {

// Done when the received matrix is this close to the wanted one in every
// meridian (D).
constexpr double kConverged = 1e-6;
// The steps settle in five to ten over ordinary lenses and frames, and in
// a few dozen for lenses tilted 50 degrees; steps beyond this many do not
// settle.
constexpr int kMaximumSteps = 100;
// An order with less cylinder than this (D) is a sphere, with axis 0.
constexpr double kNoCylinder = 1e-5;

// A power matrix as the vector (xx, yy, xy), and linear maps between them.
using Powers = std::array<double, 3>;
using Map = std::array<Powers, 3>;  // rows

Powers powersOf(const PowerMatrix& m)
{
    return {m.xx, m.yy, m.xy};
}

PowerMatrix matrixOf(const Powers& p)
{
    return {p[0], p[1], p[2]};
}

Powers apply(const Map& map, const Powers& p)
{
    Powers result{};
    for (int i = 0; i < 3; ++i)
        result[i] = map[i][0] * p[0] + map[i][1] * p[1] + map[i][2] * p[2];
    return result;
}

Powers difference(const Powers& a, const Powers& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double dot(const Powers& a, const Powers& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The largest power error over all meridians: the larger magnitude of the
// principal powers of the difference.
double largestError(const Powers& difference)
{
    const SphCyl principal = sphCylOf(matrixOf(difference));
    return std::max(std::fabs(principal.sphere), std::fabs(principal.sphere + principal.cylinder));
}

// The classic compensation as a linear map of power matrices, built from
// its answers for the unit matrices. (Its threshold on the cross term, meant
// for whole prescriptions, never acts on a unit matrix.)
Map classicMap(const EffectiveTilt& tilt, double n)
{
    Map map{};
    for (int j = 0; j < 3; ++j) {
        Powers unitPowers{};
        unitPowers[j] = 1.0;
        const Powers column = powersOf(
            powerMatrix(compensateTiltUnrounded(sphCylOf(matrixOf(unitPowers)), tilt.face, tilt.panto, n)));
        for (int i = 0; i < 3; ++i)
            map[i][j] = column[i];
    }
    return map;
}

// Broyden's update of an approximate inverse H of the received matrix's
// derivative, after a step dx that changed the received matrix by dv:
//     H += (dx - H dv) (dx^T H) / (dx^T H dv).
void broydenUpdate(Map& inverse, const Powers& dx, const Powers& dv)
{
    const Powers hdv = apply(inverse, dv);
    Powers dxh{};
    for (int j = 0; j < 3; ++j)
        dxh[j] = dx[0] * inverse[0][j] + dx[1] * inverse[1][j] + dx[2] * inverse[2][j];
    const double scale = dot(dx, hdv);
    if (scale == 0.0)
        return;
    const Powers miss = difference(dx, hdv);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            inverse[i][j] += miss[i] * dxh[j] / scale;
}

// An axis of the wearer's common frame seen in the left lens's own frame,
// or back: mirrored, with 0 staying 0.
double mirroredAxis(double axis)
{
    return axis > 0.0 ? kPi - axis : 0.0;
}

LensFitting fittingOf(const PrescriptionJob& job, Eye eye)
{
    const EyeJob& lens = eyeJob(job, eye);
    LensFitting fitting;
    fitting.panto = degToRad(job.framePanto);
    fitting.wrap = degToRad(job.frameWrap);
    fitting.eyesize = job.eyesize;
    fitting.pupilX = job.boxCenter - lens.pd;
    fitting.pupilY = lens.above;
    fitting.ocHeight = lens.ocHeight;
    fitting.frontRadius = lens.frontRadius;
    fitting.center = lens.center;
    fitting.index = refractiveIndex(job);
    fitting.rotationDistance = job.rotationDistance;
    return fitting;
}

}  // namespace

SphCyl compensateTiltExact(const LensFitting& fitting, const SphCyl& rx, const EffectiveTilt& tilt)
{
    const auto received = [&](const Powers& order) {
        return powersOf(receivedVergence(wearLens(fitting, sphCylOf(matrixOf(order)))));
    };
    Map inverse = classicMap(tilt, fitting.index);
    const Powers wanted = powersOf(powerMatrix(rx));
    Powers order = apply(inverse, wanted);
    Powers got = received(order);
    for (int step = 0; step < kMaximumSteps; ++step) {
        const Powers missing = difference(wanted, got);
        if (largestError(missing) < kConverged) {
            SphCyl exact = sphCylOf(matrixOf(order));
            if (-exact.cylinder < kNoCylinder)
                exact.axis = 0.0;
            return exact;
        }
        const Powers dx = apply(inverse, missing);
        for (int i = 0; i < 3; ++i)
            order[i] += dx[i];
        const Powers before = got;
        got = received(order);
        broydenUpdate(inverse, dx, difference(got, before));
    }
    throw CalcError("the exact tilt compensation does not settle");
}

SphCyl compensateEyeExact(const PrescriptionJob& job, Eye eye, const SphCyl& rx, const EffectiveTilt& tilt)
{
    const bool mirrored = eye == Eye::left;
    SphCyl wanted = rx;
    if (mirrored)
        wanted.axis = mirroredAxis(rx.axis);
    SphCyl order = compensateTiltExact(fittingOf(job, eye), wanted, tilt);
    if (mirrored)
        order.axis = mirroredAxis(order.axis);
    return order;
}

}  // namespace kavenda
