#include "exact_ray_trace.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace kavenda::exact {
namespace {

// The centre of rotation lies this far behind the cornea (mm).
constexpr double kCenterOfRotationBehindCornea = 13.5;
// Two surface points closer than this (mm) are one.
constexpr double kSamePoint = 1e-6;

// Cross product of the meridional (x, y) components.
double crossXY(const Vector3& a, const Vector3& b)
{
    return a.x * b.y - a.y * b.x;
}

// A conic of revolution about the axis, written with its vertex curvature so
// that a plane (c = 0) needs no special case:
//   G = c (y^2 + z^2 + p X^2) - 2 X = 0,   X = x - vertex.
// The branch through the vertex is the one where 1 - p c X > 0.
struct Surface {
    double vertex;     // x of the vertex, mm
    double curvature;  // c = 1 / r, 1/mm
    double conic;      // p
};

Surface frontSurface(const TraceLens& lens)
{
    return {0.0, 1.0 / lens.frontRadius, lens.asphericity};
}

Surface backSurface(const TraceLens& lens)
{
    return {lens.thickness, 1.0 / lens.backRadius, 1.0};
}

bool onVertexBranch(const Surface& s, const Vector3& point)
{
    return 1.0 - s.conic * s.curvature * (point.x - s.vertex) > 0.0;
}

// Half the gradient of G: a normal of the surface at the point.
Vector3 normalAt(const Surface& s, const Vector3& point)
{
    const double X = point.x - s.vertex;
    return unit({s.conic * s.curvature * X - 1.0, s.curvature * point.y, s.curvature * point.z});
}

enum class Meeting { nearest, ahead };

// Where the ray's line meets the vertex branch of the surface: the meeting
// nearest the ray's point, or the nearest one ahead of it. G along the line
// is the quadratic A s^2 + B s + C; the roots come from the form that does
// not cancel when one of them is small.
std::optional<Vector3> meet(const Surface& s, const Ray& ray, Meeting which)
{
    const Vector3& P = ray.point;
    const Vector3& d = ray.direction;
    const double c = s.curvature;
    const double p = s.conic;
    const double X = P.x - s.vertex;
    const double A = c * (d.y * d.y + d.z * d.z + p * d.x * d.x);
    const double B = 2.0 * (c * (P.y * d.y + P.z * d.z + p * X * d.x) - d.x);
    const double C = c * (P.y * P.y + P.z * P.z + p * X * X) - 2.0 * X;

    std::array<double, 2> roots{};
    int count = 0;
    if (A == 0.0) {
        if (B != 0.0)
            roots[count++] = -C / B;
    } else {
        const double discriminant = B * B - 4.0 * A * C;
        if (discriminant < 0.0)
            return std::nullopt;
        const double q = -0.5 * (B + std::copysign(std::sqrt(discriminant), B));
        if (q != 0.0)
            roots[count++] = C / q;
        roots[count++] = q / A;
    }

    std::optional<Vector3> best;
    double bestDistance = INFINITY;
    for (int i = 0; i < count; ++i) {
        const double distance = roots[i];
        if (which == Meeting::ahead && distance <= 0.0)
            continue;
        const Vector3 point = P + distance * d;
        if (onVertexBranch(s, point) && std::fabs(distance) < bestDistance) {
            best = point;
            bestDistance = std::fabs(distance);
        }
    }
    return best;
}

// Snell's law in vector form, from index n1 into index n2 across a surface
// with the given normal; nothing on total internal reflection.
std::optional<Vector3> refract(const Vector3& direction, Vector3 normal, double n1, double n2)
{
    double cosIncidence = dot(normal, direction);
    if (cosIncidence < 0.0) {
        normal = -1.0 * normal;
        cosIncidence = -cosIncidence;
    }
    const double ratio = n1 / n2;
    const double cosRefracted2 = 1.0 - ratio * ratio * (1.0 - cosIncidence * cosIncidence);
    if (cosRefracted2 < 0.0)
        return std::nullopt;
    return unit(ratio * direction + (std::sqrt(cosRefracted2) - ratio * cosIncidence) * normal);
}

std::optional<Ray> refractAt(const Surface& s, const Vector3& point, const Vector3& direction, double n1,
                             double n2)
{
    const std::optional<Vector3> refracted = refract(direction, normalAt(s, point), n1, n2);
    if (!refracted)
        return std::nullopt;
    return Ray{point, *refracted};
}

// The chief ray found by its definition: from the centre of rotation through
// the back surface point at the height, traced backwards out of the front.
// Gives the front surface point and the direction towards the object.
struct ChiefRay {
    Vector3 front;       // on the front surface, mm
    Vector3 fromObject;  // unit direction of travel in the object space
};

RayLoss findChiefRay(const TraceLens& lens, double height, const Vector3& centreOfRotation, ChiefRay& chief)
{
    const Surface back = backSurface(lens);
    const double c = back.curvature;
    const double onSphere = 1.0 - c * c * height * height;
    if (onSphere < 0.0)
        return RayLoss::beyondBackSphere;
    const Vector3 backPoint{lens.thickness + c * height * height / (1.0 + std::sqrt(onSphere)), height, 0.0};
    const Vector3 towardsLens = unit(backPoint - centreOfRotation);

    // Beyond the cone of tangents from the centre of rotation to a convex
    // back surface the line of sight meets the surface nearer the axis first.
    const std::optional<Vector3> firstMeeting = meet(back, {centreOfRotation, towardsLens}, Meeting::ahead);
    if (!firstMeeting || std::sqrt(dot(*firstMeeting - backPoint, *firstMeeting - backPoint)) > kSamePoint)
        return RayLoss::hiddenByBackSurface;

    // From air into glass a ray always refracts.
    const std::optional<Ray> inGlass = refractAt(back, backPoint, towardsLens, 1.0, lens.index);
    const Surface front = frontSurface(lens);
    const std::optional<Vector3> frontPoint = meet(front, *inGlass, Meeting::ahead);
    if (!frontPoint)
        return meet(front, *inGlass, Meeting::nearest) ? RayLoss::noGlass : RayLoss::missesFront;
    const std::optional<Ray> inAir = refractAt(front, *frontPoint, inGlass->direction, lens.index, 1.0);
    if (!inAir)
        return RayLoss::reflectedAtFront;
    if (lens.objectVergence != 0.0 && inAir->direction.x >= 0.0)
        return RayLoss::objectOutOfReach;
    chief = {*frontPoint, -1.0 * inAir->direction};
    return RayLoss::none;
}

// A ray of the pencil: from the object point, or for an object at infinity
// parallel to the chief ray, leaving the chief ray's front point sideways by
// `offset` mm. Its starting point is placed beside the front surface.
Ray pencilRay(const TraceLens& lens, const ChiefRay& chief, const Vector3& side, double offset)
{
    if (lens.objectVergence == 0.0)
        return {chief.front + offset * side, chief.fromObject};
    const double objectX = -1000.0 / lens.objectVergence;
    const double reach = (chief.front.x - objectX) / chief.fromObject.x;
    const Vector3 object = chief.front - reach * chief.fromObject;
    const Vector3 direction = unit(chief.fromObject + (offset / reach) * side);
    return {object + reach * direction, direction};
}

// A focus on the chief ray, found from one ray of the pencil. The distance
// from the vertex sphere to the focus (mm, positive towards the eye) is
// reach / turn, so a focus at infinity has turn 0 and needs no division.
struct Focus {
    double turn;
    double reach;
};

// The tangential ray crosses the chief ray in the meridional plane.
Focus tangentialFocus(const Ray& chief, const Ray& ray, double toSphere)
{
    const double turn = crossXY(chief.direction, ray.direction);
    return {turn, crossXY(ray.point - chief.point, ray.direction) - toSphere * turn};
}

// The sagittal ray crosses the meridional plane beside the chief ray; the
// focus is that crossing projected onto the chief ray.
Focus sagittalFocus(const Ray& chief, const Ray& ray, double toSphere)
{
    const double climb = ray.direction.z;
    return {climb, climb * (dot(ray.point - chief.point, chief.direction) - toSphere)
                       - ray.point.z * dot(ray.direction, chief.direction)};
}

// The foci of one pencil width: a symmetric pair of tangential rays, whose
// mean cancels the coma of the fan (odd in the width), and one sagittal ray
// (its mirror image meets it in the meridional plane).
struct PencilFoci {
    Focus upper;
    Focus lower;
    Focus sagittal;
};

std::optional<PencilFoci> pencilOfWidth(const TraceLens& lens, const ChiefRay& chief, const Ray& leaving,
                                        double toSphere, double halfWidth)
{
    const Vector3 meridional = unit({-chief.fromObject.y, chief.fromObject.x, 0.0});
    const Vector3 outOfPlane{0.0, 0.0, 1.0};
    const std::optional<Ray> upper = traceThroughLens(lens, pencilRay(lens, chief, meridional, halfWidth));
    const std::optional<Ray> lower = traceThroughLens(lens, pencilRay(lens, chief, meridional, -halfWidth));
    const std::optional<Ray> side = traceThroughLens(lens, pencilRay(lens, chief, outOfPlane, halfWidth));
    if (!upper || !lower || !side)
        return std::nullopt;
    return PencilFoci{tangentialFocus(leaving, *upper, toSphere), tangentialFocus(leaving, *lower, toSphere),
                      sagittalFocus(leaving, *side, toSphere)};
}

// Foci within this distance of the vertex sphere (mm) are extrapolated by
// their distance, farther ones by their vergence.
constexpr double kNearTheSphere = 1000.0;

// The vergence (D) of the focus of an infinitely thin pencil, from the mean
// foci of a pencil (wide) and of one half as wide (narrow). What remains of
// the aberrations grows as the square of the width, and Richardson's step
// removes it. The step is taken on the distance when the focus lies near the
// vertex sphere, where the vergence is far from linear in the width squared,
// and on the vergence otherwise, where the distance may be infinite.
double thinPencilVergence(std::initializer_list<Focus> wide, std::initializer_list<Focus> narrow)
{
    const auto mean = [](std::initializer_list<Focus> foci, bool byDistance) {
        double sum = 0.0;
        for (const Focus& focus : foci)
            sum += byDistance ? focus.reach / focus.turn : 1000.0 * focus.turn / focus.reach;
        return sum / static_cast<double>(foci.size());
    };
    const bool byDistance = std::fabs(mean(wide, true)) < kNearTheSphere;
    const double limit = (4.0 * mean(narrow, byDistance) - mean(wide, byDistance)) / 3.0;
    return byDistance ? 1000.0 / limit : limit;
}

struct ThinPencil {
    double tangential;  // D on the vertex sphere
    double sagittal;    // D
};

ThinPencil thinPencilFrom(const PencilFoci& wide, const PencilFoci& narrow)
{
    return {thinPencilVergence({wide.upper, wide.lower}, {narrow.upper, narrow.lower}),
            thinPencilVergence({wide.sagittal}, {narrow.sagittal})};
}

// Two estimates of one vergence (D) agree when they differ by less than
// 1e-7 D, or for a focus near the vertex sphere by less than 1e-7 mm in its
// distance (a difference of 1e-10 V^2 dioptres).
bool settled(double a, double b)
{
    return std::fabs(a - b) <= 1e-7 + 1e-10 * b * b;
}

// Near grazing incidence the aberrations of the pencil grow so fast, and
// the zone of the surface left to it shrinks so much, that a narrower pencil
// is needed. Estimates from the widths h, h/2 and from h/2, h/4 must agree;
// otherwise, or when the pencil does not pass, the width shrinks, down to
// where rounding would take over.
constexpr double kNarrowing = 8.0;
constexpr double kNarrowestHalfWidth = 1e-6;  // mm

std::optional<ThinPencil> thinPencil(const TraceLens& lens, const ChiefRay& chief, const Ray& leaving,
                                     double toSphere, double halfWidth)
{
    std::optional<ThinPencil> finest;
    for (; halfWidth >= kNarrowestHalfWidth; halfWidth /= kNarrowing) {
        const auto pencil = [&](double width) { return pencilOfWidth(lens, chief, leaving, toSphere, width); };
        const std::optional<PencilFoci> wide = pencil(halfWidth);
        const std::optional<PencilFoci> middle = pencil(0.5 * halfWidth);
        const std::optional<PencilFoci> narrow = pencil(0.25 * halfWidth);
        if (!wide || !middle || !narrow) {
            finest.reset();
            continue;
        }
        const ThinPencil coarse = thinPencilFrom(*wide, *middle);
        finest = thinPencilFrom(*middle, *narrow);
        if (settled(coarse.tangential, finest->tangential) && settled(coarse.sagittal, finest->sagittal))
            break;
    }
    return finest;
}

}  // namespace

