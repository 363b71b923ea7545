#pragma once

#include "cli/arguments.h"
#include "cli/report.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavenda::cli {

// A file the user named could not be read. Exit status 4.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One subcommand: its options and what it computes. The routine names the
// window routine whose "Invalid Calculation" message a failure repeats.
struct Command {
    std::string name;
    std::string summary;
    std::vector<OptionInfo> options;
    // Computes the report; notes for the user (records dropped from a file,
    // say) go to the second argument, which ends on the error stream.
    std::function<Report(const Arguments&, std::string& notes)> run;
    std::string routine = "calcLens";
};

Command elementCommand();
Command filterCommand();
Command lensCommand();
Command materialsCommand();
Command prescriptionCommand();
Command progressiveCommand();
Command tscherningCommand();

// Runs the program on its arguments (without the program name), writing to
// the given streams; returns the exit status.
int runCalc(const std::vector<std::string>& words, std::string& out, std::string& err);

}  // namespace kavenda::cli
