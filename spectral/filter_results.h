#pragma once

#include "common/option_choice.h"
#include "spectral/wavelength_grid.h"

#include <array>
#include <string>

namespace kavenda {

// How UVA and UVB transmittance are averaged: weighted by the solar UV
// spectrum at the eye (ISO) or as the plain mean of the samples (ANSI).
enum class UvStandard { isoSolar, ansiMean };

// The options dialog's choice of UV standard, in the order of UvStandard.
inline constexpr OptionGroup<2> kUvStandardOptions{
    "UV Standard", {{{"ISO Solar", "iso", "UV by ISO Solar"}, {"ANSI Mean", "ansi", "UV by ANSI Mean"}}}};

inline const OptionChoice& uvStandardChoice(UvStandard standard)
{
    return kUvStandardOptions.choices[static_cast<std::size_t>(standard)];
}

// Everything one calculation pass finds for a filter. Percentages run 0 ... 100.
struct FilterResults {
    double shadeNumber = 0.0;             // Z87 shade number
    std::string category;                 // ISO 8980 category "0" ... "4", or "NA"
    double luminousTransmittance = 0.0;   // %, under the selected illuminant
    double blueLightTransmittance = 0.0;  // %, blue-light hazard weighted
    double uvaTransmittance = 0.0;        // %, by the selected UV standard
    double uvbTransmittance = 0.0;        // %, by the selected UV standard
    double uvCutoff = 0.0;                // nm where the transmittance first passes 2 %
    double substrateReflectance = 0.0;    // fraction lost by the two bare surfaces
    double mercuryIndex = 0.0;            // n at the mercury e line, 3 decimals
    double yellownessIndex = 0.0;         // ASTM E313, always under D65
    double chromaX = 0.0;
    double chromaY = 0.0;
    double chromaZ = 0.0;
    double dominantWavelength = 0.0;      // nm; 0 on the line of purples
    double excitationPurity = 0.0;        // %
    double locusX = 0.0;                  // where the dominant-wavelength line
    double locusY = 0.0;                  //   meets the diagram's boundary
    double whiteX = 0.0;                  // white point of the selected illuminant
    double whiteY = 0.0;
    double qRed = 0.0;                    // traffic signal visual attenuation
    double qYellow = 0.0;                 //   quotients: signal passed over
    double qGreen = 0.0;                  //   daylight passed
    double qBlue = 0.0;
    std::array<double, kVisibleSampleCount> weightedX{};  // the weighted spectra of
    std::array<double, kVisibleSampleCount> weightedY{};  //   the selected illuminant
    std::array<double, kVisibleSampleCount> weightedZ{};
};

}  // namespace kavenda
