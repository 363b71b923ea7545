#include "common/shortest_text.h"

#include <charconv>
#include <cmath>

namespace kavenda {
namespace {

// Whole numbers below this are written out in full: the shortest text of a
// count of 100000 would otherwise be "1e+05".
constexpr double kWholeNumberLimit = 1e15;

}  // namespace

void appendShortestText(std::string& out, double value)
{
    char buffer[32];
    const bool whole = std::fabs(value) < kWholeNumberLimit && value == std::trunc(value);
    const auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string shortestText(double value)
{
    std::string text;
    appendShortestText(text, value);
    return text;
}

}  // namespace kavenda
