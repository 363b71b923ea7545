#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kavenda {

inline constexpr std::size_t kFrameCount = 5;

// Outline points 0 to 72: point i lies in the direction of about 5i degrees
// from the box centre, counted from the nasal side through the top (18 at the
// top, 36 temporal, 54 at the bottom); point 72 repeats point 0 so that the
// 72 segments between consecutive points close the outline.
inline constexpr std::size_t kOutlinePointCount = 73;

// One lens shape, stored for the right lens in lens-plane coordinates (mm,
// origin at the box centre, x towards the nose, y up). It touches all four
// sides of its 52 x 42 box. The left lens uses the same numbers, since its x
// also points towards the nose.
struct FrameShape {
    std::string_view name;
    double refEyesize;  // box width of the stored outline, mm
    double refDepth;    // box depth of the stored outline, mm
    std::array<double, kOutlinePointCount> outlineX;
    std::array<double, kOutlinePointCount> outlineY;
};

// The frames the user chooses from, in list order; row 0 is the start frame.
extern const std::array<FrameShape, kFrameCount> frameCatalog;

}  // namespace kavenda
