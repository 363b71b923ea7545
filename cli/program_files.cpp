/*
 * Finds data files installed with the program from the running executable's location, and turns
 * the file names users give into paths to open and names to show, with "-" standing for standard
 * input.
 */
#include "cli/program_files.h"

#include <system_error>

namespace kavenda::cli {
namespace {

// The executable itself, as the kernel links it; empty where it cannot tell.
std::filesystem::path executablePath()
{
    std::error_code error;
    // Any error reading the link gives an empty path, which findProgramFile treats as not found.
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

}  // namespace

std::optional<std::filesystem::path> findProgramFile(const std::string& name)
{
    const std::filesystem::path executable = executablePath();
    if (executable.empty())
        return std::nullopt;
    const std::filesystem::path folder = executable.parent_path();
    // The executable's own folder is tried first, then the program directory relative to it; the
    // first regular file wins and comes back normalised, so bin/../lib/kavenda/x reads
    // lib/kavenda/x.
    for (const std::filesystem::path& candidate : {folder / name, folder / KAVENDA_PROGRAM_DIR_FROM_BIN / name}) {
        std::error_code error;
        // The error_code form turns a failed check into a plain false, so the next candidate is
        // tried.
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.lexically_normal();
    }
    return std::nullopt;
}

std::filesystem::path inputPath(const std::string& named)
{
    // Standard input opens through /dev/stdin like any named file.
    return named == kStandardInputName ? std::filesystem::path("/dev/stdin") : std::filesystem::path(named);
}

std::string inputName(const std::string& named)
{
    return named == kStandardInputName ? "standard input" : "'" + named + "'";
}

}  // namespace kavenda::cli