double paraxialBackVergence(const TraceLens& lens)
{
    const double n = lens.index;
    const double frontPower = 1000.0 * (n - 1.0) / lens.frontRadius;  // D
    const double backPower = 1000.0 * (1.0 - n) / lens.backRadius;    // D
    double height = 1.0;                                             // mm
    double slope = height * lens.objectVergence / 1000.0;             // reduced angle n u, rising from the object
    slope -= height * frontPower / 1000.0;
    height += slope * lens.thickness / n;
    slope -= height * backPower / 1000.0;
    return -1000.0 * slope / height;
}

std::optional<Ray> traceThroughLens(const TraceLens& lens, const Ray& incoming)
{
    const Surface front = frontSurface(lens);
    const Surface back = backSurface(lens);
    const std::optional<Vector3> frontPoint = meet(front, incoming, Meeting::nearest);
    if (!frontPoint)
        return std::nullopt;
    const std::optional<Ray> inGlass = refractAt(front, *frontPoint, incoming.direction, 1.0, lens.index);
    if (!inGlass)
        return std::nullopt;
    const std::optional<Vector3> backPoint = meet(back, *inGlass, Meeting::ahead);
    if (!backPoint)
        return std::nullopt;
    return refractAt(back, *backPoint, inGlass->direction, lens.index, 1.0);
}

