#pragma once

#include "common/input_file.h"
#include "common/option_arguments.h"
#include "prescription/entry_fields.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavenda {

// A jobs file holds one job per row after a header row that names the
// columns as the job's options are named (rt-sphere, frame, compensation,
// ...; see jobColumns). A column not given, or a cell left blank, takes the
// start value of the window. The file is read up to this size; a longer one
// is a file error.
inline constexpr std::uint64_t kJobsFileLimit = 16 * kMebibyte;

// A jobs file that cannot be read as a whole; the message is what follows
// the file's name: "has the unknown column 'x' (...)".
class JobFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window's fields, lists and options dialog at start with the job's
// values typed in, each field showing what it shows once the value is typed
// into it and left (a sphere of 1.234 is +1.23). A value the window would
// refuse, and a centre thickness given while it is calculated, throw
// UsageError naming the option with its dashes ("--rt-sphere must be ...").
JobInputs readJobInputs(const Arguments& args);

// The columns a header row names, in lower case; throws JobFileError for a
// column no job option has and for one named twice.
std::vector<std::string> readJobColumns(const std::vector<std::string>& header);

// The job of one row under the columns; throws UsageError naming the column
// without dashes for a value the job cannot take or a row whose cell count
// differs from the header's.
JobInputs readJobRecord(const std::vector<std::string>& cells, const std::vector<std::string>& columns);

// The first job of a jobs file, and how many jobs the file holds.
struct FirstJob {
    JobInputs inputs;
    int jobCount = 0;
};

// Reads a jobs file whole for its first job; every other row is counted but
// not read. Throws JobFileError saying what is wrong, the line and column
// named for a bad value: a file that cannot be read (UTF-16 and NUL bytes
// among the reasons) or is over its limit, an empty file, a bad header, a
// file without a job, a first job that cannot be read.
FirstJob readFirstJob(const std::filesystem::path& path);

}  // namespace kavenda
