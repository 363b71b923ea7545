/*
 * Runs the calculator on every argument after the program name, reporting to stdout and noting to
 * stderr.
 */
#include "cli/command.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    kavenda::cli::FileOutput out(stdout, "the output");
    kavenda::cli::FileOutput err(stderr, "the error stream");
    return kavenda::cli::runCalc({argv + 1, argv + argc}, out, err);
}
