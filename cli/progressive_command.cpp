/*
 * Defines the progressive command: it reads a surface design, addition, corridor, hardness,
 * material, pupil and lens points from the options, then reports the design with the widths of its
 * distance and near zones and, for each point in the order given, its powers, astigmatism, prism
 * and aberrations. A point off the lens gets a note on the error stream and still its own record,
 * whose optic values are flagged. With no --point the lens centre is analysed.
 */
#include "cli/command.h"

#include "common/angles.h"
#include "common/format_value.h"
#include "common/material_catalog.h"
#include "progressive/cyl_width.h"
#include "progressive/point_optics.h"

namespace kavenda::cli {
namespace {

// Widths of the zone with under 1 D of astigmatism, read at the reference points.
constexpr double kWidthThreshold = 1.0;

// How the options show the numbers they take; the help writes additions
// without their sign.
constexpr char kAddPattern[] = "+0.00";
constexpr char kAddHelpPattern[] = "0.00";
constexpr char kCorridorPattern[] = "0.0";
constexpr char kHardnessPattern[] = "0";

// A point to analyse, in mm from the lens centre with y up; the typed text is kept so a note can
// quote it as given.
struct LensPoint {
    double x;
    double y;
    std::string text;  // as typed
};

std::vector<LensPoint> readPoints(const Arguments& args)
{
    std::vector<LensPoint> points;
    // The number of --point values is checked against the list limit before any of them is parsed.
    checkListCount("point", "points", static_cast<double>(args.values("point").size()));
    for (const std::string& text : args.values("point")) {
        // Splits at the first comma: "3,-12" gives x 3 and y -12; any later comma stays in the y
        // text for parseNumber to judge.
        const auto comma = text.find(',');
        if (comma == std::string::npos)
            throw UsageError("--point must read X,Y in mm, for example 0,-10");
        points.push_back({parseNumber("point", text.substr(0, comma)),
                          parseNumber("point", text.substr(comma + 1)), text});
    }
    // With no --point given, the centre 0,0 is analysed, as the help's (0,0) says.
    if (points.empty())
        points.push_back({0.0, 0.0, "0,0"});
    return points;
}

// A point off the lens has no surface to analyse, and one whose analysis
// failed has no values: they read 0, which tables show as NA.
Record pointRecord(const LensPoint& point, const PointOptics& o)
{
    // The flag rides on every optic field but not on x and y, which always show the point as
    // given.
    const bool off = !o.analysed;
    return {
        {"x", point.x, "0.0", "mm"},
        {"y", point.y, "0.0", "mm"},
        {"meanAdd", o.meanAdd, "+0.00;-0.00", "D", off},
        {"cylinder", o.cylinder, "0.00", "D", off},
        {"axis", radToDeg(o.axis), "000", "deg", off},
        {"skew", o.skew, "0.00", "D", off},
        {"coma", o.coma, "0.000", "um", off},
        {"trefoil", o.trefoil, "0.000", "um", off},
        {"highOrder", o.highOrder, "0.000", "um", off},
        {"prismX", o.prismX, "+0.00;-0.00", "prism D", off},
        {"prismY", o.prismY, "+0.00;-0.00", "prism D", off},
        {"prism", o.prism, "0.00", "prism D", off},
    };
}

std::string offLensNote(const std::string& typed)
{
    return "kavenda-calc progressive: --point " + typed + " lies off the lens, more than "
           + formatValue(kLensRadius, "0") + " mm from its centre; its values read 0 (NA in tables)\n";
}

Report runProgressive(const Arguments& args, Notes& notes)
{
    ProgressiveDesign design;
    // Choice 1 picks Elephant Trunk; 0, the default, gives Volk-Spratt.
    design.surfaceType = readChoice(args, "design", {"volk-spratt", "elephant-trunk"}, 0) == 1
                             ? SurfaceType::elephantTrunk
                             : SurfaceType::volkSpratt;
    design.addPower = readNumber(args, "add", ProgressiveDesign::addPowerField, kAddPattern);
    design.corridorLength = readNumber(args, "corridor", ProgressiveDesign::corridorLengthField, kCorridorPattern);
    design.hardness =
        static_cast<std::int16_t>(readNumber(args, "hardness", ProgressiveDesign::hardnessField, kHardnessPattern));
    // Only the material's refractive index enters the design.
    design.refractiveIndex = materialCatalog[readMaterial(args)].refractiveIndex;
    // The chosen diameter is halved to the radius that calcPointOptics takes; the report doubles
    // it back.
    const double pupilRadius =
        kPupilDiameters[readChoice(args, "pupil", choiceWords(kPupilOptions), kStartPupil)] / 2.0;
    const std::vector<LensPoint> points = readPoints(args);

    // The near reference row lies corridorLength below the distance reference height: a distance
    // row at 4 mm with a 14 mm corridor puts the near row at -10 mm.
    const double nearRow = design.drpHeight - design.corridorLength;
    Record lens = {
        {"design", std::string(design.surfaceType == SurfaceType::elephantTrunk ? "Elephant Trunk"
                                                                                : "Volk-Spratt")},
        {"addPower", design.addPower, "+0.00;-0.00", "D"},
        {"corridorLength", design.corridorLength, "0.0", "mm"},
        {"hardness", double(design.hardness), "0"},
        {"refractiveIndex", design.refractiveIndex, "0.000"},
        {"pupilDiameter", 2.0 * pupilRadius, "0", "mm"},
        {"drpWidth", calcCylWidth(design, design.drpHeight, kWidthThreshold), "0.0", "mm"},
        {"nrpWidth", calcCylWidth(design, nearRow, kWidthThreshold), "0.0", "mm"},
    };
    Section analysed{"points", {}};
    for (const LensPoint& point : points) {
        // The point is analysed and recorded even when off the lens, so the section keeps one
        // record per point; the note only tells the user.
        if (!insideLens(point.x, point.y))
            notes.write(offLensNote(point.text));
        analysed.records.push_back(pointRecord(point, calcPointOptics(design, pupilRadius, point.x, point.y)));
    }
    return {Section{"surface", {lens}, true}, analysed};
}

}  // namespace

Command progressiveCommand()
{
    // The help for add, corridor and hardness draws on the same design fields and patterns that
    // runProgressive reads them with.
    return {
        "progressive",
        "progressive addition surface: powers, astigmatism, prism and aberrations at lens points",
        {
            {"design", "volk-spratt|elephant-trunk", "the model surface (volk-spratt)"},
            {"add", "D", fieldHelp("addition", ProgressiveDesign::addPowerField, kAddHelpPattern)},
            {"corridor", "MM", fieldHelp("corridor length", ProgressiveDesign::corridorLengthField, kCorridorPattern)},
            {"hardness", "H", fieldHelp("design hardness", ProgressiveDesign::hardnessField, kHardnessPattern)},
            {"material", "NAME|ROW", "catalogue material (CR-39 Plastic)"},
            {"pupil", choiceList(kPupilOptions), "Zernike pupil diameter in mm (6)"},
            {"point", "X,Y", "lens point in mm from the centre, y up, on the lens of radius " + formatValue(kLensRadius, "0")
                            + " mm; repeatable, " + listLimitText() + " (0,0)", true},
        },
        wholeReport(runProgressive),
    };
}

}  // namespace kavenda::cli
