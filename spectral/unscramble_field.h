#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavenda {

// The numeric fields of the data file may be stored scrambled, each on its
// own. A field whose first character is a minus sign, a point, a slash or a
// digit (codes 45 to 57) is plain. Otherwise the byte at position p (from 1)
// with code c stands for the code (c XOR p) - kScrambleOffset, so a field is
// scrambled by writing (code + kScrambleOffset) XOR p. With this offset the
// digits, the point and the minus sign of a field shorter than 32 bytes
// scramble into the letters and signs '@' ... '_', never into a digit, a
// separator, a quote or a blank.
inline constexpr int kScrambleOffset = 23;

// The plain text of one stored numeric field; nothing when the field is
// empty or a byte unscrambles to a code outside 0 ... 255 (a read error).
std::optional<std::string> unscrambleField(std::string_view text);

}  // namespace kavenda
