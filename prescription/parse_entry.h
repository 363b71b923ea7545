#pragma once

#include <string_view>

namespace kavenda {

// The number at the start of an entry field's text. Blanks, tabs and line
// feeds are ignored wherever they stand; then the longest leading run that
// forms a number is read: an optional sign, digits, an optional point with
// digits, an optional exponent (E or D, an optional sign, digits). The prefixes
// &H and &O read a hexadecimal or an octal whole number. The decimal mark is
// always the point, whatever the locale. A text without a leading number gives
// 0, so "Sph" and "" read as 0, "12abc" as 12 and "1,5" as 1. A number too
// large for a double reads as the largest finite double of its sign, so the
// result is always finite.
double parseEntry(std::string_view text);

}  // namespace kavenda
