/*
 * Feeds arbitrary bytes to loadFilterData, as a file or through a pipe, and then checks the
 * invariants every load must keep.
 */
#include "fuzz/filter_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kavenda::FilterList list;
    const kavenda::LoadReport report = loadThroughFile(
        data, size, [](const std::filesystem::path& path, kavenda::FilterList& l) { return kavenda::loadFilterData(path, l); },
        list);
    checkLoad(report, list);
    return 0;
}
