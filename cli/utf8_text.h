#pragma once

#include <string>
#include <string_view>

namespace kavenda::cli {

// Whether a text is well-formed UTF-8: no overlong forms, no surrogates and
// no code point beyond U+10FFFF.
bool isUtf8(std::string_view text);

// The text as well-formed UTF-8: each ill-formed part (each maximal subpart,
// as the Unicode standard recommends) becomes one U+FFFD.
std::string validUtf8(std::string_view text);

// The text made harmless for a terminal: C0 controls, DEL and the C1
// controls become escapes (\x1b, \u009b), and so does every byte that is not
// part of well-formed UTF-8, so that no escape sequence reaches the
// terminal. Line feeds stay when the text is made of lines.
std::string terminalText(std::string_view text, bool keepLineFeeds = false);

}  // namespace kavenda::cli
