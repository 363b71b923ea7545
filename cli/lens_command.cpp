/*
 * Calculates a single-vision lens form and its off-axis errors along the chief ray at one or more
 * ray heights. runLens reads a LensSpec, calculates its geometry once, and reuses that geometry
 * for every height it traces. The heights come from repeated --height values followed by a
 * --heights range, with 15 mm when neither is given. All heights are counted against the list
 * limit before any range height is generated. The report holds one lens record and a rays section
 * with one record per height.
 */
#include "cli/command.h"

#include "common/angles.h"
#include "singlevision/chief_ray.h"

#include <algorithm>
#include <cmath>

namespace kavenda::cli {
namespace {

// How the options show the numbers they take.
constexpr char kPowerPattern[] = "+0.00;-0.00";
constexpr char kDiameterPattern[] = "0";
constexpr char kAsphericityPattern[] = "0.0";
// Each pattern is used both to read its option and to print that option's limits in its help, so
// both show numbers the same way.
constexpr char kVertexPattern[] = "0.00";

// The heights a FROM:TO:STEP range gives: FROM, FROM + STEP, ... up to TO
// (within a nanometre).
struct HeightRange {
    double from = 0.0;
    double step = 0.0;
    // The count is kept as a double so it can be added to the number of single heights and checked
    // against the list limit before any loop runs, even when a huge range is given. It stays 0
    // without --heights.
    double count = 0.0;  // counted before any height is listed
};

// This lets TO count when the division lands a hair short. For 0:0.3:0.1, 0.3/0.1 gives
// 2.9999999999999996, and the floor would leave out 0.3. With the tolerance the count is
// floor(3.00000001)+1 = 4 heights: 0, 0.1, 0.2 and 0.3.
constexpr double kRangeEndTolerance = 1e-9;  // mm

HeightRange readHeightRange(const Arguments& args)
{
    HeightRange range;
    if (!args.has("heights"))
        return range;
    const std::string text = args.value("heights", "");
    const auto first = text.find(':');
    // The second colon is searched for after the first. When there is no first colon, npos is
    // passed on and this search also yields npos, so the single check below covers both cases.
    const auto second = text.find(':', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos)
        throw UsageError("--heights must read FROM:TO:STEP, for example 0:30:2.5");
    range.from = parseNumber("heights", text.substr(0, first));
    const double to = parseNumber("heights", text.substr(first + 1, second - first - 1));
    range.step = parseNumber("heights", text.substr(second + 1));
    // The negated comparison also rejects a STEP that parses as NaN, because every comparison with
    // NaN is false.
    if (!(range.step > 0.0) || to < range.from)
        throw UsageError("--heights needs FROM <= TO and a STEP above 0");
    // For 0:30:2.5 this is floor((30 + 1e-9) / 2.5) + 1 = 12 + 1 = 13 heights, from 0 up to 30.
    range.count = std::floor((to - range.from + kRangeEndTolerance) / range.step) + 1.0;
    return range;
}

std::vector<double> readHeights(const Arguments& args)
{
    const std::vector<std::string>& single = args.values("height");
    const HeightRange range = readHeightRange(args);
    // The error is reported under --heights whenever a range was given, since the range is what
    // can make the count large.
    checkListCount(args.has("heights") ? "heights" : "height", "heights",
                   static_cast<double>(single.size()) + range.count);
    std::vector<double> heights;
    for (const std::string& text : single)
        heights.push_back(parseNumber("height", text));
    // Each height is computed as from + i*step rather than by adding step repeatedly, so rounding
    // does not build up along a long range.
    for (long i = 0; i < static_cast<long>(range.count); ++i)
        heights.push_back(range.from + i * range.step);
    if (heights.empty())
        heights.push_back(15.0);
    return heights;
}

LensSpec readSpec(const Arguments& args)
{
    LensSpec lens;
    lens.power = readNumber(args, "power", LensSpec::powerField, kPowerPattern);
    lens.diameter = readNumber(args, "diameter", LensSpec::diameterField, kDiameterPattern);
    lens.frontCurve = readNumber(args, "front", LensSpec::frontCurveField, kPowerPattern);
    lens.asphericity = readNumber(args, "asphericity", LensSpec::asphericityField, kAsphericityPattern);
    lens.material = materialCatalog[readMaterial(args)];
    // The chosen word's index is cast straight onto MinimumCenter, so the order of
    // minimumCenterOptions must follow the enumerators.
    lens.minimumCenter = static_cast<MinimumCenter>(
        readChoice(args, "min-center", choiceWords(LensSpec::minimumCenterOptions), 0));
    lens.vertexDistance = readNumber(args, "vertex", LensSpec::vertexDistanceField, kVertexPattern);
    // The object option picks an index, and the vergence at that index of nearVergences is stored,
    // so the option list and the vergence table must stay in the same order.
    lens.nearVergence =
        LensSpec::nearVergences[readChoice(args, "object", choiceWords(LensSpec::objectDistanceOptions), 0)];
    return lens;
}

Record lensRecord(const LensSpec& lens, const LensGeometry& g)
{
    return {
        {"power", lens.power, "+0.00;-0.00", "D"},
        {"frontCurve", lens.frontCurve, "+0.00;-0.00", "D"},
        {"asphericity", lens.asphericity, "0.0"},
        {"material", std::string(lens.material.name)},
        {"refractiveIndex", lens.material.refractiveIndex, "0.000"},
        {"abbeValue", lens.material.abbeValue, "0"},
        {"density", lens.material.density, "0.00", "g/cm3"},
        {"vertexDistance", lens.vertexDistance, "0.0", "mm"},
        {"nearVergence", lens.nearVergence, "0.00", "D"},
        {"diameter", g.diameter, "0.0", "mm"},
        {"frontRadius", g.frontRadius, "0.00", "mm"},
        {"backPower", g.backPower, "+0.00;-0.00", "D"},
        {"backRadius", g.backRadius, "0.00", "mm"},
        {"centerThickness", g.centerThickness, "0.0", "mm"},
        {"edgeThickness", g.edgeThickness, "0.0", "mm"},
        {"plateHeight", g.plateHeight, "0.0", "mm"},
        {"weight", g.weight, "0.0", "g"},
        {"nearEffectivityError", g.nearEffectivityError, "+0.00;-0.00", "D"},
        {"centerOfRotationDistance", centerOfRotationDistance(lens), "0.0", "mm"},
        // The minimum centre thickness chosen, as --min-center takes it.
        {"minimumCenter", std::string(minimumCenterChoice(lens).word)},
    };
}

// Angles in degrees, as the window shows them.
Record rayRecord(double height, const RayAnalysis& r)
{
    // Every error value that depends on the traced ray carries this flag. Height, rotation and
    // thickness at the height are written whether or not the ray was valid.
    const bool lost = !r.valid;
    return {
        {"height", height, "0.0", "mm"},
        {"rotation", radToDeg(r.rotation), "0.0", "deg"},
        {"heightThickness", r.heightThickness, "0.0", "mm"},
        {"objectVergence", r.objectVergence, "0.00", "D", lost},
        {"tangentialError", r.tangentialError, "+0.00;-0.00", "D", lost},
        {"sagittalError", r.sagittalError, "+0.00;-0.00", "D", lost},
        {"astigmatismError", r.astigmatismError, "0.00", "D", lost},
        {"meanError", r.meanError, "+0.00;-0.00", "D", lost},
        {"rmsError", r.rmsError, "0.00", "D", lost},
        {"distortion", r.distortion, "0.0", "%", lost},
        {"chromatism", r.chromatism, "0.00", "prism D", lost},
        {"deviation", radToDeg(r.deviation), "0.0", "deg", lost},
        {"valid", r.valid},
    };
}

Report runLens(const Arguments& args, Notes&)
{
    const LensSpec lens = readSpec(args);
    const std::vector<double> heights = readHeights(args);
    const LensGeometry geometry = calcLensGeometry(lens);
    Section rays{"rays", {}};
    // The rim is half the diameter from the calculated geometry, not from the requested
    // specification.
    const double rim = geometry.diameter / 2.0;
    for (const double asked : heights) {
        // Heights beyond the rim of the lens in use analyse the rim, as the
        // window's vernier does.
        const double height = std::clamp(asked, -rim, rim);
        // The record shows the clamped height, not the one asked for. With a 60 mm diameter,
        // asking for 35 or -40 gives 30 or -30.
        rays.records.push_back(rayRecord(height, traceChiefRay(lens, geometry, height)));
    }
    // The lens section holds a single record, while the rays section has one record per height in
    // the order the heights were read.
    return {Section{"lens", {lensRecord(lens, geometry)}, true}, rays};
}

}  // namespace

Command lensCommand()
{
    // The help texts of the numeric options are built from the same LensSpec fields and patterns
    // that readSpec uses, so the stated ranges follow the fields.
    return {
        "lens",
        "single-vision lens form and off-axis errors by ray height",
        {
            {"power", "D", fieldHelp("back vertex power", LensSpec::powerField, kPowerPattern)},
            {"diameter", "MM", fieldHelp("lens diameter", LensSpec::diameterField, kDiameterPattern)},
            {"front", "D", fieldHelp("front curve", LensSpec::frontCurveField, kPowerPattern)},
            {"asphericity", "P",
             fieldHelp("front conic p-value", LensSpec::asphericityField, kAsphericityPattern, ", a sphere")},
            {"material", "NAME|ROW", "catalogue material (CR-39 Plastic)"},
            {"min-center", choiceList(LensSpec::minimumCenterOptions), "minimum centre thickness in mm (auto)"},
            {"vertex", "MM", fieldHelp("vertex distance", LensSpec::vertexDistanceField, kVertexPattern)},
            {"object", choiceList(LensSpec::objectDistanceOptions), "object distance in cm (inf)"},
            {"height", "Y", "ray height on the back surface in mm; repeatable (15)", true},
            {"heights", "FROM:TO:STEP", "a range of ray heights in mm; " + listLimitText() + " heights in all"},
        },
        wholeReport(runLens),
    };
}

}  // namespace kavenda::cli
