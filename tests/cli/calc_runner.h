/*
 * Runs the calculator in-process for tests, gathering its exit status and both output streams into
 * one CalcRun.
 */
#pragma once

#include "cli/command.h"

#include <string>
#include <vector>

namespace kavenda::cli {

struct CalcRun {
    int status;
    std::string out;
    std::string err;
};

inline CalcRun calc(const std::vector<std::string>& words)
{
    CalcRun run{0, {}, {}};
    // runCalc fills out and err in place; its returned status replaces the initial 0.
    run.status = runCalc(words, run.out, run.err);
    return run;
}

}  // namespace kavenda::cli
