/*
 * Computes the cardinal points of one lens, mirror or refracting surface and the image it forms of
 * a 20 mm object. runElement reads the options and passes the resulting OpticalElement to both
 * calcImage and elementPanel, so the cardinal points must be calculated first. It then returns two
 * sections: one record of the element's constants and panel texts, and one record of the imaging
 * values. elementCommand lists the options, building the help of --power and --thickness from the
 * same input fields that runElement reads them with, so the stated limits match what is accepted.
 */
#include "cli/command.h"

#include "common/format_value.h"
#include "common/material_catalog.h"
#include "geometrical/element_texts.h"

#include <cmath>

namespace kavenda::cli {
namespace {

// The object arrow is 20 mm high, as in the window.
constexpr double kObjectHeight = 20.0;

// How the options show the numbers they take.
constexpr char kPowerPattern[] = "+0.00;-0.00";
// Whole numbers only, so a field whose step is a whole millimetre prints its minimum, maximum,
// step and start without decimals.
constexpr char kThicknessPattern[] = "0";

// The help of --thickness, whose steps of whole millimetres carry their unit.
std::string thicknessHelp()
{
    const InputField& field = OpticalElement::thicknessField;
    // Reads, for example, "lens centre thickness, MIN to MAX in STEP mm steps (START)", taking
    // every number and the unit from thicknessField, so the help changes when the field does.
    return "lens centre thickness, " + formatValue(field.minimum, kThicknessPattern) + " to "
           + formatValue(field.maximum, kThicknessPattern) + " in " + formatValue(field.step, kThicknessPattern)
           + " " + field.unit + " steps (" + formatValue(field.start, kThicknessPattern) + ")";
}

Report runElement(const Arguments& args, Notes&)
{
    // readChoice gives the index of the word, 0 to 2, and the +1 maps it onto ElementType: lens
    // becomes 1, mirror 2, surface 3. The default index 0 is a lens.
    const auto type = static_cast<ElementType>(readChoice(args, "type", {"lens", "mirror", "surface"}, 0) + 1);
    // Both numbers are read against the same fields that the help text describes, so values
    // outside those fields' limits are handled by readNumber before any calculation.
    const double power = readNumber(args, "power", OpticalElement::equivalentPowerField, kPowerPattern);
    const double thickness = readNumber(args, "thickness", OpticalElement::thicknessField, kThicknessPattern);
    // Only the catalogue row's refractive index enters the cardinal point calculation; the
    // material's other constants are not used here.
    const double index = materialCatalog[readMaterial(args)].refractiveIndex;
    // The bounds here match the help text of --object: a default of -1.00 m and a range of -2.10
    // to +2.10 m.
    const double objectPosition = readNumber(args, "object", -1.0, -2.1, 2.1, 0.0, "+0.00;-0.00");

    const OpticalElement e = calcCardinalPoints(type, power, thickness, index);
    // The image is traced through the element just calculated, with the object arrow at the chosen
    // position and a height of kObjectHeight.
    const ElementImage image = calcImage(e, objectPosition, kObjectHeight);
    const ElementPanel panel = elementPanel(e);

    // Numeric fields carry a display pattern and a unit: dioptres for powers, metres for radii and
    // cardinal point positions. The panel entries are ready-made texts from elementPanel and carry
    // neither.
    Record element = {
        {"element", panel.caption},
        {"equivalentPower", e.equivalentPower, "+0.00;-0.00", "D"},
        {"thickness", e.thickness, "0.0", "mm"},
        {"refractiveIndex", e.refractiveIndex, "0.000"},
        {"indexBefore", e.indexBefore, "0.000"},
        {"indexAfter", e.indexAfter, "0.000"},
        {"frontSurfacePower", e.frontSurfacePower, "+0.00;-0.00", "D"},
        {"backSurfacePower", e.backSurfacePower, "+0.00;-0.00", "D"},
        {"frontRadius", e.frontRadius, "+0.0000;-0.0000", "m"},
        {"backRadius", e.backRadius, "+0.0000;-0.0000", "m"},
        {"centreOfCurvature", e.centreOfCurvature, "+0.0000;-0.0000", "m"},
        {"firstPrincipalPoint", e.firstPrincipalPoint, "+0.0000;-0.0000", "m"},
        {"secondPrincipalPoint", e.secondPrincipalPoint, "+0.0000;-0.0000", "m"},
        {"firstFocalLength", e.firstFocalLength, "+0.0000;-0.0000", "m"},
        {"secondFocalLength", e.secondFocalLength, "+0.0000;-0.0000", "m"},
        {"firstNodalPoint", e.firstNodalPoint, "+0.0000;-0.0000", "m"},
        {"secondNodalPoint", e.secondNodalPoint, "+0.0000;-0.0000", "m"},
        {"panelPower", panel.power},
        {"panelPrincipal1", panel.principal1},
        {"panelPrincipal2", panel.principal2},
        {"panelRadius", panel.radius},
        {"panelThickness", panel.thickness},
    };
    // The distances and vergences come from calcImage. magnificationText turns the same image into
    // the wording the window shows beside the numbers.
    Record imaged = {
        {"objectPosition", image.objectPosition, "+0.00;-0.00", "m"},
        {"objectHeight", image.objectHeight, "0.0", "mm"},
        {"objectDistance", image.objectDistance, "+0.00 m;-0.00 m", "m"},
        {"objectVergence", image.objectVergence, "+0.00;-0.00", "D"},
        {"imageVergence", image.imageVergence, "+0.00;-0.00", "D"},
        {"imageDistance", image.imageDistance, "+0.00 m;-0.00 m", "m"},
        {"magnification", image.magnification, "+0.000;-0.000"},
        {"imageHeight", image.imageHeight, "+0.0;-0.0", "mm"},
        {"magnificationText", magnificationText(image)},
    };
    return {Section{"element", {element}, true}, Section{"image", {imaged}, true}};
}

}  // namespace

Command elementCommand()
{
    // Each option entry gives the option name, the form of its value, and the help, with the
    // default in brackets. wholeReport adapts runElement, which returns the whole Report at once,
    // into the command's handler.
    return {
        "element",
        "cardinal points and image of one lens, mirror or refracting surface",
        {
            {"type", "lens|mirror|surface", "the element (lens)"},
            {"power", "D", fieldHelp("equivalent power", OpticalElement::equivalentPowerField, kPowerPattern)},
            {"thickness", "MM", thicknessHelp()},
            {"material", "NAME|ROW", "catalogue material (CR-39 Plastic)"},
            {"object", "M", "object position in metres from the element, -2.10 to +2.10 (-1.00)"},
        },
        wholeReport(runElement),
    };
}

}  // namespace kavenda::cli
