/*
 * Implements the tscherning command. It reads the options into TscherningParams and finds the
 * power limits for those parameters. It then builds a report of Wollaston and Ostwalt front curves
 * for the requested powers, or for every quarter dioptre between the limits when none are given. A
 * section describing the design comes before the curves.
 */
#include "cli/command.h"

#include "common/material_catalog.h"
#include "tscherning/front_curves.h"

#include <cmath>

namespace kavenda::cli {
namespace {

// The object distances the window's object slider offers, in the order of
// TscherningParams::objectDistances.
const std::vector<std::string> kObjectChoices = {"inf", "20", "25", "33", "40", "50", "100"};

// How the options show the numbers they take.
constexpr char kIndexPattern[] = "0.00";
constexpr char kVertexPattern[] = "0.00";

TscherningParams readParams(const Arguments& args)
{
    if (args.has("material") && args.has("index"))
        throw UsageError("give --material or --index, not both");
    TscherningParams params;
    params.lensIndex = args.has("index")
                           ? readNumber(args, "index", TscherningParams::lensIndexField, kIndexPattern)
                           : materialCatalog[readMaterial(args)].refractiveIndex;
    // Choice 1 quotes the curves in kToolingIndex. The default, choice 0, uses the lens index
    // chosen above, so lensIndex must be set first.
    params.surfaceIndex =
        readChoice(args, "surface-index", {"lens", "1.53"}, 0) == 1 ? kToolingIndex : params.lensIndex;
    params.vertexDistance = readNumber(args, "vertex", TscherningParams::vertexDistanceField, kVertexPattern);
    // The chosen position indexes objectDistances directly, so kObjectChoices must list the
    // distances in the same order and count.
    params.objectDistance = TscherningParams::objectDistances[readChoice(args, "object", kObjectChoices, 0)];
    params.design = readChoice(args, "design", {"point-focal", "percival"}, 0) == 1
                        ? TscherningDesign::percival
                        : TscherningDesign::pointFocal;
    return params;
}

Report runTscherning(const Arguments& args, Notes&)
{
    const TscherningParams params = readParams(args);
    // Limits come before the powers because the default power list is built from them.
    const PowerLimits limits = findPowerLimits(params);

    std::vector<double> powers;
    // The list length is checked before any value is parsed.
    checkListCount("power", "powers", static_cast<double>(args.values("power").size()));
    for (const std::string& text : args.values("power")) {
        const double power = parseNumber("power", text);
        if (power < -40.0 || power > 15.0)
            throw UsageError("--power must be from -40.00 to +15.00");
        powers.push_back(power);
    }
    if (powers.empty()) {
        // Each limit is rounded to the nearest quarter dioptre: a minimum of -7.10 gives
        // lround(-28.4) = -28, and a maximum of +3.60 gives 14. That yields 43 powers from -7.00
        // to +3.50 in 0.25 D steps.
        const long first = std::lround(4.0 * limits.minimumPower);
        const long last = std::lround(4.0 * limits.maximumPower);
        for (long k = first; k <= last; ++k)
            powers.push_back(k / 4.0);
    }

    Section curves{"frontCurves", {}};
    for (const double power : powers) {
        const FrontCurves c = calcFrontCurves(params, limits, power);
        curves.records.push_back({{"power", power, "+0.00;-0.00", "D"},
                                  {"wollaston", c.wollaston, "+0.00;-0.00", "D"},
                                  {"ostwalt", c.ostwalt, "+0.00;-0.00", "D"}});
    }
    Record design = {
        {"design", std::string(params.design == TscherningDesign::percival ? "Percival" : "Point-Focal")},
        {"lensIndex", params.lensIndex, "0.000"},
        {"surfaceIndex", params.surfaceIndex, "0.000"},
        {"vertexDistance", params.vertexDistance, "0.00", "mm"},
        {"objectDistance", params.objectDistance, "0", "cm"},
        {"maximumPower", limits.maximumPower, "+0.00;-0.00", "D"},
        {"minimumPower", limits.minimumPower, "+0.00;-0.00", "D"},
    };
    // The limits section comes first in the report, then the curves.
    return {Section{"limits", {design}, true}, curves};
}

}  // namespace

// Describes the command for the command-line front end. The defaults shown in parentheses in the
// help match choice 0 of each readChoice call.
Command tscherningCommand()
{
    return {
        "tscherning",
        "best-form front curves on Tscherning's ellipse",
        {
            {"material", "NAME|ROW", "catalogue material (CR-39 Plastic)"},
            {"index", "N",
             "a free refractive index instead, " + rangeText(TscherningParams::lensIndexField, kIndexPattern)},
            {"surface-index", "lens|1.53", "index the front curves are quoted in (lens)"},
            {"vertex", "MM", fieldHelp("vertex distance", TscherningParams::vertexDistanceField, kVertexPattern)},
            {"object", "inf|20|25|33|40|50|100", "object distance in cm (inf)"},
            {"design", "point-focal|percival", "zero astigmatism or zero mean power error (point-focal)"},
            {"power", "D", "lens power; repeatable, " + listLimitText() + " (every 0.25 D between the limits)", true},
        },
        wholeReport(runTscherning),
    };
}

}  // namespace kavenda::cli
