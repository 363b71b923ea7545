#include "bench/window_benchmark.h"
#include "app/main_form.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace kavenda {
namespace {

// From nothing to the main menu on screen: the menu built, its six pictures
// drawn, shown and painted, as at program start. The help dialog made right
// after the first paint is timed by openHelp.
void startToMenu(benchmark::State& state)
{
    for (auto _ : state) {
        auto* menu = new MainForm();
        menu->show();
        QApplication::processEvents();
        state.PauseTiming();
        menu->close();
        delete menu;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
WINDOW_BENCHMARK(startToMenu)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavenda
