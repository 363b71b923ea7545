#pragma once

#include "spectral/wavelength_grid.h"

namespace kavenda {

// The ranges in which a user's filter record is accepted; a record with a
// value outside them is dropped.
inline constexpr double kMinUserIndex = 1.0;
inline constexpr double kMaxUserIndex = 2.0;
inline constexpr double kMinUserAbbe = 20.0;
inline constexpr double kMaxUserAbbe = 60.0;
inline constexpr double kMinUserDensity = 1.0;  // g/cm3
inline constexpr double kMaxUserDensity = 5.0;  // g/cm3

// A user record: name, nd, Abbe value, density and the 101 transmittances.
inline constexpr int kUserRecordFields = 4 + kSampleCount;

}  // namespace kavenda
