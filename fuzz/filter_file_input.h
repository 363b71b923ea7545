#pragma once

#include "spectral/filter_files.h"

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

// A pipe whose reader stopped early fails the writer's write, not the process.
inline const bool kBrokenPipesIgnored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;

// The filter readers take a path and read it through InputFile, as the
// program does. The first byte of an input says how the rest reaches them:
// as a regular file, or through a pipe (a path into /proc/self/fd) that a
// second thread fills, as a shell's process substitution does.
template <class Load>
kavenda::LoadReport loadThroughFile(const uint8_t* data, size_t size, Load load, kavenda::FilterList& list)
{
    const bool throughPipe = size > 0 && (data[0] & 1) != 0;
    if (size > 0) {
        ++data;
        --size;
    }
    if (!throughPipe) {
        static const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("kavenda_fuzz_" + std::to_string(getpid()) + ".dat");
        if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
        return load(path, list);
    }
    int ends[2];
    if (pipe(ends) != 0)
        __builtin_trap();
    std::thread writer([&] {
        for (size_t written = 0; written < size;) {
            const ssize_t n = write(ends[1], data + written, size - written);
            if (n <= 0)
                break;
            written += static_cast<size_t>(n);
        }
        close(ends[1]);
    });
    const kavenda::LoadReport report = load("/proc/self/fd/" + std::to_string(ends[0]), list);
    close(ends[0]);
    writer.join();
    return report;
}

// What every load promises whatever the bytes: no more filters than the
// list holds, one loaded outcome per filter appended, and every
// transmittance a fraction from 0 to 1.
inline void checkLoad(const kavenda::LoadReport& report, const kavenda::FilterList& list)
{
    if (list.size() > kavenda::kFilterListCapacity || report.count != static_cast<int>(list.size()))
        __builtin_trap();
    int loaded = 0;
    for (const kavenda::RecordOutcome& record : report.records) {
        loaded += record.fate == kavenda::RecordFate::loaded;
        if ((record.fate == kavenda::RecordFate::loaded) != (record.fault == kavenda::RecordFault::none))
            __builtin_trap();
        if (record.fate != kavenda::RecordFate::loaded && kavenda::faultText(record).empty())
            __builtin_trap();
    }
    if (loaded != report.count)
        __builtin_trap();
    for (const kavenda::LensFilter& filter : list) {
        for (const double t : filter.transmittance)
            if (!std::isfinite(t) || t < 0.0 || t > 1.0)
                __builtin_trap();
    }
}
