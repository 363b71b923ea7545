#include "fuzz/filter_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kavenda::FilterList list;
    const kavenda::LoadReport report = loadThroughFile(
        data, size, [](const std::filesystem::path& path, kavenda::FilterList& l) { return kavenda::loadUserFilters(path, l); },
        list);
    checkLoad(report, list);
    // A user record is kept only with its constants in their ranges.
    for (const kavenda::LensFilter& filter : list)
        if (!std::isfinite(filter.refractiveIndex) || filter.refractiveIndex < 1.0 || filter.refractiveIndex > 2.0)
            __builtin_trap();
    return 0;
}
