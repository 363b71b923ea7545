#pragma once

#include "cli/arguments.h"
#include "cli/notes.h"
#include "cli/output.h"
#include "cli/report.h"
#include "cli/report_writer.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavenda::cli {

// Exit statuses of kavenda-calc, as its help lists them.
inline constexpr int kOutputStatus = 1;       // the output could not be written
inline constexpr int kUsageStatus = 2;        // the command line is wrong
inline constexpr int kCalculationStatus = 3;  // a calculation failed
inline constexpr int kFileStatus = 4;         // a file cannot be read or is over its limit
inline constexpr int kIncompleteStatus = 5;   // a batch with records that gave no result
inline constexpr int kNothingStatus = 6;      // a batch in which no record gave a result

// A file the user named could not be read. Exit status 4.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One subcommand: its options and what it computes.
struct Command {
    std::string name;
    std::string summary;
    std::vector<OptionInfo> options;
    // Computes the report into the sink; notes for the user (records dropped
    // from a file, say) go to the error stream as they come.
    std::function<void(const Arguments&, ReportSink&, Notes& notes)> run;
};

// A command that computes its whole report before any of it is written, so
// that a failure leaves no output.
std::function<void(const Arguments&, ReportSink&, Notes&)> wholeReport(
    std::function<Report(const Arguments&, Notes&)> run);

// What a failed calculation says on the command line: "the calculation
// failed: " and what failed, in the engine's words.
std::string calculationFailure(const std::exception& error);

Command elementCommand();
Command filterCommand();
Command lensCommand();
Command materialsCommand();
Command prescriptionCommand();
Command progressiveCommand();
Command tscherningCommand();

// Runs the program on its arguments (without the program name), writing the
// report to the output as it is computed and the notes and messages to the
// error output as they come; returns the exit status. A failed write of the
// report stops the run at once with status 1; so does a note that cannot be
// written when the run would otherwise end with 0.
int runCalc(const std::vector<std::string>& words, Output& out, Output& err);
int runCalc(const std::vector<std::string>& words, std::string& out, std::string& err);

}  // namespace kavenda::cli
