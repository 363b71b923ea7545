/*
 * Sums the process's user and system CPU time from getrusage into milliseconds, and prints it for
 * start-up timing. A failed getrusage gives 0.
 */
#include "common/process_cpu_time.h"

#include <cstdio>
#include <sys/resource.h>

namespace kavenda {

double processCpuMilliseconds()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0.0;
    const auto milliseconds = [](const timeval& t) {
        // For example, 2 s and 500000 µs give 2000 + 500 = 2500 ms.
        return 1e3 * static_cast<double>(t.tv_sec) + 1e-3 * static_cast<double>(t.tv_usec);
    };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

void reportFirstPaintTime()
{
    std::fprintf(stderr, "first paint after %.1f ms of CPU\n", processCpuMilliseconds());
}

}  // namespace kavenda
