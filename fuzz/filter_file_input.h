#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

// The filter readers take a path, as the program hands them a file: each
// input is written to one scratch file of this process first.
inline std::filesystem::path writeScratchFile(const uint8_t* data, size_t size)
{
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kavenda_fuzz_" + std::to_string(getpid()) + ".dat");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}
