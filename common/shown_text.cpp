/*
 * Escapes control bytes in text before it goes into a message, and builds the quoted "path:
 * reason" line for file errors.
 */
#include "common/shown_text.h"

#include <cstdio>

namespace kavenda {

std::string shownText(std::string_view text)
{
    constexpr unsigned char kDelete = 0x7F;
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Bytes 0x80 and above pass unchanged, so UTF-8 text stays readable.
        if (code >= 0x20 && code != kDelete) {
            shown += c;
            continue;
        }
        char escaped[8];
        // "\x" and two hex digits make four characters plus the terminating NUL, within the 8-byte
        // buffer.
        std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
        shown += escaped;
    }
    return shown;
}

std::string fileProblemLine(std::string_view path, std::string_view reason)
{
    if (path.empty())
        return std::string(reason);
    return "'" + shownText(path) + "': " + std::string(reason);
}

}  // namespace kavenda
