#pragma once

#include <string>

namespace kavenda {

// The shortest decimal text that reads back as the same double ("0.1",
// "-16", "1e-07"), for files and messages that must keep a value exactly.
// Whole numbers below 1e15 are written out in full ("100000", not "1e+05").
std::string shortestText(double value);

// Appends shortestText(value) to `out` without a temporary.
void appendShortestText(std::string& out, double value);

}  // namespace kavenda
