#pragma once

namespace kavenda {

// The program forms pi to fourteen decimals everywhere, so that every angle
// shown in degrees agrees digit for digit between windows.
inline constexpr double kPi = 3.14159265358979;

constexpr double degToRad(double degrees) { return degrees * kPi / 180.0; }
constexpr double radToDeg(double radians) { return radians * 180.0 / kPi; }

}  // namespace kavenda
