#pragma once

#include "cli/arguments.h"
#include "cli/report.h"

#include <cstdio>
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
    // Computes the report; notes for the user (records dropped from a file,
    // say) go to the second argument, which ends on the error stream.
    std::function<Report(const Arguments&, std::string& notes)> run;
};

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

// Runs the program on its arguments (without the program name), writing to
// the given texts; returns the exit status.
int runCalc(const std::vector<std::string>& words, std::string& out, std::string& err);

// Writes a run's output and its notes to the given files. A write that fails
// (a full disk) fails the run with a message: returns the exit status.
int writeRun(int status, const std::string& out, const std::string& err, std::FILE* outFile, std::FILE* errFile);

}  // namespace kavenda::cli
