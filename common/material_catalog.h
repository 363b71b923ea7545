#pragma once

#include <array>
#include <string_view>

namespace kavenda {

// One spectacle-lens material. The index is nd, measured at the helium d line
// (587.56 nm); the Abbe value is the constringence (nd - 1) / (nF - nC).
struct LensMaterial {
    std::string_view name;
    double refractiveIndex;  // nd
    double abbeValue;        // vd
    double density;          // g/cm3
};

inline constexpr int kMaterialCount = 20;

// The fixed material list of every window that offers one, in list order:
// plastics first, then glasses. Rows 2 and 3 are two trade names of one
// material and stay two entries.
extern const std::array<LensMaterial, kMaterialCount> materialCatalog;

}  // namespace kavenda
