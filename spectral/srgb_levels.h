#pragma once

#include <array>

namespace kavenda {

// The 8-bit level of a linear sRGB component 0 ... 1: the sRGB transfer
// curve (IEC 61966-2-1), scaled to 255 and rounded half to even.
int srgbLevel(double linear);

// The same levels looked up instead of computed: the linear value at which
// each level begins, found once by bisection on srgbLevel itself, so that a
// lookup gives exactly what srgbLevel gives for every component 0 ... 1.
// A whole picture encodes through one table in a fraction of the time three
// powers a pixel take.
class SrgbLevels {
public:
    SrgbLevels();
    int level(double linear) const
    {
        int n = bucketLevel_[static_cast<int>(linear * kBuckets)];
        while (n < kTopLevel && levelFrom_[n + 1] <= linear)
            ++n;
        return n;
    }

private:
    static constexpr int kTopLevel = 255;
    // Buckets of equal width in linear value; none spans more than two
    // levels, since the curve rises by at most 12.92 x 255 levels per unit.
    static constexpr int kBuckets = 2048;

    std::array<double, kTopLevel + 1> levelFrom_{};  // [n]: least linear value of level n
    std::array<unsigned char, kBuckets + 1> bucketLevel_{};  // level at each bucket's lower edge
};

}  // namespace kavenda
