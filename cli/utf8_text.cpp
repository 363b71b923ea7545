/*
 * Decodes UTF-8 one character at a time by the lead-byte rules of leadByte, and uses that single
 * decoder for three jobs: checking a text, replacing ill-formed parts with U+FFFD, and escaping
 * controls and bad bytes for terminal output. decode never reads past the text. For an ill-formed
 * sequence it reports how many bytes it accepted before failing.
 */
#include "cli/utf8_text.h"

#include <cstdio>

namespace kavenda::cli {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
constexpr unsigned char kDelete = 0x7F;
constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kLastC1 = 0x9F;

// One character of a UTF-8 text: its code point and its length in bytes,
// or, when the bytes are ill-formed, the length of the maximal subpart to
// replace (at least one byte) and `valid` false.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 1;
    // The default value is the result for a byte that cannot start a sequence: one byte, invalid.
    bool valid = false;
};

// The well-formed sequences of the Unicode standard (its table 3-7): the
// length a lead byte announces and the range of its first continuation byte.
struct LeadByte {
    std::size_t length;
    unsigned char low;
    unsigned char high;
};

LeadByte leadByte(unsigned char lead)
{
    if (lead < 0x80)
        return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    // Length 0 marks bytes that never begin a well-formed sequence.
    return {0, 0, 0};
}

Utf8Char decode(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const LeadByte form = leadByte(lead);
    if (form.length == 0)
        return {};
    if (form.length == 1)
        return {lead, 1, true};
    Utf8Char c;
    // 0x7F >> length keeps the lead's payload bits. For E2 82 AC, length 3 masks E2 to 0x2, then
    // each continuation adds six bits: 0x82, then 0x20AC.
    c.code = lead & (0x7F >> form.length);
    for (std::size_t k = 1; k < form.length; ++k) {
        const unsigned char low = k == 1 ? form.low : 0x80;
        const unsigned char high = k == 1 ? form.high : 0xBF;
        // A sequence cut off by the text's end returns the bytes accepted so far. E2 82 at the end
        // gives length 2 and invalid, which validUtf8 turns into one U+FFFD.
        if (pos + k >= text.size())
            return c;
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if (next < low || next > high)
            return c;
        c.code = (c.code << 6) | (next & 0x3F);
        c.length = k + 1;
    }
    c.valid = true;
    return c;
}

bool isControl(char32_t code)
{
    return code < 0x20 || code == kDelete || (code >= kFirstC1 && code <= kLastC1);
}

std::string escaped(const char* format, unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

bool isUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = decode(text, pos);
        if (!c.valid)
            return false;
        pos += c.length;
    }
    return true;
}

std::string validUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = decode(text, pos);
        if (c.valid)
            out.append(text.substr(pos, c.length));
        else
            out += kReplacement;
        pos += c.length;
    }
    return out;
}

std::string terminalText(std::string_view text, bool keepLineFeeds)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = decode(text, pos);
        if (!c.valid) {
            // Unlike validUtf8, this escapes only the first bad byte and restarts decoding at the
            // next byte, so each byte of an ill-formed part shows as its own \x escape.
            out += escaped("\\x%02x", static_cast<unsigned char>(text[pos]));
            ++pos;
            continue;
        }
        if (c.code == '\n' && keepLineFeeds)
            out += '\n';
        else if (isControl(c.code))
            out += escaped(c.code < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c.code));
        else
            out.append(text.substr(pos, c.length));
        pos += c.length;
    }
    return out;
}

}  // namespace kavenda::cli
