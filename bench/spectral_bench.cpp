#include "bench/window_benchmark.h"
#include "ui/program_directory.h"
#include "ui/plot_surface.h"
#include "spectral/spectral_form.h"

#include <QComboBox>
#include <QRadioButton>
#include <benchmark/benchmark.h>

namespace kavenda {
namespace {

// The chart the benchmark's argument brings forward: 0 the transmittance
// chart, 1 the chromaticity diagram. The chart behind is not drawn, as in
// the window on the screen, until it comes forward.
void bringChartForward(SpectralForm& window, const benchmark::State& state)
{
    window.findChild<QRadioButton*>(state.range(0) == 0 ? "optChart0" : "optChart1")->click();
}

// One full recalculation of the spectral window with the chart in front
// redrawn into its offscreen image: a photochromic lens of the shipped
// library, so that the companion curve and the luminous curve are drawn too.
void spectralRecalculation(benchmark::State& state)
{
    setProgramDirectory(KAVENDA_SPECTRAL_DATA_DIR);
    SpectralForm window;
    bringChartForward(window, state);
    int faded = 0;
    while (faded < static_cast<int>(window.filters().size()) && window.filters()[faded].companionOffset != 1)
        ++faded;
    window.findChild<QComboBox*>("cmbMaterial")->setCurrentIndex(faded);
    for (auto _ : state)
        window.recalcSpectral();
}
WINDOW_BENCHMARK(spectralRecalculation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A change of filter, alternating between the first two of the list: the
// charts' changed labels are laid out and their marks stamped afresh, where
// a recalculation in an unchanged state draws them from the kept ones.
void spectralFilterChange(benchmark::State& state)
{
    setProgramDirectory(KAVENDA_SPECTRAL_DATA_DIR);
    SpectralForm window;
    bringChartForward(window, state);
    QComboBox& filters = *window.findChild<QComboBox*>("cmbMaterial");
    int filter = 0;
    for (auto _ : state) {
        filter = 1 - filter;
        filters.setCurrentIndex(filter);
    }
}
WINDOW_BENCHMARK(spectralFilterChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One step of a vernier drag: the transmittance chart alone.
void spectralVernierStep(benchmark::State& state)
{
    setProgramDirectory(KAVENDA_SPECTRAL_DATA_DIR);
    SpectralForm window;
    PlotSurface& chart = *window.findChild<PlotSurface*>("picChart");
    double x = 400.0;
    for (auto _ : state) {
        emit chart.mouseMove(Qt::LeftButton, Qt::NoModifier, x, 0.5);
        x = x == 400.0 ? 600.0 : 400.0;
    }
}
WINDOW_BENCHMARK(spectralVernierStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavenda
