#include "geometrical/optical_element.h"
#include "common/format_value.h"
#include "common/vector_registers.h"
#include "prescription/job_calculation.h"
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

// The engines' inner calls, each at a typical input of its window. Each
// starts from clean vector registers, as the windows' calculations do after
// the plot surface's redraw ends: the window benchmarks that ran before
// leave them dirty, which would slow plain floating point several times.

void pointOptics(benchmark::State& state)
{
    const ProgressiveDesign design;
    double y = -12.0;
    clearUpperVectorRegisters();
    for (auto _ : state) {
        benchmark::DoNotOptimize(calcPointOptics(design, kDefaultPupilRadius, 6.0, y));
        y = y > 12.0 ? -12.0 : y + 0.5;
    }
}
BENCHMARK(pointOptics);

// The same point analysis as a map does it, the design's constants worked
// out once for all its points.
void pointAnalyser(benchmark::State& state)
{
    const PointAnalyser analyse(ProgressiveDesign{}, kDefaultPupilRadius);
    double y = -12.0;
    clearUpperVectorRegisters();
    for (auto _ : state) {
        benchmark::DoNotOptimize(analyse(6.0, y));
        y = y > 12.0 ? -12.0 : y + 0.5;
    }
}
BENCHMARK(pointAnalyser);

void surfaceHeight(benchmark::State& state)
{
    const ProgressiveDesign design;
    double y = -12.0;
    clearUpperVectorRegisters();
    for (auto _ : state) {
        benchmark::DoNotOptimize(calcSurfaceHeight(design, 6.0, y));
        y = y > 12.0 ? -12.0 : y + 0.5;
    }
}
BENCHMARK(surfaceHeight);

void spectralRatings(benchmark::State& state)
{
    const LensFilter filter = temporaryLens();
    clearUpperVectorRegisters();
    for (auto _ : state)
        benchmark::DoNotOptimize(calcSpectral(filter, illuminantTable[0], UvStandard::isoSolar));
}
BENCHMARK(spectralRatings)->Unit(benchmark::kMicrosecond);

void tiltCompensation(benchmark::State& state)
{
    const SphCyl rx{-2.0, -1.0, 30.0};
    clearUpperVectorRegisters();
    for (auto _ : state)
        benchmark::DoNotOptimize(compensateTilt(rx, 0.17, 0.21, 1.499));
}
BENCHMARK(tiltCompensation);

// A whole prescription job, both eyes, by the classic (0) and the exact (1)
// tilt compensation: +12.00 -1.50 x 30 / x 150 on base 16, tilted 20
// degrees and wrapped 10, optical centres at pupils 4 mm up, a 44 x 34 box.
void prescriptionJob(benchmark::State& state)
{
    JobInputs inputs;
    for (std::size_t i = 0; i < kEntryFieldCount; ++i)
        inputs.texts[i] = startText(static_cast<EntryField>(i));
    const std::pair<EntryField, double> entries[] = {
        {EntryField::rtSphere, 12.0},   {EntryField::ltSphere, 12.0},   {EntryField::rtCylinder, -1.5},
        {EntryField::ltCylinder, -1.5}, {EntryField::rtAxis, 30.0},     {EntryField::ltAxis, 150.0},
        {EntryField::rtBase, 16.0},     {EntryField::ltBase, 16.0},     {EntryField::rtAbove, 4.0},
        {EntryField::ltAbove, 4.0},     {EntryField::framePanto, 20.0}, {EntryField::frameWrap, 10.0},
        {EntryField::eyesize, 44.0},    {EntryField::depth, 34.0}};
    for (const auto& [field, value] : entries)
        inputs.texts[static_cast<std::size_t>(field)] = formatValue(value, entryRule(field).pattern);
    inputs.options.ocAtPupil = true;
    inputs.options.compensation = state.range(0) == 1 ? TiltCompensation::exact : TiltCompensation::classic;
    PrescriptionJob job = startJob();
    clearUpperVectorRegisters();
    for (auto _ : state) {
        calcLens(job, inputs, nullptr);
        benchmark::DoNotOptimize(job.left.newSphere);
    }
}
BENCHMARK(prescriptionJob)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void frontCurves(benchmark::State& state)
{
    const TscherningParams params;
    const PowerLimits limits = findPowerLimits(params);
    double power = limits.minimumPower;
    clearUpperVectorRegisters();
    for (auto _ : state) {
        benchmark::DoNotOptimize(calcFrontCurves(params, limits, power));
        power = power >= limits.maximumPower ? limits.minimumPower : power + 0.25;
    }
}
BENCHMARK(frontCurves);

void cardinalPoints(benchmark::State& state)
{
    int steps = 0;
    clearUpperVectorRegisters();
    for (auto _ : state) {
        benchmark::DoNotOptimize(calcCardinalPoints(ElementType::lens, 3.0, 5.0 * steps, 1.499));
        steps = (steps + 1) % 31;
    }
}
BENCHMARK(cardinalPoints);

}  // namespace
}  // namespace kavenda
