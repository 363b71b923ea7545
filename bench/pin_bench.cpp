#include "geometrical/geometrical_form.h"
#include "progressive/progressive_form.h"
#include "singlevision/optical_form.h"
#include "spectral/spectral_form.h"
#include "tscherning/tscherning_form.h"
#include "ui/program_directory.h"
#include "ui/slider.h"

#include <QAction>
#include <QComboBox>
#include <benchmark/benchmark.h>

namespace kavenda {
namespace {

// Each window's recalculation and redraw without a pin (argument 0) and with
// one (argument 1): the start state pinned, then one control changed so that
// the pinned and the live drawing differ. The pinned drawing is stored engine
// output, so the pin costs only its dashed lines and legend.
void pinIf(QWidget& window, const benchmark::State& state)
{
    if (state.range(0) == 0)
        return;
    for (QAction* action : window.actions())
        if (action->text() == "Pin for Comparison")
            action->trigger();
}

void opticalPinnedRedraw(benchmark::State& state)
{
    OpticalForm window;
    pinIf(window, state);
    window.findChild<Slider*>("sldFront")->setValue(8);
    for (auto _ : state)
        window.calcLens();
}
BENCHMARK(opticalPinnedRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void tscherningPinnedRedraw(benchmark::State& state)
{
    TscherningForm window;
    pinIf(window, state);
    Slider& vertex = *window.findChild<Slider*>("sldVertex");
    vertex.setValue(60);
    for (auto _ : state)
        emit vertex.changed(vertex.value());
}
BENCHMARK(tscherningPinnedRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void spectralPinnedRedraw(benchmark::State& state)
{
    setProgramDirectory(KAVENDA_SPECTRAL_DATA_DIR);
    SpectralForm window;
    pinIf(window, state);
    window.findChild<QComboBox*>("cmbMaterial")->setCurrentIndex(5);
    for (auto _ : state)
        window.recalcSpectral();
}
BENCHMARK(spectralPinnedRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void progressivePinnedRedraw(benchmark::State& state)
{
    ProgressiveForm window;
    pinIf(window, state);
    Slider& addition = *window.findChild<Slider*>("sldAddition");
    addition.setValue(12);
    for (auto _ : state)
        emit addition.changed(addition.value());
}
BENCHMARK(progressivePinnedRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void geometricalPinnedRedraw(benchmark::State& state)
{
    GeometricalForm window;
    pinIf(window, state);
    window.findChild<Slider*>("sldPower")->setValue(20);
    for (auto _ : state)
        window.calcElements();
}
BENCHMARK(geometricalPinnedRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavenda
