#pragma once

#include "spectral/filter_results.h"
#include "spectral/illuminant.h"

#include <QString>
#include <optional>
#include <string>

namespace kavenda {

class PlotSurface;

// The user scale of the chart: chromaticity x across, y up.
inline constexpr double kDiagramLeft = -0.1;
inline constexpr double kDiagramTop = 0.95;
inline constexpr double kDiagramRight = 1.0;
inline constexpr double kDiagramBottom = -0.1;

// Redraws the whole chart on a plot set to the scale above: the gamut
// picture, the grid, the spectral locus and the Planckian locus, the markers
// of the offered illuminants, and the filter's colour under the illuminant
// of its calculation with its dominant-wavelength line; under the filter's
// colour, a pinned filter's colour as a dashed grey cross with its legend line.
struct PinnedChromaticity {
    double x = 0.0;
    double y = 0.0;
    QString legend;
};
void paintChromaticityChart(PlotSurface& plot, const std::string& filterName, const FilterResults& results,
                            const Illuminant& illuminant,
                            const std::optional<PinnedChromaticity>& pinned = std::nullopt);

}  // namespace kavenda
