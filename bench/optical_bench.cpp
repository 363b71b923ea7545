#include "bench/window_benchmark.h"
#include "ui/slider.h"
#include "singlevision/chief_ray.h"
#include "singlevision/optical_form.h"
#include "common/vector_registers.h"

#include <benchmark/benchmark.h>

namespace kavenda {
namespace {

// One recalculation and redraw of the single-vision window: the start-up
// lens, and the steepest lens the sliders allow (+8.00 D on a +16.00 D front,
// 76 mm asked) whose every half millimetre is traced.
void opticalRecalculation(benchmark::State& state)
{
    OpticalForm window;
    if (state.range(0) == 1) {
        window.findChild<Slider*>("sldDiameter")->setValue(76);
        window.findChild<Slider*>("sldFront")->setValue(64);
        window.findChild<Slider*>("sldPower")->setValue(32);
    }
    for (auto _ : state)
        window.calcLens();
}
WINDOW_BENCHMARK(opticalRecalculation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void chiefRayTrace(benchmark::State& state)
{
    const LensSpec lens;
    const LensGeometry geometry = calcLensGeometry(lens);
    double y = 0.0;
    clearUpperVectorRegisters();
    for (auto _ : state) {
        benchmark::DoNotOptimize(traceChiefRay(lens, geometry, 15.0 + y));
        y = y > 10.0 ? 0.0 : y + 0.5;
    }
}
BENCHMARK(chiefRayTrace);

}  // namespace
}  // namespace kavenda
