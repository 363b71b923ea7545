#pragma once

#include "spectral/lens_filter.h"

#include <string>

namespace kavenda {

// A filter of the given transmittance at every wavelength lambda (nm) of the
// 280 ... 780 nm grid, with polycarbonate's material constants.
template <class Transmittance>
LensFilter filterWith(Transmittance transmittance)
{
    LensFilter filter;
    filter.name = "Test Filter";
    filter.refractiveIndex = 1.586;
    filter.abbeValue = 30.0;
    filter.density = 1.2;
    for (int i = 0; i < kSampleCount; ++i)
        filter.transmittance[i] = transmittance(wavelengthAt(i));
    return filter;
}

inline LensFilter neutralFilter(double transmittance)
{
    return filterWith([transmittance](double) { return transmittance; });
}

// Passes everything from `from` to `to` nm (both included) and nothing else.
inline LensFilter bandFilter(double from, double to)
{
    return filterWith([from, to](double lambda) { return lambda >= from && lambda <= to ? 1.0 : 0.0; });
}

// Where the fixture files of the filter readers are.
inline std::string fixture(const std::string& name)
{
    return std::string(KAVENDA_SPECTRAL_FIXTURES) + "/" + name;
}

}  // namespace kavenda
