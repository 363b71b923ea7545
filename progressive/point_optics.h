#pragma once

#include "progressive/progressive_design.h"
#include "progressive/progressive_surface.h"
#include "common/option_choice.h"

#include <array>
#include <optional>

namespace kavenda {

// Optics of a progressive surface at one lens point. A point outside the
// lens, or one whose analysis failed, is not analysed: its numbers are 0
// and stand for nothing.
struct PointOptics {
    bool analysed = false;
    double meanAdd = 0.0;    // D, mean surface power added by the progression
    double cylinder = 0.0;   // D, surface astigmatism (difference of the principal powers)
    double axis = 0.0;       // radians in [0, pi), from +x toward +y
    double skew = 0.0;       // D, skew distortion (asymmetry of the shape operator)
    double coma = 0.0;       // um, Zernike coma over the pupil
    double trefoil = 0.0;    // um, Zernike trefoil over the pupil
    double highOrder = 0.0;  // um, coma and trefoil combined
    double prismX = 0.0;     // prism dioptres, opposite in sign to the slope z_x
    double prismY = 0.0;     // prism dioptres, opposite in sign to the slope z_y
    double prism = 0.0;      // prism dioptres, magnitude
};

// Radius of the model lens (mm).
inline constexpr double kLensRadius = 25.0;

// The pupil diameters (mm) offered for the Zernike aberrations, and the one
// at start.
inline constexpr std::array<double, 4> kPupilDiameters = {4.0, 5.0, 6.0, 8.0};
inline constexpr int kStartPupil = 2;
// The options dialog's choice of pupil, in the order of kPupilDiameters.
inline constexpr OptionGroup<4> kPupilOptions{"Zernike Pupil Size",
                                              {{{"4 mm Diameter", "4", "Zernike pupil 4 mm"},
                                                {"5 mm Diameter", "5", "Zernike pupil 5 mm"},
                                                {"6 mm Diameter", "6", "Zernike pupil 6 mm"},
                                                {"8 mm Diameter", "8", "Zernike pupil 8 mm"}}}};

// Pupil radius (mm) of the start pupil; analyses that need no aberrations
// (powers, widths, profiles) use it too.
inline constexpr double kDefaultPupilRadius = 0.5 * kPupilDiameters[kStartPupil];

// Whether (x, y), mm, lies on the lens disc (its rim included).
constexpr bool insideLens(double x, double y)
{
    return x * x + y * y <= kLensRadius * kLensRadius;
}

// Analyses the surface at (x, y), mm, from central finite differences of
// its height with a step of 0.05 mm over a thirteen-point stencil, which may
// reach 0.1 mm beyond the rim. Powers come from the shape operator
// (Weingarten map) of the graph z(x, y) scaled by 1000 (n - 1); the
// aberrations from the third derivatives, as third-order Zernike terms of
// the wavefront (n - 1) z over a pupil of radius pupilRadius (mm) in
// unit-RMS normalisation. A failed analysis (a negative radicand, an
// overflow, a zero divisor) gives a point not analysed and never throws.
PointOptics calcPointOptics(const ProgressiveDesign& design, double pupilRadius, double x,
                            double y);

// calcPointOptics for many points of one design and pupil, with the design's
// constants worked out once; the same results as calcPointOptics.
class PointAnalyser {
public:
    PointAnalyser(const ProgressiveDesign& design, double pupilRadius);
    PointOptics operator()(double x, double y) const;

private:
    PointOptics analyse(double x, double y) const;

    // Empty when the design fails (a zero divisor): every point gives zeros.
    std::optional<ProgressiveSurface> surface_;
    double n1_;             // n - 1
    double k_;              // dioptres per curvature (1/mm)
    double halfK_;          // mean power per sum of the principal curvatures
    double prismPerSlope_;  // prism dioptres per slope, sign reversed
    double pupilScale_;     // um of a Zernike term per unit of its derivative sum
};

}  // namespace kavenda
