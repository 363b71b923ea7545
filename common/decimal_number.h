#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kavenda {

// A decimal number at the start of a text: an optional sign, digits with an
// optional point, and an exponent that counts only with at least one digit
// ("-1.5e-3"). The point is the only decimal mark, whatever the locale.
struct DecimalNumber {
    // Characters the number spans; 0 when the text does not begin with one
    // (no digit before or after the point).
    std::size_t length = 0;
    // Nothing when the number is too large for a double; one too small for
    // the smallest double reads as 0.
    std::optional<double> value;
};

// The value is the number times 10^powerOfTen, rounded once to the nearest
// double: "73.34" with powerOfTen -2 reads exactly as "0.7334" does, which
// multiplying the double 73.34 by 0.01 does not always give.
DecimalNumber leadingDecimal(std::string_view text, int powerOfTen = 0);

// The whole text as one decimal number (times 10^powerOfTen, rounded once):
// nothing when anything else is in it or when it is too large for a double.
// A number too small reads as 0.
std::optional<double> wholeDecimal(std::string_view text, int powerOfTen = 0);

}  // namespace kavenda
