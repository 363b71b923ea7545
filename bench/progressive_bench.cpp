#include "bench/window_benchmark.h"
#include "ui/slider.h"
#include "progressive/cyl_width.h"
#include "progressive/dlg_progressive.h"
#include "progressive/point_optics.h"
#include "progressive/progressive_form.h"
#include "progressive/progressive_surface.h"
#include "common/vector_registers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <vector>

namespace kavenda {
namespace {

// A full recalculation with its redraw: the map of the plot option given
// (0 astigmatism, 1 mean power, 2 high order, 3 prism) with vectors where it
// has them, the profile, both width searches and the probe.
void calcProgressive(benchmark::State& state)
{
    ProgressiveForm window;
    dlgProgressive().findChild<QCheckBox*>("chkVector")->setChecked(true);
    dlgProgressive().findChild<QCheckBox*>("chkProbe")->setChecked(true);
    window.findChild<QAbstractButton*>(QString("optPlot%1").arg(state.range(0)))->click();
    auto* hardness = window.findChild<Slider*>("sldHardness");
    for (auto _ : state)
        emit hardness->changed(hardness->value());
}

// The points such a recalculation analyses, each costing thirteen heights.
std::vector<std::pair<double, double>> analysedPoints(const ProgressiveDesign& design)
{
    std::vector<std::pair<double, double>> points;
    for (int j = -50; j <= 50; ++j)
        for (int i = 0; i <= 50 && insideLens(0.5 * i, 0.5 * j); ++i)
            points.emplace_back(0.5 * i, 0.5 * j);
    for (int y = -20; y <= 20; ++y)
        points.emplace_back(0.0, y);
    for (int x = 0; x <= 25; x += 5)
        for (int y = -25; y <= 25; y += 5)
            if (insideLens(x, y))
                points.emplace_back(x, y);
    for (double row : {design.drpHeight, design.drpHeight - design.corridorLength}) {
        const double width = calcCylWidth(design, row, 1.0);
        for (double x = 0.1; x < 0.5 * width + 0.05; x += 0.1)
            points.emplace_back(x, row);
    }
    points.emplace_back(0.0, 0.0);
    return points;
}

// The bare cost of those heights, for comparison with the whole recalculation.
void surfaceHeights(benchmark::State& state)
{
    // The record's defaults are the window's start-up design.
    const ProgressiveDesign design;
    const ProgressiveSurface surface(design);
    const auto points = analysedPoints(design);
    constexpr double h = 0.05;
    constexpr double stencil[13][2] = {{0, 0},      {h, 0},     {-h, 0},    {0, h},   {0, -h},
                                       {h, h},      {-h, h},    {h, -h},    {-h, -h}, {2 * h, 0},
                                       {-2 * h, 0}, {0, 2 * h}, {0, -2 * h}};
    for (auto _ : state) {
        clearUpperVectorRegisters();
        for (const auto& [x, y] : points)
            for (const auto& [dx, dy] : stencil)
                benchmark::DoNotOptimize(surface.height(x + dx, y + dy));
    }
    state.counters["points"] = static_cast<double>(points.size());
}

WINDOW_BENCHMARK(calcProgressive)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK(surfaceHeights)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

}  // namespace
}  // namespace kavenda
