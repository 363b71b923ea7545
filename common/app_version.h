#pragma once

namespace kavenda {

// The release, as the command-line tools and the package report it; the
// build passes the project's version.
inline constexpr char programVersion[] = KAVENDA_VERSION;

// The version text of the windows: the main menu's title and the help box.
inline constexpr char appVersion[] = "2.0 Beta";

}  // namespace kavenda
