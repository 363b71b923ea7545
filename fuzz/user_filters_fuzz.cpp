#include "fuzz/filter_file_input.h"
#include "spectral/filter_files.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kavenda::FilterList list;
    const kavenda::LoadReport report = kavenda::loadUserFilters(writeScratchFile(data, size), list);
    if (list.size() > kavenda::kFilterListCapacity || report.count != static_cast<int>(list.size()))
        __builtin_trap();
    for (const kavenda::LensFilter& filter : list)
        if (!std::isfinite(filter.refractiveIndex) || filter.refractiveIndex < 1.0 || filter.refractiveIndex > 2.0)
            __builtin_trap();
    return 0;
}
