#pragma once

namespace kavenda {

inline constexpr char appVersion[] = "2.0 Beta";

}  // namespace kavenda
