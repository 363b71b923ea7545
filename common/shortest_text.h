#pragma once

#include <string>

namespace kavenda {

// The shortest decimal text that reads back as the same double ("0.1",
// "-16", "1e-07"), for files and messages that must keep a value exactly.
std::string shortestText(double value);

}  // namespace kavenda
