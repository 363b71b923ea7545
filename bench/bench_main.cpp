/*
 * Runs every registered benchmark inside one QApplication using the interface font, then prints
 * the process's peak memory.
 */
#include "ui/ui_font.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

// Windows are timed drawing into their offscreen images, without a display.
int main(int argc, char** argv)
{
    // A platform the caller already set is kept, so a run can still use a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setFont(kavenda::interfaceFont());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss counts kilobytes, so dividing by 1024 gives megabytes.
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
