#include "bench/window_benchmark.h"
#include "geometrical/geometrical_form.h"

#include <QAbstractButton>
#include <QSlider>
#include <benchmark/benchmark.h>

namespace kavenda {
namespace {

// One recalculation with its full redraw, for an element and an object
// position: the thin lens of the defaults, a thick lens, a mirror whose
// object sits on the focal point (the image 1000 m off the plot) and a
// surface.
void recalculate(benchmark::State& state, int option, int powerSlider, int thicknessSlider)
{
    GeometricalForm window;
    window.findChild<QAbstractButton*>(QString("optElements%1").arg(option))->click();
    window.findChild<QSlider*>("sldPower")->setValue(powerSlider);
    window.findChild<QSlider*>("sldThickness")->setValue(thicknessSlider);
    window.calcElements();
    for (auto _ : state)
        window.calcElements();
}

void geometricalThinLens(benchmark::State& state)
{
    recalculate(state, 0, 12, 0);
}

void geometricalThickLens(benchmark::State& state)
{
    recalculate(state, 0, 20, 30);
}

void geometricalConcaveMirror(benchmark::State& state)
{
    recalculate(state, 1, 4, 0);
}

void geometricalSurface(benchmark::State& state)
{
    recalculate(state, 2, 12, 0);
}

WINDOW_BENCHMARK(geometricalThinLens)->Unit(benchmark::kMicrosecond);
WINDOW_BENCHMARK(geometricalThickLens)->Unit(benchmark::kMicrosecond);
WINDOW_BENCHMARK(geometricalConcaveMirror)->Unit(benchmark::kMicrosecond);
WINDOW_BENCHMARK(geometricalSurface)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavenda
