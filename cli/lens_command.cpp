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
constexpr char kVertexPattern[] = "0.00";

std::vector<double> readHeights(const Arguments& args)
{
    std::vector<double> heights;
    for (const std::string& text : args.values("height"))
        heights.push_back(parseNumber("height", text));
    if (args.has("heights")) {
        const std::string range = args.value("heights", "");
        const auto first = range.find(':');
        const auto second = range.find(':', first == std::string::npos ? first : first + 1);
        if (first == std::string::npos || second == std::string::npos)
            throw UsageError("--heights must read FROM:TO:STEP, for example 0:30:2.5");
        const double from = parseNumber("heights", range.substr(0, first));
        const double to = parseNumber("heights", range.substr(first + 1, second - first - 1));
        const double step = parseNumber("heights", range.substr(second + 1));
        if (!(step > 0.0) || to < from || (to - from) / step > 10000.0)
            throw UsageError("--heights needs FROM <= TO and a STEP above 0 (at most 10000 heights)");
        for (long i = 0; from + i * step <= to + 1e-9; ++i)
            heights.push_back(from + i * step);
    }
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
    lens.minimumCenter = static_cast<MinimumCenter>(
        readChoice(args, "min-center", {"auto", "1.0", "1.5", "2.0"}, 0));
    lens.vertexDistance = readNumber(args, "vertex", LensSpec::vertexDistanceField, kVertexPattern);
    lens.nearVergence = LensSpec::nearVergences[readChoice(args, "object", {"inf", "40", "33", "25"}, 0)];
    return lens;
}

Record lensRecord(const LensSpec& lens, const LensGeometry& g)
{
    return {
        {"power", lens.power, "+0.00;-0.00"},
        {"frontCurve", lens.frontCurve, "+0.00;-0.00"},
        {"asphericity", lens.asphericity, "0.0"},
        {"material", std::string(lens.material.name)},
        {"refractiveIndex", lens.material.refractiveIndex, "0.000"},
        {"abbeValue", lens.material.abbeValue, "0"},
        {"density", lens.material.density, "0.00"},
        {"vertexDistance", lens.vertexDistance, "0.0"},
        {"nearVergence", lens.nearVergence, "0.00"},
        {"diameter", g.diameter, "0.0"},
        {"frontRadius", g.frontRadius, "0.00"},
        {"backPower", g.backPower, "+0.00;-0.00"},
        {"backRadius", g.backRadius, "0.00"},
        {"centerThickness", g.centerThickness, "0.0"},
        {"edgeThickness", g.edgeThickness, "0.0"},
        {"plateHeight", g.plateHeight, "0.0"},
        {"weight", g.weight, "0.0"},
        {"nearEffectivityError", g.nearEffectivityError, "+0.00;-0.00"},
        {"centerOfRotationDistance", centerOfRotationDistance(lens), "0.0"},
    };
}

Record rayRecord(double height, const RayAnalysis& r)
{
    const bool lost = !r.valid;
    return {
        {"height", height, "0.0"},
        {"rotation", r.rotation, "0.0", radToDeg(1.0)},
        {"heightThickness", r.heightThickness, "0.0"},
        {"objectVergence", r.objectVergence, "0.00", 1.0, lost},
        {"tangentialError", r.tangentialError, "+0.00;-0.00", 1.0, lost},
        {"sagittalError", r.sagittalError, "+0.00;-0.00", 1.0, lost},
        {"astigmatismError", r.astigmatismError, "0.00", 1.0, lost},
        {"meanError", r.meanError, "+0.00;-0.00", 1.0, lost},
        {"rmsError", r.rmsError, "0.00", 1.0, lost},
        {"distortion", r.distortion, "0.0", 1.0, lost},
        {"chromatism", r.chromatism, "0.00", 1.0, lost},
        {"deviation", r.deviation, "0.0", radToDeg(1.0), lost},
        {"valid", r.valid},
    };
}

Report runLens(const Arguments& args, std::string&)
{
    const LensSpec lens = readSpec(args);
    const std::vector<double> heights = readHeights(args);
    const LensGeometry geometry = calcLensGeometry(lens);
    Section rays{"rays", {}};
    const double rim = geometry.diameter / 2.0;
    for (const double asked : heights) {
        // Heights beyond the rim of the lens in use analyse the rim, as the
        // window's vernier does.
        const double height = std::clamp(asked, -rim, rim);
        rays.records.push_back(rayRecord(height, traceChiefRay(lens, geometry, height)));
    }
    return {Section{"lens", {lensRecord(lens, geometry)}, true}, rays};
}

}  // namespace

Command lensCommand()
{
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
            {"min-center", "auto|1.0|1.5|2.0", "minimum centre thickness in mm (auto)"},
            {"vertex", "MM", fieldHelp("vertex distance", LensSpec::vertexDistanceField, kVertexPattern)},
            {"object", "inf|40|33|25", "object distance in cm (inf)"},
            {"height", "Y", "ray height on the back surface in mm; repeatable (15)", true},
            {"heights", "FROM:TO:STEP", "a range of ray heights in mm"},
        },
        runLens,
    };
}

}  // namespace kavenda::cli
