#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kavenda::cli {

// A data file installed with the program, found from the executable's own
// place, never the working directory: beside it (the build tree), else in
// the program directory of an installation (../lib/kavenda from bin/).
std::optional<std::filesystem::path> findProgramFile(const std::string& name);

// "-" names standard input for the options that read a file.
inline constexpr char kStandardInputName[] = "-";

// The path to open for a file the user named, and the name to show for it.
std::filesystem::path inputPath(const std::string& named);
std::string inputName(const std::string& named);

}  // namespace kavenda::cli
