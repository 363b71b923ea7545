#pragma once

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace kavenda {

// A window benchmark's name, marked with the device pixel ratio when
// QT_SCALE_FACTOR sets one other than 1 ("opticalRecalculation/dpr:3"): the
// ratio is fixed when the program starts, so a run at each scale gives one
// variant, and both sets of figures can stand side by side.
inline std::string windowBenchmarkName(const char* name)
{
    const char* scale = std::getenv("QT_SCALE_FACTOR");
    if (scale == nullptr || *scale == '\0' || std::string(scale) == "1")
        return name;
    return std::string(name) + "/dpr:" + scale;
}

}  // namespace kavenda

// Registers a window's recalculation and redraw under its scale's name.
#define WINDOW_BENCHMARK(function) BENCHMARK(function)->Name(kavenda::windowBenchmarkName(#function))
