#pragma once

#include "cli/output.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kavenda::cli {

// A temporary file in which a section of a report waits while an earlier
// section is still being written. Every write and the final flush are
// checked: a full disk or spool area ends the run with an OutputError that
// names the file and the system's reason, never with rows left out.
class SpoolFile {
public:
    // Takes a stream open for writing and reading back; `path` names it in
    // messages.
    SpoolFile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    void write(std::string_view text);
    // Flushes what was written and copies all of it, from the start, to the
    // output.
    void copyTo(Output& output);

private:
    std::FILE* file_;
    std::string path_;
};

// Opens a spool for each section that has to wait.
using SpoolOpener = std::function<std::unique_ptr<SpoolFile>()>;

// A new spool in the folder TMPDIR names, else /tmp, taken out of the folder
// as soon as it is open so that none outlives the run, however it ends.
// The folder's name is in the messages about it.
std::unique_ptr<SpoolFile> openTemporarySpool();

}  // namespace kavenda::cli
