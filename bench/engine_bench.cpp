#include "geometrical/optical_element.h"
#include "prescription/tilt_compensation.h"
#include "progressive/point_optics.h"
#include "progressive/progressive_surface.h"
#include "spectral/illuminant.h"
#include "spectral/lens_filter.h"
#include "spectral/transmittance_ratings.h"
#include "tscherning/front_curves.h"

#include <benchmark/benchmark.h>

namespace kavenda {
namespace {

// The engines' inner calls, each at a typical input of its window.

void pointOptics(benchmark::State& state)
{
    const ProgressiveDesign design;
    double y = -12.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calcPointOptics(design, kDefaultPupilRadius, 6.0, y));
        y = y > 12.0 ? -12.0 : y + 0.5;
    }
}
BENCHMARK(pointOptics);

void surfaceHeight(benchmark::State& state)
{
    const ProgressiveDesign design;
    double y = -12.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calcSurfaceHeight(design, 6.0, y));
        y = y > 12.0 ? -12.0 : y + 0.5;
    }
}
BENCHMARK(surfaceHeight);

void spectralRatings(benchmark::State& state)
{
    const LensFilter filter = temporaryLens();
    for (auto _ : state)
        benchmark::DoNotOptimize(calcSpectral(filter, illuminantTable[0], UvStandard::isoSolar));
}
BENCHMARK(spectralRatings)->Unit(benchmark::kMicrosecond);

void tiltCompensation(benchmark::State& state)
{
    const SphCyl rx{-2.0, -1.0, 30.0};
    for (auto _ : state)
        benchmark::DoNotOptimize(compensateTilt(rx, 0.17, 0.21, 1.499));
}
BENCHMARK(tiltCompensation);

void frontCurves(benchmark::State& state)
{
    const TscherningParams params;
    const PowerLimits limits = findPowerLimits(params);
    double power = limits.minimumPower;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calcFrontCurves(params, limits, power));
        power = power >= limits.maximumPower ? limits.minimumPower : power + 0.25;
    }
}
BENCHMARK(frontCurves);

void cardinalPoints(benchmark::State& state)
{
    int steps = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calcCardinalPoints(ElementType::lens, 3.0, 5.0 * steps, 1.499));
        steps = (steps + 1) % 31;
    }
}
BENCHMARK(cardinalPoints);

}  // namespace
}  // namespace kavenda
