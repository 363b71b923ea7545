#pragma once

namespace kavenda {

// Every filter is sampled at 101 wavelengths, 280, 285, ..., 780 nm; sample i
// lies at 280 + 5 i nm. The other tables address sub-ranges of the same grid.
inline constexpr int kSampleCount = 101;
inline constexpr double kFirstWavelength = 280.0;   // nm
inline constexpr double kWavelengthStep = 5.0;      // nm

// The visible part used by the colorimetry: 380 to 780 nm, k = 0 ... 80,
// which is sample i = k + 20 of a filter.
inline constexpr int kVisibleSampleCount = 81;
inline constexpr int kFirstVisibleSample = 20;
inline constexpr double kFirstVisibleWavelength = 380.0;  // nm

constexpr double wavelengthAt(int sample)
{
    return kFirstWavelength + kWavelengthStep * sample;
}

// The sample at a wavelength of the 5 nm grid.
constexpr int sampleAt(double wavelength)
{
    return static_cast<int>((wavelength - kFirstWavelength) / kWavelengthStep);
}

}  // namespace kavenda