ExactPencil traceExactPencil(const TraceLens& lens, double backHeight, double pencilHalfWidth)
{
    ExactPencil result;
    const double stop = lens.vertexDistance + kCenterOfRotationBehindCornea;  // back vertex to centre, mm
    const Vector3 centreOfRotation{lens.thickness + stop, 0.0, 0.0};
    ChiefRay chief;
    result.loss = findChiefRay(lens, backHeight, centreOfRotation, chief);
    if (result.loss != RayLoss::none)
        return result;
    const std::optional<Ray> leaving = traceThroughLens(lens, pencilRay(lens, chief, {}, 0.0));
    if (!leaving) {
        result.loss = RayLoss::pencilBlocked;
        return result;
    }
    // The chief ray passes through the centre of rotation, so it crosses the
    // vertex sphere one stop distance before it.
    const double toSphere = dot(centreOfRotation - leaving->point, leaving->direction) - stop;

    const std::optional<ThinPencil> pencil = thinPencil(lens, chief, *leaving, toSphere, pencilHalfWidth);
    if (!pencil) {
        result.loss = RayLoss::pencilBlocked;
        return result;
    }
    result.tangentialVergence = pencil->tangential;
    result.sagittalVergence = pencil->sagittal;
    const double backVergence = paraxialBackVergence(lens);
    result.tangentialError = result.tangentialVergence - backVergence;
    result.sagittalError = result.sagittalVergence - backVergence;
    return result;
}

namespace {

Vector3 cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Rays through a placed lens start this far before the front (mm).
constexpr double kLeadIn = 50.0;
// Half width of the wider pencil, mm; the narrower is half as wide.
constexpr double kPlacedPencilWidth = 0.01;

// The toric back of a placed lens: depth behind B and its slopes at (u, v).
struct BackSag {
    double depth;
    double slopeU;
    double slopeV;
};

std::optional<BackSag> backSagAt(const PlacedLens& lens, double u, double v)
{
    const double ku = lens.curvatureAlong;
    const double kv = lens.curvatureAcross;
    const double underRoot = 1.0 - ku * ku * u * u - kv * kv * v * v;
    if (underRoot <= 0.0)
        return std::nullopt;
    const double root = std::sqrt(underRoot);
    const double a = ku * u * u + kv * v * v;
    const double denominator = (1.0 + root) * (1.0 + root);
    return BackSag{a / (1.0 + root), (2.0 * ku * u * (1.0 + root) + a * ku * ku * u / root) / denominator,
                   (2.0 * kv * v * (1.0 + root) + a * kv * kv * v / root) / denominator};
}

struct BackFrame {
    Vector3 u, v, a;
};

BackFrame backFrame(const PlacedLens& lens)
{
    return {lens.cylinderAxis, cross(lens.backNormal, lens.cylinderAxis), lens.backNormal};
}

// Where a ray meets the toric back, and the surface's normal there: Newton's
// method on (depth along a) - sag, from the ray's meeting with the plane
// of the vertex.
std::optional<Ray> meetBack(const PlacedLens& lens, const Ray& ray)
{
    const BackFrame f = backFrame(lens);
    const double along = dot(ray.direction, f.a);
    if (along == 0.0)
        return std::nullopt;
    double s = -dot(ray.point - lens.backVertex, f.a) / along;
    for (int step = 0; step < 50; ++step) {
        const Vector3 rel = ray.point + s * ray.direction - lens.backVertex;
        const std::optional<BackSag> sag = backSagAt(lens, dot(rel, f.u), dot(rel, f.v));
        if (!sag)
            return std::nullopt;
        const Vector3 gradient = f.a - sag->slopeU * f.u - sag->slopeV * f.v;
        const double miss = dot(rel, f.a) - sag->depth;
        const double change = miss / dot(gradient, ray.direction);
        s -= change;
        if (std::fabs(change) < 1e-13)
            return Ray{ray.point + s * ray.direction, unit(gradient)};
    }
    return std::nullopt;
}

// Where a ray meets a sphere: the first meeting ahead of its point, or the
// last when it starts inside.
std::optional<Vector3> meetSphere(const Vector3& center, double radius, const Ray& ray)
{
    const Vector3 rel = ray.point - center;
    const double b = dot(rel, ray.direction);
    const double c = dot(rel, rel) - radius * radius;
    const double discriminant = b * b - c;
    if (discriminant < 0.0)
        return std::nullopt;
    const double root = std::sqrt(discriminant);
    const double s = -b - root > 0.0 ? -b - root : -b + root;
    if (s <= 0.0)
        return std::nullopt;
    return ray.point + s * ray.direction;
}

// A ray from the air through the front sphere and the toric back, out into
// the air again.
std::optional<Ray> throughPlacedLens(const PlacedLens& lens, const Ray& incoming)
{
    const std::optional<Vector3> front = meetSphere(lens.frontCenter, lens.frontRadius, incoming);
    if (!front)
        return std::nullopt;
    const std::optional<Vector3> inGlass =
        refract(incoming.direction, unit(*front - lens.frontCenter), 1.0, lens.index);
    if (!inGlass)
        return std::nullopt;
    const std::optional<Ray> back = meetBack(lens, {*front, *inGlass});
    if (!back)
        return std::nullopt;
    const std::optional<Vector3> out = refract(*inGlass, back->direction, lens.index, 1.0);
    if (!out)
        return std::nullopt;
    return Ray{back->point, *out};
}

// The line of sight found by its definition, backwards: from the centre of
// rotation to the back vertex, into the glass, back to the front sphere and
// out into the air. Gives its direction in the air and its point on the
// front.
std::optional<Ray> lineOfSight(const PlacedLens& lens, const Vector3& rotationCenter)
{
    const Vector3 backwards = unit(lens.backVertex - rotationCenter);
    const std::optional<Vector3> inGlass = refract(backwards, lens.backNormal, 1.0, lens.index);
    if (!inGlass)
        return std::nullopt;
    const std::optional<Vector3> front =
        meetSphere(lens.frontCenter, lens.frontRadius, {lens.backVertex, *inGlass});
    if (!front)
        return std::nullopt;
    const std::optional<Vector3> inAir = refract(*inGlass, unit(*front - lens.frontCenter), lens.index, 1.0);
    if (!inAir)
        return std::nullopt;
    return Ray{*front, -1.0 * *inAir};
}

// The vergence matrix from one width of pencil: rays offset by +-width along
// two directions across the line of sight, their offsets and slopes taken
// on the plane across the leaving ray at `measured`.
std::optional<VergenceMatrix> pencilOfWidth(const PlacedLens& lens, const Ray& sight, const Ray& leaving,
                                            const Vector3& measured, const Vector3& h, const Vector3& v,
                                            double width)
{
    const Vector3 acrossSight1 = unit(cross(sight.direction, h));
    const Vector3 acrossSight2 = cross(sight.direction, acrossSight1);
    double offsets[2][2];  // [ray pair][h, v]
    double slopes[2][2];
    int pair = 0;
    for (const Vector3& side : {acrossSight1, acrossSight2}) {
        double offset[2][2];
        double slope[2][2];
        for (int sign = 0; sign < 2; ++sign) {
            const double shift = sign == 0 ? width : -width;
            const Ray start{sight.point - kLeadIn * sight.direction + shift * side, sight.direction};
            const std::optional<Ray> out = throughPlacedLens(lens, start);
            if (!out)
                return std::nullopt;
            const double along = dot(out->direction, leaving.direction);
            const double reach = dot(measured - out->point, leaving.direction) / along;
            const Vector3 at = out->point + reach * out->direction - measured;
            offset[sign][0] = dot(at, h);
            offset[sign][1] = dot(at, v);
            slope[sign][0] = dot(out->direction, h) / along;
            slope[sign][1] = dot(out->direction, v) / along;
        }
        for (int k = 0; k < 2; ++k) {
            offsets[k][pair] = 0.5 * (offset[0][k] - offset[1][k]);
            slopes[k][pair] = 0.5 * (slope[0][k] - slope[1][k]);
        }
        ++pair;
    }
    // K = -slopes offsets^-1, then symmetrised.
    const double determinant = offsets[0][0] * offsets[1][1] - offsets[0][1] * offsets[1][0];
    if (determinant == 0.0)
        return std::nullopt;
    const double inverse[2][2] = {{offsets[1][1] / determinant, -offsets[0][1] / determinant},
                                  {-offsets[1][0] / determinant, offsets[0][0] / determinant}};
    double k[2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            k[i][j] = -(slopes[i][0] * inverse[0][j] + slopes[i][1] * inverse[1][j]);
    return VergenceMatrix{1000.0 * k[0][0], 1000.0 * k[1][1], 500.0 * (k[0][1] + k[1][0])};
}


}  // namespace

std::optional<Vector3> meetPlacedBack(const PlacedLens& lens, const Ray& ray)
{
    const std::optional<Ray> met = meetBack(lens, ray);
    if (!met)
        return std::nullopt;
    return met->point;
}

std::optional<VergenceMatrix> tracePlacedLens(const PlacedLens& lens, const Vector3& rotationCenter,
                                              double sphereRadius, const Vector3& up)
{
    const std::optional<Ray> sight = lineOfSight(lens, rotationCenter);
    if (!sight)
        return std::nullopt;
    // Traced forwards again, the line of sight must leave through the vertex.
    const Ray start{sight->point - kLeadIn * sight->direction, sight->direction};
    const std::optional<Ray> leaving = throughPlacedLens(lens, start);
    const auto distance = [](const Vector3& a, const Vector3& b) { return std::sqrt(dot(a - b, a - b)); };
    if (!leaving || distance(leaving->point, lens.backVertex) > kSamePoint)
        return std::nullopt;
    const double toSphere = distance(rotationCenter, leaving->point) - sphereRadius;
    const Vector3 measured = leaving->point + toSphere * leaving->direction;
    const Vector3 h = unit(cross(up, leaving->direction));
    const Vector3 v = cross(leaving->direction, h);
    const std::optional<VergenceMatrix> wide =
        pencilOfWidth(lens, *sight, *leaving, measured, h, v, kPlacedPencilWidth);
    const std::optional<VergenceMatrix> narrow =
        pencilOfWidth(lens, *sight, *leaving, measured, h, v, 0.5 * kPlacedPencilWidth);
    if (!wide || !narrow)
        return std::nullopt;
    const auto richardson = [](double w, double n) { return (4.0 * n - w) / 3.0; };
    return VergenceMatrix{richardson(wide->xx, narrow->xx), richardson(wide->yy, narrow->yy),
                          richardson(wide->xy, narrow->xy)};
}

}  // namespace kavenda::exact
