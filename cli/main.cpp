#include "cli/command.h"

#include <iostream>

int main(int argc, char* argv[])
{
    std::string out;
    std::string err;
    const int status = kavenda::cli::runCalc({argv + 1, argv + argc}, out, err);
    std::cout << out;
    std::cerr << err;
    return status;
}
