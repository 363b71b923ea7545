#include "tests/tscherning/thin_lens_trace.h"
#include "tscherning/front_curves.h"
#include "tscherning/power_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace kavenda {
namespace {

// The best forms checked against real rays: a lens with the front curve the
// solver gives is traced at small eye rotations, and the third-order (theta^2)
// coefficient of the error its design removes must vanish. The check finds,
// by a secant step in the front curve, the bending at which the traced
// coefficient is zero, and asks it to agree with the solver's curve far
// inside the 0.01 D the window shows.
constexpr double kBendingStep = 0.05;        // D, secant step in the front curve
constexpr double kAgreement = 0.005;         // D
constexpr double kNoticeableChange = 0.02;   // D per rad^2 per D of bending

struct TraceCase {
    const char* name;
    double index;
    double vertexDistance;  // mm
    double objectDistance;  // cm, 0 for infinity
    double power;           // D, well inside both ellipses
};

enum class Branch { wollaston, ostwalt };

struct BestFormCase {
    TraceCase lens;
    TscherningDesign design;
    Branch branch;
};

// The error the design removes, for a lens bent to the given front curve.
double removedError(const TraceCase& c, TscherningDesign design, double frontCurve)
{
    const TracedLens lens = {c.index, frontCurve, c.power - frontCurve, c.vertexDistance,
                             c.objectDistance};
    const ThirdOrderErrors errors = thirdOrderErrors(lens);
    return design == TscherningDesign::pointFocal ? errors.astigmatism : errors.meanPower;
}

class BestFormTraceTest : public ::testing::TestWithParam<BestFormCase> {};

TEST_P(BestFormTraceTest, TracedErrorVanishesAtTheSolverCurve)
{
    const BestFormCase& p = GetParam();
    TscherningParams params;
    params.lensIndex = p.lens.index;
    params.surfaceIndex = p.lens.index;
    params.vertexDistance = p.lens.vertexDistance;
    params.objectDistance = p.lens.objectDistance;
    params.design = p.design;
    const FrontCurves curves = calcFrontCurves(params, findPowerLimits(params), p.lens.power);
    const double front = p.branch == Branch::wollaston ? curves.wollaston : curves.ostwalt;
    ASSERT_NE(front, 0.0) << "the power must lie inside the ellipse";

    const double atSolver = removedError(p.lens, p.design, front);
    const double slope =
        (removedError(p.lens, p.design, front + kBendingStep) - atSolver) / kBendingStep;
    ASSERT_GT(std::fabs(slope), kNoticeableChange) << "bending must change the traced error";
    const double tracedFront = front - atSolver / slope;
    EXPECT_NEAR(tracedFront, front, kAgreement);
}

// Materials from CR-39 to 1.9 glass, plus and minus powers, short and long
// vertex distances, distant and near objects.
constexpr TraceCase kLenses[] = {
    {"Cr39Far_Plus2", 1.499, 13.5, 0.0, 2.0},
    {"Cr39Far_Minus6", 1.499, 13.5, 0.0, -6.0},
    {"PolycarbonateShortVertexFar_Plus4", 1.586, 10.0, 0.0, 4.0},
    {"Mr174LongVertexFar_Minus10", 1.732, 18.0, 0.0, -10.0},
    {"Glass19Far_Minus3", 1.886, 13.5, 0.0, -3.0},
    {"Cr39At25cm_Plus3", 1.499, 13.5, 25.0, 3.0},
    {"TrivexAt40cm_Minus4", 1.527, 12.0, 40.0, -4.0},
    {"Glass16At33cm_Plus1", 1.601, 15.0, 33.3333, 1.0},
    {"Mr7At1m_Minus8", 1.658, 13.5, 100.0, -8.0},
};

std::vector<BestFormCase> allBestForms()
{
    std::vector<BestFormCase> cases;
    for (const TraceCase& lens : kLenses) {
        for (TscherningDesign design : {TscherningDesign::pointFocal, TscherningDesign::percival}) {
            for (Branch branch : {Branch::wollaston, Branch::ostwalt})
                cases.push_back({lens, design, branch});
        }
    }
    return cases;
}

std::string caseName(const BestFormCase& p)
{
    return std::string(p.lens.name)
           + (p.design == TscherningDesign::pointFocal ? "_PointFocal" : "_Percival")
           + (p.branch == Branch::wollaston ? "_Wollaston" : "_Ostwalt");
}

void PrintTo(const BestFormCase& p, std::ostream* out)
{
    *out << caseName(p);
}

INSTANTIATE_TEST_SUITE_P(Lenses, BestFormTraceTest, ::testing::ValuesIn(allBestForms()),
                         [](const auto& test) { return caseName(test.param); });

}  // namespace
}  // namespace kavenda
