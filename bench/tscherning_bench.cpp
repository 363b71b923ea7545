#include "bench/window_benchmark.h"
#include "ui/plot_surface.h"
#include "ui/slider.h"
#include "tscherning/tscherning_form.h"

#include <QRadioButton>
#include <benchmark/benchmark.h>

namespace kavenda {
namespace {

void drag(Slider& slider, int value)
{
    slider.setSliderDown(true);
    slider.setSliderPosition(value);
    slider.setSliderDown(false);
}

// One recalculation and redraw at the window's start state (CR-39,
// point-focal, 13.50 mm, object at infinity), as a slider step runs it.
void tscherningRecalculation(benchmark::State& state)
{
    TscherningForm window;
    Slider& vertex = *window.findChild<Slider*>("sldVertex");
    for (auto _ : state)
        emit vertex.changed(vertex.value());
}
WINDOW_BENCHMARK(tscherningRecalculation)->Unit(benchmark::kMicrosecond);

// One drag step of the vernier redraws the whole chart. Index 2.0, Percival,
// 5 mm: the ellipse spans the full -40 to +15 D, so each redraw asks the
// solver for all 221 quarter dioptres.
void redrawWidestChart(benchmark::State& state)
{
    TscherningForm window;
    window.findChild<QRadioButton*>("optDesign1")->click();
    drag(*window.findChild<Slider*>("sldVertex"), 20);
    drag(*window.findChild<Slider*>("sldIndex"), 200);
    PlotSurface& chart = *window.findChild<PlotSurface*>("picChart");

    double power = 0.0;
    for (auto _ : state) {
        emit chart.mouseMove(Qt::LeftButton, Qt::NoModifier, power, 10.0);
        power = power == 0.0 ? 1.0 : 0.0;
    }
}
WINDOW_BENCHMARK(redrawWidestChart)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavenda
