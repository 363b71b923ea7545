#include "exact_ray_trace.h"

#include "common/calc_error.h"
#include "singlevision/chief_ray.h"
#include "tests/singlevision/lens_of.h"
#include "tests/support/case_name.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kavenda::exact {
namespace {

constexpr double kFlat = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// The exact trace itself, against closed forms that need no ray tracing.

TraceLens testLens(double frontRadius, double asphericity, double backRadius, double thickness, double index,
                   double objectVergence = 0.0)
{
    TraceLens lens;
    lens.frontRadius = frontRadius;
    lens.asphericity = asphericity;
    lens.backRadius = backRadius;
    lens.thickness = thickness;
    lens.index = index;
    lens.objectVergence = objectVergence;
    return lens;
}

struct ParaxialCase {
    const char* name;
    TraceLens lens;
    double backVergence;
};

class ParaxialBackVergenceTest : public ::testing::TestWithParam<ParaxialCase> {};

TEST_P(ParaxialBackVergenceTest, MatchesTheThickLensByHand)
{
    EXPECT_NEAR(paraxialBackVergence(GetParam().lens), GetParam().backVergence, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, ParaxialBackVergenceTest,
    ::testing::Values(
        // F1 = 1000 * 0.5 / 50 = 10 D, plane back: 10 / (1 - 10 * 10 / 1500) = 10.714286 D.
        ParaxialCase{"planoConvexDistance", testLens(50, 1, kFlat, 10, 1.5), 75.0 / 7.0},
        // Object at 25 cm: V = 10 - 4 = 6 D, 6 / (1 - 10 * 6 / 1500) = 6.25 D.
        ParaxialCase{"planoConvexNear", testLens(50, 1, kFlat, 10, 1.5, 4.0), 6.25},
        // F1 = F2 = 5 D, t = 6: 5 / (1 - 6 * 5 / 1500) + 5 = 10.102041 D.
        ParaxialCase{"biconvex", testLens(100, 1, -100, 6, 1.5), 5.0 / 0.98 + 5.0},
        // A plate only moves the object: -4 / (1 + 9 * 4 / 1500) = -3.90625 D.
        ParaxialCase{"plateNear", testLens(kFlat, 1, kFlat, 9, 1.5, 4.0), -3.90625}),
    rowName);

// Distance from a point to the line of a ray, mm.
double missDistance(const Ray& ray, const Vector3& point)
{
    const Vector3 d{point.x - ray.point.x, point.y - ray.point.y, point.z - ray.point.z};
    const double along = d.x * ray.direction.x + d.y * ray.direction.y + d.z * ray.direction.z;
    return std::sqrt(std::max(0.0, d.x * d.x + d.y * d.y + d.z * d.z - along * along));
}

// Descartes' ellipsoid: a front conic of eccentricity 1/n (p = 1 - 1/n^2)
// brings every ray parallel to the axis to its far focus n r1 / (n - 1)
// inside the glass; a back sphere centred there lets the rays leave
// unbent. Any error in the conic's meeting or normal moves the rays off it.
TEST(ExactRayTrace, DescartesEllipsoidFocusesEveryZone)
{
    const double n = 1.5;
    const double focus = n * 50.0 / (n - 1.0);  // 150 mm
    const TraceLens lens = testLens(50, 1.0 - 1.0 / (n * n), focus - 10.0, 10, n);
    for (const Vector3& start : {Vector3{-20, 1, 0}, Vector3{-20, 12, 0}, Vector3{-20, -25, 0},
                                 Vector3{-20, 12, 9}, Vector3{-20, 0, -30}}) {
        const std::optional<Ray> out = traceThroughLens(lens, {start, {1, 0, 0}});
        ASSERT_TRUE(out.has_value()) << start.y << ", " << start.z;
        EXPECT_LT(missDistance(*out, {focus, 0, 0}), 1e-9) << start.y << ", " << start.z;
    }
}

// A plane parallel plate refracts at plane surfaces only, so the pencil's
// foci follow from the equivalent air paths along the chief ray, U and U'
// its angles in air and glass, g = t / cos U' its path in glass: an object a
// mm before the plate appears a + g / n before the exit point sagittally and
// a + g cos^2 U / (n cos^2 U') tangentially. The exit point lies
// e = Sd / cos U - Sd before the vertex sphere.
struct PlateCase {
    const char* name;
    double objectVergence;  // D
    double vertexDistance;  // mm
};

class PlateTest : public ::testing::TestWithParam<PlateCase> {};

TEST_P(PlateTest, HasTheKnownObliqueAstigmatism)
{
    const double n = 1.6;
    const double t = 8.0;
    TraceLens lens = testLens(kFlat, 1, kFlat, t, n, GetParam().objectVergence);
    lens.vertexDistance = GetParam().vertexDistance;
    const double stop = lens.vertexDistance + 13.5;
    for (const double height : {2.0, 10.0, 20.0, 30.0}) {
        const ExactPencil pencil = traceExactPencil(lens, height);
        ASSERT_TRUE(pencil.traced()) << height;
        const double U = std::atan(height / stop);
        const double glassU = std::asin(std::sin(U) / n);
        const double inGlass = t / std::cos(glassU);
        const double toSphere = stop / std::cos(U) - stop;
        // Path in air from the object plane to the front surface.
        const double a = (lens.objectVergence == 0.0) ? kFlat : 1000.0 / lens.objectVergence / std::cos(U);
        const double sagittal = -1000.0 / (a + inGlass / n + toSphere);
        const double cosRatio = std::cos(U) * std::cos(U) / (std::cos(glassU) * std::cos(glassU));
        const double tangential = -1000.0 / (a + inGlass * cosRatio / n + toSphere);
        EXPECT_NEAR(pencil.sagittalVergence, sagittal, 1e-7) << height;
        EXPECT_NEAR(pencil.tangentialVergence, tangential, 1e-7) << height;
    }
}

INSTANTIATE_TEST_SUITE_P(ObjectsAndStops, PlateTest,
                         ::testing::Values(PlateCase{"distance", 0.0, 13.5}, PlateCase{"at40cm", 2.5, 13.5},
                                           PlateCase{"at25cmShortStop", 4.0, 5.0},
                                           PlateCase{"at33cmLongStop", 3.0, 20.0}),
                         rowName);

// A lens whose two spheres are centred on the centre of rotation looks the
// same from every direction the eye turns to: with the object at infinity
// every chief ray sees the axial pencil, so neither error departs from 0.
TEST(ExactRayTrace, LensConcentricWithTheEyeHasNoObliqueError)
{
    const double stop = 13.5 + 13.5;
    const double t = 5.0;
    const TraceLens lens = testLens(stop + t, 1, stop, t, 1.7);
    for (const double height : {1.0, 8.0, 16.0, 24.0}) {
        const ExactPencil pencil = traceExactPencil(lens, height);
        ASSERT_TRUE(pencil.traced()) << height;
        EXPECT_NEAR(pencil.tangentialError, 0.0, 1e-7) << height;
        EXPECT_NEAR(pencil.sagittalError, 0.0, 1e-7) << height;
    }
}

// Close to the axis the pencil's foci tend to the paraxial back vergence
// (the errors grow as the square of the height), equal above and below the
// axis, and do not depend on the width of the pencil.
TEST(ExactRayTrace, TendsToTheParaxialVergenceAndIsEvenAndWidthFree)
{
    for (const double objectVergence : {0.0, 3.0}) {
        const TraceLens lens = testLens(60, -3, 150, 6, 1.6, objectVergence);
        const ExactPencil nearAxis = traceExactPencil(lens, 0.02);
        ASSERT_TRUE(nearAxis.traced());
        EXPECT_NEAR(nearAxis.tangentialError, 0.0, 1e-5) << objectVergence;
        EXPECT_NEAR(nearAxis.sagittalError, 0.0, 1e-5) << objectVergence;
        for (const double height : {5.0, 18.0, 30.0}) {
            const ExactPencil up = traceExactPencil(lens, height);
            const ExactPencil down = traceExactPencil(lens, -height);
            const ExactPencil wider = traceExactPencil(lens, height, 10.0 * kPencilHalfWidth);
            ASSERT_TRUE(up.traced() && down.traced() && wider.traced()) << height;
            EXPECT_NEAR(up.tangentialVergence, down.tangentialVergence, 1e-9) << height;
            EXPECT_NEAR(up.sagittalVergence, down.sagittalVergence, 1e-9) << height;
            EXPECT_NEAR(up.tangentialVergence, wider.tangentialVergence, 1e-7) << height;
            EXPECT_NEAR(up.sagittalVergence, wider.sagittalVergence, 1e-7) << height;
        }
    }
}

// ---------------------------------------------------------------------------
// The engine's chief-ray analysis against the exact trace of the same lens.
// Coddington's equations along the real chief ray are exact for an
// infinitesimal pencil, so wherever the engine gives errors they must be
// those of the exact trace, over every lens the window can form, every
// object and every height the eye looks through; where no chief ray exists
// the engine must report the ray lost.

constexpr double kAgreement = 0.001;  // D

// A focus within 1 mm of the vertex sphere has a vergence beyond 1000 D,
// where 1e-6 mm in its place is more than 0.001 D: such foci are compared by
// their place, to 1e-6 mm.
constexpr double kVergenceOfCloseFocus = 1000.0;  // D

double toleranceFor(double vergence)
{
    const double closeness = vergence / kVergenceOfCloseFocus;
    return kAgreement * std::max(1.0, closeness * closeness);
}

TraceLens traceLensOf(const LensSpec& lensSpec, const LensGeometry& g)
{
    TraceLens lens;
    lens.frontRadius = g.frontRadius;
    lens.asphericity = lensSpec.asphericity;
    lens.backRadius = g.backRadius;
    lens.thickness = g.centerThickness;
    lens.index = lensSpec.material.refractiveIndex;
    lens.vertexDistance = lensSpec.vertexDistance;
    lens.objectVergence = lensSpec.nearVergence;
    return lens;
}

const char* lossName(RayLoss loss)
{
    switch (loss) {
    case RayLoss::none: return "traced";
    case RayLoss::beyondBackSphere: return "beyond the back sphere";
    case RayLoss::hiddenByBackSurface: return "hidden from the centre of rotation by the convex back surface";
    case RayLoss::noGlass: return "without glass, the surfaces cross";
    case RayLoss::missesFront: return "missing the front conic";
    case RayLoss::reflectedAtFront: return "totally reflected at the front";
    case RayLoss::objectOutOfReach: return "leaving the front away from the near object's plane";
    case RayLoss::pencilBlocked: return "grazing, its pencil blocked";
    }
    return "";
}

// What the engine and the exact trace say at one height.
struct Verdict {
    bool agrees = true;
    std::string kind;         // the kind of disagreement
    double difference = 0.0;  // D, infinite when the engine gives numbers for a lost ray
    std::string detail;
};

Verdict judge(const LensSpec& lensSpec, const LensGeometry& g, double y, const RayAnalysis& engine,
              const ExactPencil& exact)
{
    std::ostringstream detail;
    detail << "F " << lensSpec.power << " D, F1 " << lensSpec.frontCurve << " D, p " << lensSpec.asphericity << ", "
           << lensSpec.material.name << ", D " << g.diameter << " mm, t " << g.centerThickness << " mm, r1 "
           << g.frontRadius << " mm, r2 " << g.backRadius << " mm, v " << lensSpec.vertexDistance << " mm, L "
           << lensSpec.nearVergence << " D, y " << y << " mm: engine ";
    if (engine.valid)
        detail << "T " << engine.tangentialError << " S " << engine.sagittalError;
    else
        detail << "lost";
    detail << ", exact ";
    if (exact.traced())
        detail << "T " << exact.tangentialError << " S " << exact.sagittalError;
    else
        detail << lossName(exact.loss);

    Verdict verdict;
    verdict.detail = detail.str();
    verdict.difference = INFINITY;
    if (!exact.traced()) {
        verdict.agrees = !engine.valid;
        verdict.kind = std::string("numbers for a chief ray ") + lossName(exact.loss);
    } else if (!engine.valid) {
        verdict.agrees = false;
        verdict.kind = "lost where the chief ray exists";
    } else {
        const double tangential = std::fabs(engine.tangentialError - exact.tangentialError);
        const double sagittal = std::fabs(engine.sagittalError - exact.sagittalError);
        verdict.agrees =
            tangential < toleranceFor(exact.tangentialVergence) && sagittal < toleranceFor(exact.sagittalVergence);
        verdict.difference = std::max(tangential, sagittal);
        verdict.kind = "errors differ";
    }
    // Name the lens features met with the disagreements.
    const double r2 = g.backRadius;
    const double backSag = r2 - std::copysign(std::sqrt(r2 * r2 - y * y), r2);
    if (backSag >= lensSpec.vertexDistance + 13.5)
        verdict.kind += ", back surface reaching past the centre of rotation";
    else if (std::fabs(r2) >= 10000.0)
        verdict.kind += ", back radius of 10 m or more";
    else if (std::fabs(g.frontRadius) >= 10000.0)
        verdict.kind += ", front radius of 10 m or more";
    return verdict;
}

// The largest disagreement of each kind met in a sweep.
class Disagreements {
public:
    void add(const Verdict& verdict)
    {
        ++compared_;
        if (verdict.agrees)
            return;
        Worst& worst = worst_[verdict.kind];
        ++worst.count;
        if (verdict.difference >= worst.difference) {
            worst.difference = verdict.difference;
            worst.detail = verdict.detail;
        }
    }

    bool none() const { return worst_.empty(); }
    int compared() const { return compared_; }

    std::string report() const
    {
        std::ostringstream text;
        for (const auto& [kind, worst] : worst_)
            text << "\n  " << worst.count << " heights, " << kind << "; worst " << worst.difference << " D at "
                 << worst.detail;
        return text.str();
    }

private:
    struct Worst {
        int count = 0;
        double difference = 0.0;
        std::string detail;
    };
    std::map<std::string, Worst> worst_;
    int compared_ = 0;
};

// ---------------------------------------------------------------------------
// Single lenses: the worked numbers, the hard corners of the trace, and one
// lens for each way the engine has been seen to part from the exact trace.

// The exact trace gives the worked numbers of the start-up lens (+2.00 D on
// a +6.00 D CR-39 front, 60 mm): T +0.07, S -0.05 at 15 mm for distance and
// T +0.13, S +0.12 at 10 mm for an object at 40 cm, to their two decimals.
TEST(ExactRayTrace, GivesTheWorkedNumbersOfTheStartUpLens)
{
    struct Worked {
        double nearVergence, y, tangential, sagittal;
    };
    for (const Worked& w : {Worked{0.0, 15.0, 0.07, -0.05}, Worked{2.5, 10.0, 0.13, 0.12}}) {
        const LensSpec lensSpec = lensOf(2, 6, 1, 0, 60, 13.5, w.nearVergence);
        const ExactPencil exact = traceExactPencil(traceLensOf(lensSpec, calcLensGeometry(lensSpec)), w.y);
        ASSERT_TRUE(exact.traced());
        EXPECT_NEAR(exact.tangentialError, w.tangential, 0.005) << w.nearVergence;
        EXPECT_NEAR(exact.sagittalError, w.sagittal, 0.005) << w.nearVergence;
    }
}

// The same oblate front on a lens kept at its 1.5 mm minimum centre
// thickness, its back refitted to it, as no lens form gives any more: the
// front dips behind the back surface inside the rim, and there is no glass
// to trace through.
TEST(SingleLens, SurfacesThatCrossLeaveNoGlass)
{
    const LensSpec lensSpec = lensOf(-1, 16, 5, 19, 50, 5, 3);
    const LensGeometry g = heldAtCenterThickness(lensSpec, 1.5);
    const ExactPencil exact = traceExactPencil(traceLensOf(lensSpec, g), 23);
    EXPECT_EQ(lossName(exact.loss), std::string(lossName(RayLoss::noGlass)));
    EXPECT_FALSE(traceChiefRay(lensSpec, g, 23).valid);
}

// The three errors the window derives from T and S, pinned by the exact
// trace's T and S: astigmatism |T - S|, mean (T + S) / 2 and the root mean
// square sqrt((T^2 + S^2) / 2), for lenses whose errors reach dioptres, so
// that a weight or a sign changed in any of them shows.
TEST(ExactRayTrace, DerivedErrorsFollowFromTheExactFoci)
{
    struct Case {
        LensSpec lensSpec;
        double y;
    };
    for (const Case& c : {Case{lensOf(-10, 2, 1, 0, 60, 13.5, 0), 25}, Case{lensOf(8, 2, 1, 1, 60, 20, 2.5), 22},
                          Case{lensOf(-6, 8, 1, 14, 70, 5, 0), 30}}) {
        const LensGeometry g = calcLensGeometry(c.lensSpec);
        const RayAnalysis engine = traceChiefRay(c.lensSpec, g, c.y);
        const ExactPencil exact = traceExactPencil(traceLensOf(c.lensSpec, g), c.y);
        ASSERT_TRUE(engine.valid && exact.traced());
        const double T = exact.tangentialError;
        const double S = exact.sagittalError;
        SCOPED_TRACE(testing::Message() << "T " << T << ", S " << S);
        ASSERT_GT(std::max(std::fabs(T), std::fabs(S)), 0.5) << "errors large enough to tell weights apart";
        EXPECT_NEAR(engine.astigmatismError, std::fabs(T - S), 2.0 * kAgreement);
        EXPECT_NEAR(engine.meanError, (T + S) / 2.0, 2.0 * kAgreement);
        EXPECT_NEAR(engine.rmsError, std::sqrt((T * T + S * S) / 2.0), 2.0 * kAgreement);
    }
}

enum class Expected { agrees, lost, agreesOrLost };

struct SingleLensCase {
    const char* name;
    LensSpec lensSpec;
    double y;          // mm
    RayLoss exact;     // what the exact trace finds at the height
    Expected engine;
};

void PrintTo(const SingleLensCase& c, std::ostream* out)
{
    *out << c.name;
}

class SingleLensTest : public ::testing::TestWithParam<SingleLensCase> {};

TEST_P(SingleLensTest, EngineAgreesWithTheExactTrace)
{
    const SingleLensCase& c = GetParam();
    const LensGeometry g = calcLensGeometry(c.lensSpec);
    const RayAnalysis engine = traceChiefRay(c.lensSpec, g, c.y);
    const ExactPencil exact = traceExactPencil(traceLensOf(c.lensSpec, g), c.y);
    ASSERT_EQ(lossName(exact.loss), std::string(lossName(c.exact)));
    const Verdict verdict = judge(c.lensSpec, g, c.y, engine, exact);
    switch (c.engine) {
    case Expected::agrees:
        EXPECT_TRUE(engine.valid && verdict.agrees) << verdict.detail;
        break;
    case Expected::lost:
        EXPECT_FALSE(engine.valid) << verdict.detail;
        break;
    case Expected::agreesOrLost:
        EXPECT_TRUE(!engine.valid || verdict.agrees) << verdict.detail;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Corners, SingleLensTest,
    ::testing::Values(
        // At 81 degrees of rotation (5 mm vertex distance, back rim 12.8 mm
        // deep) the ray comes from behind the plane of the front vertex.
        SingleLensCase{"rotationOf81Degrees", lensOf(8, 16, -3, 0, 76, 5, 0), 37, RayLoss::none,
                       Expected::agrees},
        // 0.02 degrees short of the critical angle inside the front.
        SingleLensCase{"frontNearTheCriticalAngle", lensOf(-7, 10, 5, 0, 42, 20, 4), 21, RayLoss::none,
                       Expected::agrees},
        // 89.9 degrees of incidence at the back surface.
        SingleLensCase{"grazingTheBackSurface", lensOf(8, -4, 5, 0, 76, 20, 4), 35, RayLoss::none,
                       Expected::agrees},
        // The tangential focus 0.0001 mm from the vertex sphere: some 9e6 D.
        SingleLensCase{"focusOnTheVertexSphere", lensOf(2, -3, 0.5, 1, 76, 5, 0), 33, RayLoss::none,
                       Expected::agrees},
        // The flat front (r1 1,000,000 mm, +0.0005 D) and flat back
        // (r2 100,000 mm, -0.005 D) are traced as the spheres they are, but
        // the paraxial vergence subtracted is that of the nominal 0.00 D:
        // the errors keep -0.0045 D down to the axis.
        SingleLensCase{"planoLens", lensOf(0, 0, 1, 0, 60, 13.5, 0), 5, RayLoss::none, Expected::agrees},
        // A back power within 0.01 D of zero, traced as -0.009 D: 0.009 D.
        SingleLensCase{"backWithinAHundredthOfFlat", lensOf(0.5, 0.5, 1, 19, 76, 13.5, 4), 38, RayLoss::none,
                       Expected::agrees},
        // r2 23.5 m: the rotation is taken with a back sag of 0 (a radius of
        // 10 m or more has no sag) but the ray is traced to the real sphere,
        // which it meets at 25.99 mm: 0.027 D.
        SingleLensCase{"backFlatterThan10m", lensOf(-4, -4, 1, 0, 76, 13.5, 0), 26, RayLoss::none,
                       Expected::agrees},
        // Beyond the cone of tangents from the centre of rotation to the
        // convex back surface the line of sight meets the surface nearer the
        // axis first: no chief ray reaches 38 mm.
        SingleLensCase{"hiddenByTheConvexBack", lensOf(8, -3, 1, 0, 76, 13.5, 0), 38,
                       RayLoss::hiddenByBackSurface, Expected::lost},
        // The chief ray leaves the front at more than 90 degrees to the axis
        // and never meets the plane of the object 40 cm in front.
        SingleLensCase{"nearObjectOutOfReach", lensOf(-8, 9, 1, 0, 60, 13.5, 2.5), 28, RayLoss::objectOutOfReach,
                       Expected::lost},
        // The ray passes above the p = 20 ellipsoid's semi-axis (37.2 mm); it
        // meets only the far half of the conic, which is not the lens.
        SingleLensCase{"aboveTheEllipsoid", lensOf(-3, 3, 20, 0, 76, 13.5, 0), 36, RayLoss::missesFront,
                       Expected::lost},
        // The oblate front would dip behind the back surface inside the rim;
        // the lens is thickened until it keeps its minimum there.
        SingleLensCase{"thickenedWhereSurfacesWouldCross", lensOf(-1, 16, 5, 19, 50, 5, 3), 23, RayLoss::none,
                       Expected::agrees},
        // The back surface at 37 mm lies 1.6 mm behind the centre of rotation:
        // the chief ray turns the eye by 92.4 degrees, where the engine's
        // arctangent gives 87.6.
        SingleLensCase{"backPastTheCentreOfRotation", lensOf(-7, 6, 1, 0, 76, 13.5, 0), 37, RayLoss::none,
                       Expected::agreesOrLost}),
    rowName);

// ---------------------------------------------------------------------------
// The window's whole range.

std::vector<double> steps(double first, double last, double step)
{
    std::vector<double> values;
    for (double value = first; value <= last + 1e-9; value += step)
        values.push_back(value);
    return values;
}

// Each row sweeps the product of its lists, with heights from 1 mm out to
// the rim. A lens the engine cannot form (the window's "Invalid
// Calculation") and a height it reports lost are passed over.
struct ExactSweep {
    const char* name;
    std::vector<double> powers;           // D
    std::vector<double> frontCurves;      // D
    std::vector<double> asphericities;
    std::vector<int> materialRows;
    std::vector<double> vertexDistances;  // mm
    std::vector<double> nearVergences;    // D, 0 for infinity
    std::vector<double> diameters;        // mm asked for
    double heightStep;                    // mm
};

void PrintTo(const ExactSweep& sweep, std::ostream* out)
{
    *out << sweep.name;
}

void sweepLens(const LensSpec& lensSpec, double heightStep, Disagreements& disagreements)
{
    LensGeometry g;
    try {
        g = calcLensGeometry(lensSpec);
    } catch (const CalcError&) {
        return;
    }
    const double rim = g.diameter / 2.0;
    std::vector<double> heights = steps(1.0, rim, heightStep);
    if (heights.empty() || heights.back() < rim)
        heights.push_back(rim);
    const TraceLens lens = traceLensOf(lensSpec, g);
    for (const double y : heights) {
        const RayAnalysis engine = traceChiefRay(lensSpec, g, y);
        if (!engine.valid)
            continue;
        // A chief ray grazing the back surface within 1e-6 mm of the tangent
        // from the centre of rotation leaves no room for a pencil about it.
        const ExactPencil exact = traceExactPencil(lens, y);
        if (exact.loss != RayLoss::pencilBlocked)
            disagreements.add(judge(lensSpec, g, y, engine, exact));
    }
}

class ExactSweepTest : public ::testing::TestWithParam<ExactSweep> {};

TEST_P(ExactSweepTest, ObliqueErrorsAreThoseOfTheExactTrace)
{
    const ExactSweep& sweep = GetParam();
    Disagreements disagreements;
    for (const double power : sweep.powers)
        for (const double front : sweep.frontCurves)
            for (const double p : sweep.asphericities)
                for (const int row : sweep.materialRows)
                    for (const double v : sweep.vertexDistances)
                        for (const double L : sweep.nearVergences)
                            for (const double diameter : sweep.diameters)
                                sweepLens(lensOf(power, front, p, row, diameter, v, L), sweep.heightStep,
                                          disagreements);
    EXPECT_GT(disagreements.compared(), 0) << "the sweep met no valid height";
    EXPECT_TRUE(disagreements.none()) << "of " << disagreements.compared() << " heights:" << disagreements.report();
}

const std::vector<double> kEveryPower = steps(-12, 8, 1);
const std::vector<double> kEveryFront = steps(-4, 16, 1);

// Materials by catalogue row: 0 CR-39 (n 1.499), 1 polycarbonate (1.586),
// 14 MR-174 (1.732), 19 Schott 1.9 (1.886).
INSTANTIATE_TEST_SUITE_P(
    WindowRange, ExactSweepTest,
    ::testing::Values(
        ExactSweep{"sphereCr39Distance", kEveryPower, kEveryFront, {1.0}, {0}, {13.5}, {0.0}, {76}, 1.0},
        ExactSweep{"sphereCr39At40cm", kEveryPower, kEveryFront, {1.0}, {0}, {13.5}, {2.5}, {60}, 1.0},
        ExactSweep{"paraboloidPolycarbonateAt33cm", kEveryPower, kEveryFront, {0.0}, {1}, {5.0}, {3.0}, {70}, 1.0},
        ExactSweep{"prolateMr174At25cm", kEveryPower, kEveryFront, {0.5}, {14}, {20.0}, {4.0}, {76}, 1.0},
        ExactSweep{"oblateSchott19Distance", kEveryPower, kEveryFront, {2.0}, {19}, {20.0}, {0.0}, {66}, 1.0},
        ExactSweep{"hyperboloidCr39Distance", kEveryPower, kEveryFront, {-1.0}, {0}, {5.0}, {0.0}, {76}, 1.0},
        ExactSweep{"hyperboloidPolycarbonateAt25cm", kEveryPower, kEveryFront, {-3.0}, {1}, {13.5}, {4.0}, {56}, 1.0},
        ExactSweep{"steepHyperboloidMr174At40cm", kEveryPower, kEveryFront, {-10.0}, {14}, {20.0}, {2.5}, {76}, 1.0},
        ExactSweep{"oblateSchott19At33cm", kEveryPower, kEveryFront, {5.0}, {19}, {5.0}, {3.0}, {50}, 1.0},
        ExactSweep{"mostOblateCr39Distance", kEveryPower, kEveryFront, {20.0}, {0}, {13.5}, {0.0}, {76}, 0.5},
        ExactSweep{"mostOblateMr174At25cm", kEveryPower, kEveryFront, {20.0}, {14}, {5.0}, {4.0}, {76}, 0.5},
        ExactSweep{"everyMaterialStopAndObject",
                   {-12, -6, -2, 2, 5, 8},
                   {-4, 0, 4, 8, 12, 16},
                   {1.0, -2.0},
                   {0, 1, 14, 19},
                   {5.0, 13.5, 20.0},
                   {0.0, 2.5, 3.0, 4.0},
                   {76},
                   3.0},
        ExactSweep{"nearlyPlanoQuarterSteps", steps(-1, 1, 0.25), steps(-0.5, 0.5, 0.25), {1.0, 0.0}, {0, 19},
                   {13.5}, {0.0, 4.0}, {30, 76}, 1.0}),
    rowName);

}  // namespace
}  // namespace kavenda::exact
