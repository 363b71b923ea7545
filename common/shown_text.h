#pragma once

#include <string>
#include <string_view>

namespace kavenda {

// A text from a file or a path as a message shows it: control characters
// escaped ("\x00", "\x0a"), so that none cuts a line short or breaks one.
std::string shownText(std::string_view text);

// The line of a file message that says where and why, as
// "'/home/ann/plot.bmp': No space left on device", the path shown as
// shownText gives it; the reason alone for an empty path.
std::string fileProblemLine(std::string_view path, std::string_view reason);

}  // namespace kavenda
