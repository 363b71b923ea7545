/*
 * Turns one stored numeric field back into plain text: a field starting with a code from 45 to 57
 * is returned unchanged, any other is unscrambled byte by byte.
 */
#include "spectral/unscramble_field.h"

namespace kavenda {
namespace {

constexpr unsigned char kFirstPlainCode = 45;  // '-'
constexpr unsigned char kLastPlainCode = 57;   // '9'

}  // namespace

std::optional<std::string> unscrambleField(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const auto first = static_cast<unsigned char>(text.front());
    // Only the first byte decides, so a plain field's later bytes are not checked here.
    if (first >= kFirstPlainCode && first <= kLastPlainCode)
        return std::string(text);

    std::string plain(text.size(), '\0');
    for (std::size_t p = 1; p <= text.size(); ++p) {
        // The position p counts from 1. For example, byte 70 at p = 1 gives 70 XOR 1 = 71, and 71
        // - 23 = 48, which is '0'.
        const auto code = static_cast<long long>(static_cast<unsigned char>(text[p - 1]) ^ p)
                          - kScrambleOffset;
        // One bad byte refuses the whole field; no partial text is returned.
        if (code < 0 || code > 255)
            return std::nullopt;
        plain[p - 1] = static_cast<char>(code);
    }
    return plain;
}

}  // namespace kavenda
