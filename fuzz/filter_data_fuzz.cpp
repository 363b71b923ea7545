#include "fuzz/filter_file_input.h"
#include "spectral/filter_files.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kavenda::FilterList list;
    const kavenda::LoadReport report = kavenda::loadFilterData(writeScratchFile(data, size), list);
    // Whatever the file, the list holds at most its capacity and no number
    // that is not finite.
    if (list.size() > kavenda::kFilterListCapacity || report.count != static_cast<int>(list.size()))
        __builtin_trap();
    for (const kavenda::LensFilter& filter : list)
        for (const double t : filter.transmittance)
            if (!std::isfinite(t) || t < 0.0 || t > 1.0)
                __builtin_trap();
    return 0;
}
