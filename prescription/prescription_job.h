#pragma once

#include "common/input_field.h"
#include "common/option_choice.h"

#include <optional>

namespace kavenda {

// The two eyes of a job. The right eye (OD) is the upper row of every table,
// the left eye (OS) the lower one.
enum class Eye { right, left };

// How the order is found for a tilted lens: by the thin-lens tilt factors
// (classic), or by ray tracing the worn lens (exact).
enum class TiltCompensation { classic, exact };

// Settings of the prescription options dialog, read afresh by every
// calculation. The member initialisers are the dialog's start settings.
struct PrescriptionOptions {
    // The reading level a user sets: whole millimetres, with its range and start value.
    static constexpr InputField readingLevelField{"Reading Level", "mm", 5.0, 20.0, 1.0, 10.0};
    // The dialog's other controls. The command line takes the optical centre
    // and the magnification as yes/no switches, so their choices have no words.
    static constexpr OptionSwitch autoCenterSwitch{"Calculate Center Thickness Automatically",
                                                   "centre thickness automatic", "centre thickness entered"};
    static constexpr OptionSwitch roundEighthsSwitch{"Round Compensated Values to 0.12 D", "rounded to 0.12 D",
                                                     "not rounded"};
    static constexpr OptionGroup<2> ocHeightOptions{
        "Optical Center",
        {{{"At Datum Line", "", "OC at datum line"}, {"At Pupil Height", "", "OC at pupil height"}}}};
    static constexpr OptionGroup<2> magnificationOptions{
        "Magnification",
        {{{"Traditional", "", "traditional magnification"}, {"Dynamic", "", "dynamic magnification"}}}};
    // In the order of TiltCompensation.
    static constexpr OptionGroup<2> compensationOptions{
        "Tilt Compensation",
        {{{"Classic", "classic", "classic tilt compensation"},
          {"Exact (ray traced)", "exact", "exact tilt compensation"}}}};

    bool autoCenter = true;     // centre thickness is calculated, not entered
    bool roundEighths = true;   // compensated sphere, cylinder and reading prism on the 1/8 D grid
    int readingLevel = static_cast<int>(readingLevelField.start);  // mm the reading point lies below the pupil centre
    bool ocAtPupil = false;     // optical centres at pupil height (true) or on the datum line
    bool dynamicMag = false;    // magnification for the centre of rotation (true) or the entrance pupil
    TiltCompensation compensation = TiltCompensation::classic;

    bool operator==(const PrescriptionOptions&) const = default;
};

// One eye of a job. Axes are measured anticlockwise from the horizontal as
// seen facing the wearer, the same way for both eyes; lens-plane x points
// towards the nose of that eye, y up.
struct EyeJob {
    // Inputs, as the last calculation used them.
    double sphere = 0.0;    // refracted sphere, D
    double cylinder = 0.0;  // refracted cylinder, D, either sign
    double axis = 0.0;      // refracted cylinder axis, degrees, 1 to 180
    double add = 0.0;       // near addition, D
    double pd = 0.0;        // monocular distance PD from the middle of the bridge, mm
    double above = 0.0;     // pupil centre above the datum line, mm (negative below)
    double base = 0.0;      // front surface power with the material's own index, D
    double center = 0.0;    // centre thickness, mm

    // Frame fitting and lens blank.
    double frontRadius = 0.0;  // front surface radius, mm
    double ocHeight = 0.0;     // optical centre above the datum line, mm
    double decHor = 0.0;       // decentration in the lens plane towards the nose, mm
    double decVer = 0.0;       // decentration in the lens plane upwards, mm
    double blankRadius = 0.0;  // half the minimum blank size, mm

    // Tilt-compensated order, by the method the options choose, and the
    // classic order beside it (the same when classic is chosen); both
    // rounded as the options say.
    double newSphere = 0.0;        // D
    double newCylinder = 0.0;      // D, 0 or negative
    double newAxis = 0.0;          // whole degrees, 1 to 180
    double classicSphere = 0.0;    // D
    double classicCylinder = 0.0;  // D, 0 or negative
    double classicAxis = 0.0;      // whole degrees, 1 to 180
    double tiltPanto = 0.0;    // effective pantoscopic tilt at the optical centre, radians
    double tiltFace = 0.0;     // effective face-form tilt at the optical centre, radians (positive for wrap)

    // Near vision and magnification.
    double pdNear = 0.0;       // middle of the bridge to the line of sight at the lens when reading, mm
    double nearLevel = 0.0;    // reading point relative to the optical centre, mm, up positive
    double nearPrism = 0.0;    // vertical prism at the reading point, prism dioptres, base up positive
    double magVer = 1.0;       // spectacle magnification in the vertical meridian
    double magHor = 1.0;       // spectacle magnification in the horizontal meridian
    double aniseikonia = 1.0;  // equivalent aniseikonia against the other eye, ratio
    double imbalance = 0.0;    // this eye's reading prism less the other eye's, prism dioptres
};

// A spectacle job: the refraction of both eyes, the frame worn with its
// pantoscopic tilt and facial wrap, the fitting measurements, and everything
// calculated from them. The inputs hold the values the last calculation
// used, which is what a refused entry falls back to.
struct PrescriptionJob {
    double framePanto = 0.0;  // pantoscopic tilt, degrees; positive brings the lower rims towards the face
    double frameWrap = 0.0;   // facial wrap, degrees; positive turns each lens's temporal side towards the face
    double eyesize = 0.0;     // boxed lens width A, mm
    double depth = 0.0;       // boxed lens depth B, mm
    double bridge = 0.0;      // distance between lenses DBL, mm
    double vertRef = 0.0;     // vertex distance of the refraction, mm
    double vertFit = 0.0;     // vertex distance of the fitted spectacles, mm
    int frameIndex = 0;       // row of frameCatalog
    int materialIndex = 0;    // row of materialCatalog
    EyeJob right;
    EyeJob left;
    PrescriptionOptions options;

    // Derived by each calculation.
    double rotationDistance = 0.0;  // lens to the eye's centre of rotation, mm
    double nearDistance = 0.0;      // reading distance from the lens, mm
    double boxHalfWidth = 0.0;      // half the box width seen in the frontal plane, mm
    double halfDepth = 0.0;         // half the box depth seen in the frontal plane, mm
    double boxCenter = 0.0;         // middle of the bridge to each box centre in the frontal plane, mm

    // The lowest reading level the frame allowed when the reading level was
    // last held at its 5 mm minimum with a warning, mm; empty while the
    // frame leaves room for the reading level. It lets that warning be given
    // once for each new situation rather than at every calculation.
    std::optional<double> levelWarnedBelowMinimum;
};

// Refractive index nd of the job's lens material.
double refractiveIndex(const PrescriptionJob& job);

EyeJob& eyeJob(PrescriptionJob& job, Eye eye);
const EyeJob& eyeJob(const PrescriptionJob& job, Eye eye);

}  // namespace kavenda
