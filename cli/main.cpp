#include "cli/command.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    kavenda::cli::FileOutput out(stdout);
    std::string err;
    const int status = kavenda::cli::runCalc({argv + 1, argv + argc}, out, err);
    return kavenda::cli::endRun(status, out, err, stderr);
}
