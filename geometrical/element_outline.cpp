#include "geometrical/element_outline.h"

#include <cmath>

namespace kavenda {
namespace {

constexpr double kStripPitch = 0.5;          // mm of height per strip
constexpr double kSagPerDioptre = 0.025;     // m from centre to rim
constexpr double kMetresPerMillimetre = 0.001;

// Front edge of a surface of the given power at s = (y/D)^2, with the rim
// (s = 1/4) 0.025 m per dioptre from the centre: a positive surface reaches
// out to -0.025 F at the centre and back to 0 at the rim, a negative one
// stays at 0 in the centre and its rim reaches out to 0.025 F.
double frontEdge(double power, double s)
{
    const double rimSag = 4.0 * kSagPerDioptre * power * s;
    return power < 0.0 ? rimSag : -kSagPerDioptre * power + rimSag;
}

}  // namespace

std::vector<OutlineStrip> elementOutline(const OpticalElement& element, double aperture)
{
    const double halfThickness = 0.5 * kMetresPerMillimetre * element.thickness;
    const int strips = static_cast<int>(std::floor(aperture));
    std::vector<OutlineStrip> outline;
    outline.reserve(strips + 1);
    for (int i = 0; i <= strips; ++i) {
        const double y = kStripPitch * i;
        const double s = y * y / (aperture * aperture);
        // The back surface is the front one reflected about the centre.
        outline.push_back({y, frontEdge(element.frontSurfacePower, s) - halfThickness,
                           -frontEdge(element.backSurfacePower, s) + halfThickness});
    }
    return outline;
}

}  // namespace kavenda
