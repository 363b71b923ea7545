#pragma once

#include "spectral/lens_filter.h"

#include <QString>
#include <array>
#include <optional>

namespace kavenda {

class PlotSurface;

// What the spectral transmittance chart shows: a filter's curve from 290 to
// 740 nm, optionally its companion's curve dashed, its relative luminous
// curve and the red vernier at a wavelength; under them, a pinned filter's
// curve in dashed grey with its legend line.
struct PinnedTransmittance {
    std::array<double, kSampleCount> transmittance{};  // at 280, 285, ..., 780 nm
    QString legend;
};
struct TransmittanceChart {
    const LensFilter* filter = nullptr;
    const LensFilter* companion = nullptr;  // none when null
    // Relative luminous transmittance at 380, 385, ..., 780 nm, when shown.
    std::optional<std::array<double, kVisibleSampleCount>> luminous;
    std::optional<int> vernier;  // nm
    std::optional<PinnedTransmittance> pinned;
};

// The user scale of the chart: wavelength in nm across, transmittance as a
// fraction up (the axis is labelled in percent).
inline constexpr double kChartLeft = 250.0;
inline constexpr double kChartTop = 1.15;
inline constexpr double kChartRight = 760.0;
inline constexpr double kChartBottom = -0.2;

// Redraws the whole chart on a plot set to the scale above.
void paintTransmittanceChart(PlotSurface& plot, const TransmittanceChart& chart);

}  // namespace kavenda
