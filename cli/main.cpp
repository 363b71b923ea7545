#include "cli/command.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    std::string out;
    std::string err;
    const int status = kavenda::cli::runCalc({argv + 1, argv + argc}, out, err);
    return kavenda::cli::writeRun(status, out, err, stdout, stderr);
}
