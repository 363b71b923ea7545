#include "common/calc_error.h"
#include "spectral/colorimetry.h"
#include "spectral/dominant_wavelength.h"
#include "test_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kavenda {
namespace {

const Illuminant& d65 = illuminantTable[0];
const Illuminant& illuminantA = illuminantTable[1];
const Illuminant& f2 = illuminantTable[3];

// Passes below 460 nm and above 620 nm: a purple.
LensFilter blueAndRed()
{
    return filterWith([](double lambda) { return lambda < 460 || lambda > 620 ? 1.0 : 0.0; });
}

// Rises linearly from 0 to 1 over `width` nm centred on `edge`.
LensFilter rampedLongPass(double edge, double width)
{
    return filterWith(
        [edge, width](double lambda) { return std::clamp((lambda - edge) / width + 0.5, 0.0, 1.0); });
}

Chromaticity chromaticityOf(const LensFilter& filter, const Illuminant& illuminant)
{
    return calcChromaticity(calcWeightedSpectra(filter, illuminant));
}

double luminousOf(const LensFilter& filter, const Illuminant& illuminant)
{
    return calcLuminousTransmittance(calcWeightedSpectra(filter, illuminant).y, illuminant);
}

DominantWavelength dominantOf(const LensFilter& filter, const Illuminant& illuminant)
{
    const Chromaticity c = chromaticityOf(filter, illuminant);
    return calcDominantWavelength(c.x, c.y, illuminant.whiteX, illuminant.whiteY);
}

TEST(Colorimetry, ClearFilterShowsTheIlluminantItself)
{
    const LensFilter clear = neutralFilter(1.0);
    for (const Illuminant& illuminant : illuminantTable) {
        SCOPED_TRACE(std::string(illuminant.code));
        const Chromaticity c = chromaticityOf(clear, illuminant);
        EXPECT_NEAR(c.x, illuminant.whiteX, 5e-5);
        EXPECT_NEAR(c.y, illuminant.whiteY, 5e-5);
        EXPECT_NEAR(c.x + c.y + c.z, 1.0, 1e-15);
        EXPECT_NEAR(luminousOf(clear, illuminant), 100.0, 1e-12);
    }
}

// A neutral grey changes no colour and scales the luminous transmittance.
TEST(Colorimetry, NeutralGreyKeepsTheColourAndScalesTheLight)
{
    for (const Illuminant* illuminant : {&d65, &illuminantA, &f2}) {
        const Chromaticity white = chromaticityOf(neutralFilter(1.0), *illuminant);
        for (double grey : {0.05, 0.3, 0.75}) {
            SCOPED_TRACE(std::string(illuminant->code) + " grey " + std::to_string(grey));
            const Chromaticity c = chromaticityOf(neutralFilter(grey), *illuminant);
            EXPECT_NEAR(c.x, white.x, 1e-14);
            EXPECT_NEAR(c.y, white.y, 1e-14);
            EXPECT_NEAR(luminousOf(neutralFilter(grey), *illuminant), 100.0 * grey, 1e-12);
        }
    }
}

// Worked examples of the colorimetry under D65, to the digits they are given.
TEST(Colorimetry, LongPassFrom580NanometresIsAPureOrange)
{
    const LensFilter filter = filterWith([](double lambda) { return lambda >= 580 ? 1.0 : 0.0; });
    const Chromaticity c = chromaticityOf(filter, d65);
    EXPECT_NEAR(c.x, 0.636, 5e-4);
    EXPECT_NEAR(c.y, 0.364, 5e-4);
    const DominantWavelength dominant = dominantOf(filter, d65);
    EXPECT_NEAR(dominant.wavelength, 602.0, 0.5);
    EXPECT_NEAR(dominant.purity, 100.0, 0.5);
}

TEST(Colorimetry, BlueAndRedTogetherMeetTheLineOfPurples)
{
    const DominantWavelength dominant = dominantOf(blueAndRed(), d65);
    EXPECT_EQ(dominant.wavelength, 0.0);
    EXPECT_NEAR(dominant.purity, 93.5, 0.05);
}

TEST(Colorimetry, TemporaryLensUnderDaylight)
{
    const LensFilter lens = temporaryLens();
    const Chromaticity c = chromaticityOf(lens, d65);
    EXPECT_NEAR(c.x, 0.3138, 5e-5);
    EXPECT_NEAR(c.y, 0.3314, 5e-5);
    EXPECT_NEAR(c.z, 0.3548, 5e-5);
    EXPECT_NEAR(luminousOf(lens, d65), 90.27, 5e-3);
    const DominantWavelength dominant = dominantOf(lens, d65);
    EXPECT_NEAR(dominant.wavelength, 567.6, 0.05);
    EXPECT_NEAR(dominant.purity, 0.97, 5e-3);
}

// A clear filter's relative luminous curve reaches 1 where y-bar S peaks
// (peakLuminous is stored to three or four decimals, hence the tolerance).
TEST(Colorimetry, RelativeLuminousOfAClearFilterPeaksAtOne)
{
    const LensFilter clear = neutralFilter(1.0);
    for (const Illuminant& illuminant : illuminantTable) {
        SCOPED_TRACE(std::string(illuminant.code));
        const auto y = calcWeightedSpectra(clear, illuminant).y;
        double peak = 0.0;
        for (int k = 0; k < kVisibleSampleCount; ++k)
            peak = std::max(peak, relativeLuminous(k, y, illuminant));
        EXPECT_NEAR(peak, 1.0, 5e-6);
    }
}

TEST(Colorimetry, NothingPassedHasNoColour)
{
    const LensFilter opaqueInTheVisible = filterWith([](double lambda) { return lambda < 380 ? 1.0 : 0.0; });
    EXPECT_THROW(chromaticityOf(opaqueInTheVisible, d65), CalcError);
}

TEST(DominantWavelength, SampleStraightAboveTheWhitePointIsACalcError)
{
    EXPECT_THROW(calcDominantWavelength(d65.whiteX, 0.4, d65.whiteX, d65.whiteY), CalcError);
}

// ---- an independent computation by plain geometry -------------------------

struct Geometry {
    double wavelength;  // nm, 0 on the line of purples
    double locusX;
    double locusY;
    double purity;      // %
};

// The ray from the white point through the sample, W + t (P - W), meets the
// boundary polygon where it leaves it: the smallest t > 0 at which it crosses
// a segment A + u (B - A), 0 <= u <= 1 (Cramer's rule on the 2 x 2 system).
// Beyond 680 nm the tabulated locus lies on x + y = 1 and folds on itself, so
// one exit point can lie on several segments; the wavelength is taken on the
// first of them in wavelength order, interpolated along it, and from 700 nm
// on it is 700 nm. The purity is 100 / t.
Geometry boundaryByRayCasting(double x, double y, double whiteX, double whiteY)
{
    const double dx = x - whiteX;
    const double dy = y - whiteY;
    struct Hit {
        int segment;
        double t;
        double u;
    };
    std::vector<Hit> hits;
    for (int b = 0; b < kVisibleSampleCount; ++b) {
        const ChromaticityPoint a = spectralLocus(b);
        const ChromaticityPoint e = spectralLocus((b + 1) % kVisibleSampleCount);
        const double sx = e.x - a.x;
        const double sy = e.y - a.y;
        const double determinant = dx * (-sy) - dy * (-sx);
        if (determinant == 0.0)
            continue;
        const double rx = a.x - whiteX;
        const double ry = a.y - whiteY;
        const double t = (rx * (-sy) - ry * (-sx)) / determinant;
        const double u = (dx * ry - dy * rx) / determinant;
        if (t > 0.0 && u >= -1e-12 && u <= 1.0 + 1e-12)
            hits.push_back({b, t, u});
    }
    double exitT = hits.front().t;
    for (const Hit& hit : hits)
        exitT = std::min(exitT, hit.t);
    for (const Hit& hit : hits) {
        if (hit.t > exitT * (1.0 + 1e-9))
            continue;
        double wavelength = 380.0 + 5.0 * (hit.segment + hit.u);
        if (hit.segment == 80)
            wavelength = 0.0;
        else if (hit.segment >= 64)
            wavelength = 700.0;
        return {wavelength, whiteX + exitT * dx, whiteY + exitT * dy, 100.0 / exitT};
    }
    return {};
}

struct ColourCase {
    std::string name;
    LensFilter filter;
    const Illuminant* illuminant;
};

std::vector<ColourCase> colourCases()
{
    std::vector<ColourCase> cases;
    const auto nm = [](int lambda) { return std::to_string(lambda) + " nm"; };
    // Narrow band-passes across the spectrum, one, three and five samples wide.
    for (int centre = 400; centre <= 700; centre += 20) {
        cases.push_back({"line at " + nm(centre) + ", D65", bandFilter(centre, centre), &d65});
        cases.push_back({"band around " + nm(centre) + ", F2", bandFilter(centre - 5, centre + 5), &f2});
        cases.push_back(
            {"band around " + nm(centre) + ", A", bandFilter(centre - 10, centre + 10), &illuminantA});
    }
    // Long-passes and short-passes, sharp and ramped.
    for (int edge = 480; edge <= 700; edge += 20) {
        cases.push_back({"long-pass from " + nm(edge) + ", D65", bandFilter(edge, 780), &d65});
        cases.push_back({"long-pass from " + nm(edge) + ", A", bandFilter(edge, 780), &illuminantA});
        cases.push_back(
            {"ramped long-pass at " + nm(edge) + ", E", rampedLongPass(edge, 30.0), &illuminantTable[4]});
    }
    for (int edge = 420; edge <= 560; edge += 35)
        cases.push_back({"short-pass to " + nm(edge) + ", D50", bandFilter(280, edge), &illuminantTable[2]});
    cases.push_back({"blue and red, D65", blueAndRed(), &d65});
    cases.push_back({"blue and red, A", blueAndRed(), &illuminantA});
    cases.push_back({"temporary lens, D65", temporaryLens(), &d65});
    return cases;
}

// Chromaticity, luminous transmittance, dominant wavelength and purity of
// band-passes, long-passes, short-passes and purples, against sums written
// out here and the boundary found by ray casting.
TEST(DominantWavelength, AgreesWithPlainGeometryOnTheCieData)
{
    for (const ColourCase& row : colourCases()) {
        SCOPED_TRACE(row.name);
        const Illuminant& illuminant = *row.illuminant;
        long double X = 0, Y = 0, Z = 0, illuminantY = 0;
        for (int k = 0; k < kVisibleSampleCount; ++k) {
            const long double light = illuminant.spd[k] * row.filter.transmittance[k + 20];
            X += observerTable[k].xBar * light;
            Y += observerTable[k].yBar * light;
            Z += observerTable[k].zBar * light;
            illuminantY += observerTable[k].yBar * illuminant.spd[k];
        }
        const double x = static_cast<double>(X / (X + Y + Z));
        const double y = static_cast<double>(Y / (X + Y + Z));

        const Chromaticity c = chromaticityOf(row.filter, illuminant);
        EXPECT_NEAR(c.x, x, 1e-13);
        EXPECT_NEAR(c.y, y, 1e-13);
        EXPECT_NEAR(luminousOf(row.filter, illuminant), static_cast<double>(100 * Y / illuminantY), 1e-11);

        const Geometry expected = boundaryByRayCasting(c.x, c.y, illuminant.whiteX, illuminant.whiteY);
        const DominantWavelength got = calcDominantWavelength(c.x, c.y, illuminant.whiteX, illuminant.whiteY);
        EXPECT_NEAR(got.wavelength, expected.wavelength, 1e-6);
        EXPECT_NEAR(got.locusX, expected.locusX, 1e-9);
        EXPECT_NEAR(got.locusY, expected.locusY, 1e-9);
        EXPECT_NEAR(got.purity, expected.purity, 1e-6);
    }
}

// Neutral greys sit on the white point: no purity to speak of.
TEST(DominantWavelength, NeutralGreysHaveNoPurity)
{
    for (double grey : {0.1, 0.5, 0.9}) {
        const Chromaticity c = chromaticityOf(neutralFilter(grey), d65);
        EXPECT_LT(calcDominantWavelength(c.x, c.y, d65.whiteX, d65.whiteY).purity, 0.01);
    }
}

// Cases where taking the first segment within 0.001 of the crossing used to
// give a segment the crossing does not lie on. The expected values are the
// crossings on the segments that hold them (a Python computation by the same
// ray casting as above); the old answers are in the comments.
TEST(DominantWavelength, CrossingMustLieOnTheSegmentFound)
{
    struct Row {
        const char* name;
        LensFilter filter;
        const Illuminant* illuminant;
        double wavelength;
    };
    const Row rows[] = {
        // Used to give 694.39 nm; the colour is that of 700 nm and beyond.
        {"passes only 700 nm and beyond, D65", bandFilter(700, 780), &d65, 700.0},
        // Used to give 450.235 nm.
        {"box from 440 to 460 nm, F2", bandFilter(440, 460), &f2, 450.184},
        // Used to give 650.290 nm.
        {"long-pass from 640 nm, A", bandFilter(640, 780), &illuminantA, 650.372},
        // Used to give 660.997 nm.
        {"long-pass ramped over 645 to 655 nm, A", rampedLongPass(650.0, 10.0), &illuminantA, 661.511},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(dominantOf(row.filter, *row.illuminant).wavelength, row.wavelength, 1e-3);
    }
}

// Light of 700 nm and beyond reports 700 nm under any illuminant, or a
// wavelength just below it where its colour, on the folded end of the locus,
// falls short of the 700 nm point (the segment from 695 nm holds it then).
TEST(DominantWavelength, DeepRedReportsAbout700Nanometres)
{
    for (int from = 700; from <= 780; from += 5) {
        for (const Illuminant* illuminant : {&d65, &illuminantA, &f2}) {
            SCOPED_TRACE(std::to_string(from) + " nm and beyond, " + std::string(illuminant->code));
            const DominantWavelength dominant = dominantOf(bandFilter(from, 780), *illuminant);
            EXPECT_LE(dominant.wavelength, 700.0);
            EXPECT_GT(dominant.wavelength, 699.5);
            EXPECT_NEAR(dominant.purity, 100.0, 0.01);
        }
    }
}

}  // namespace
}  // namespace kavenda
