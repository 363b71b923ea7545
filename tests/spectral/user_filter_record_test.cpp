#include "spectral/user_filter_record.h"

#include "spectral/user_filter_ranges.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace kavenda {
namespace {

// A whole user record: nd 1.5, Abbe 58, density 1.32 unless given, and each
// transmittance as `spectrum` writes it at its wavelength (nm).
UserRecordText record(const std::function<std::string(double)>& spectrum,
                      const std::map<int, std::string>& constants = {})
{
    UserRecordText text;
    text.name = "Test";
    text.fields = kUserRecordFields;
    const std::string defaults[] = {"1.5", "58", "1.32"};
    for (int i = 0; i < 3; ++i)
        text.values.push_back(constants.count(i) ? constants.at(i) : defaults[i]);
    for (int i = 0; i < kSampleCount; ++i)
        text.values.push_back(spectrum(wavelengthAt(i)));
    return text;
}

// The same reading everywhere but at one wavelength.
std::function<std::string(double)> flat(const std::string& value, double at = 0.0, const std::string& there = "")
{
    return [=](double lambda) { return lambda == at ? there : value; };
}

std::string read(const UserRecordText& text, LensFilter* filter = nullptr)
{
    RecordOutcome outcome;
    const std::optional<LensFilter> read = readUserFilter(text, outcome);
    EXPECT_EQ(read.has_value(), outcome.fault == RecordFault::none);
    if (read && filter)
        *filter = *read;
    return faultText(outcome);
}

struct CellCase {
    const char* name;
    std::string text;
    std::string reason;  // empty when the record is kept
};

class StrictCells : public ::testing::TestWithParam<CellCase> {};

// Each numeric field holds one number and nothing else, or its record is
// dropped with the field and the text found; nothing reads as 0 or as its
// leading digits.
TEST_P(StrictCells, AtATransmittance)
{
    LensFilter filter;
    EXPECT_EQ(read(record(flat("0.5", 500.0, GetParam().text)), &filter), GetParam().reason);
    if (GetParam().reason.empty()) {
        EXPECT_EQ(filter.transmittance[sampleAt(500.0)], 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, StrictCells,
    ::testing::Values(
        CellCase{"empty", "", "the transmittance at 500 nm is empty"},
        CellCase{"blanks", " \t ", "the transmittance at 500 nm is empty"},
        CellCase{"letter", "x", "the transmittance at 500 nm is 'x', not a number"},
        CellCase{"letterOForZero", "0.5O", "the transmittance at 500 nm is '0.5O', not a number"},
        CellCase{"cyrillicO", "\xD0\x9E.5", "the transmittance at 500 nm is '\xD0\x9E.5', not a number"},
        CellCase{"innerBlank", "5 0", "the transmittance at 500 nm is '5 0', not a number"},
        CellCase{"notANumber", "NaN", "the transmittance at 500 nm is 'NaN', not a number"},
        CellCase{"infinity", "inf", "the transmittance at 500 nm is 'inf', not a number"},
        CellCase{"percentSign", "50%", "the transmittance at 500 nm is '50%', not a number"},
        CellCase{"hexadecimal", "0x1p-1", "the transmittance at 500 nm is '0x1p-1', not a number"},
        CellCase{"controlByte", "0.5\x1b[2J", "the transmittance at 500 nm is '0.5\\x1b[2J', not a number"},
        CellCase{"longText", std::string(60, 'z'),
                 "the transmittance at 500 nm is '" + std::string(40, 'z') + "...', not a number"},
        CellCase{"tooLarge", "1e999", "the transmittance at 500 nm is a number too large to read"},
        CellCase{"blanksAtTheEnds", " 0.5\t", ""},
        CellCase{"signAndPoint", "+.5", ""},
        CellCase{"exponent", "5E-1", ""}),
    rowName);

// A constant that is not a number says what it holds, not "nd is 0".
TEST(ReadUserFilter, ConstantsSayWhatTheyHold)
{
    EXPECT_EQ(read(record(flat("0.5"), {{0, "abc"}})), "nd is 'abc', not a number");
    EXPECT_EQ(read(record(flat("0.5"), {{1, ""}})), "the Abbe value is empty");
    EXPECT_EQ(read(record(flat("0.5"), {{2, "1,3"}})), "the density is '1,3', not a number");
    EXPECT_EQ(read(record(flat("0.5"), {{0, "2.1"}})), "nd is 2.1, outside 1 to 2");
    UserRecordText unnamed = record(flat("0.5"));
    unnamed.name.clear();
    EXPECT_EQ(read(unnamed), "the name is empty");
    UserRecordText shorter;
    shorter.shape = UserRecordText::Shape::fewer;
    shorter.fields = kUserRecordFields - 1;
    EXPECT_EQ(read(shorter), "it has 104 fields where a record has 105");
}

struct ScaleCase {
    const char* name;
    std::function<std::string(double)> spectrum;
    double at;            // nm
    double fraction;      // the transmittance read there, when kept
    std::string reason;   // empty when the record is kept
};

class RecordScale : public ::testing::TestWithParam<ScaleCase> {};

// Per cent or fractions is the record's: any reading above 1 makes every
// reading of the record per cent. Only a record that cannot be meant either
// way throughout is refused.
TEST_P(RecordScale, IsDecidedForTheWholeRecord)
{
    LensFilter filter;
    EXPECT_EQ(read(record(GetParam().spectrum), &filter), GetParam().reason);
    if (GetParam().reason.empty()) {
        EXPECT_EQ(filter.transmittance[sampleAt(GetParam().at)], GetParam().fraction);
    }
}

// A UV-blocking lens in per cent: below 0.5 % up to 380 nm, then rising by
// about 2.5 times each 5 nm to 73 % (examples/measured.csv, Lab 01).
std::string uvBlocker(double lambda)
{
    const std::map<double, std::string> edge = {{340, "0.07"}, {345, "0.18"}, {350, "0.48"}, {355, "1.29"},
                                                {360, "3.40"}, {365, "8.54"}, {370, "19.28"}, {375, "35.84"}};
    return lambda < 340 ? "0.00" : lambda > 375 ? "73.34" : edge.at(lambda);
}

// A dark green welding shade in per cent: 2 % at most, at 550 nm, 1 % or
// less outside 500 to 600 nm.
std::string weldingShade(double lambda)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 2.0 * std::exp(-std::pow((lambda - 550.0) / 60.0, 2)));
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordScale,
    ::testing::Values(
        ScaleCase{"fractions", flat("0.45", 500, "0.44"), 500, 0.44, ""},
        ScaleCase{"oneIsAHundredPerCent", flat("1"), 500, 1.0, ""},
        // Readings below 1 % in a record in per cent are per cent too: 0.48
        // at 350 nm is 0.48 %, not 48 %.
        ScaleCase{"uvBlockerInPerCent", uvBlocker, 350, 0.0048, ""},
        ScaleCase{"uvBlockerAboveOne", uvBlocker, 355, 0.0129, ""},
        // A cut-off that rises a hundredfold within 5 nm and stays up over
        // most of the grid is a steep edge, not a mixture.
        ScaleCase{"steepEdge", [](double l) { return std::string(l < 385 ? "0.4" : "40"); }, 380, 0.004, ""},
        // Readings above 1 that run smoothly into readings below 1 are a
        // filter darker than 1 % outside its band.
        ScaleCase{"weldingShade", weldingShade, 550, 0.02, ""},
        // A single reading far above readings that are not a hundredth of
        // it: a narrow band, taken as written.
        ScaleCase{"narrowBand", flat("0.01", 500, "45"), 500, 0.45, ""},
        // A fraction typed among per cent: read as per cent throughout the
        // record would fall a hundredfold at 500 nm and rise again.
        ScaleCase{"fractionAmongPerCent", flat("45", 500, "0.45"), 500, 0.0,
                  "it is written partly in per cent and partly in fractions: 45 at 495 nm beside 0.45 at 500 nm"},
        ScaleCase{"fractionInAUvBlocker", [](double l) { return l == 600 ? std::string("0.7334") : uvBlocker(l); },
                  600, 0.0,
                  "it is written partly in per cent and partly in fractions: 73.34 at 595 nm beside 0.7334 at 600 nm"},
        ScaleCase{"hundredPerCentAtTheEnd", flat("90", 780, "100"), 780, 1.0, ""},
        ScaleCase{"aboveAHundredPerCent", flat("90", 500, "100.5"), 500, 0.0,
                  "the transmittance at 500 nm is 100.5 %, outside 0 to 100 %"},
        ScaleCase{"belowZero", flat("0.45", 500, "-0.1"), 500, 0.0,
                  "the transmittance at 500 nm is -10 %, outside 0 to 100 %"},
        // A reading in per cent among fractions: read as per cent throughout
        // the record would fall a hundredfold on both sides of it.
        ScaleCase{"perCentAmongFractions",
                  [](double l) { return std::string(l == 495 ? "0.44" : l == 500 ? "45" : l == 505 ? "0.46" : "0.45"); },
                  500, 0.0, "it is written partly in per cent and partly in fractions: 45 at 500 nm beside 0.44 at 495 nm"},
        ScaleCase{"perCentStretchAmongFractions",
                  [](double l) { return std::string(l >= 500 && l <= 520 ? "45" : "0.45"); }, 500, 0.0,
                  "it is written partly in per cent and partly in fractions: 45 at 500 nm beside 0.45 at 495 nm"},
        ScaleCase{"perCentAtTheLastWavelength", flat("0.91", 780, "92"), 780, 0.0,
                  "it is written partly in per cent and partly in fractions: 92 at 780 nm beside 0.91 at 775 nm"},
        ScaleCase{"perCentAtTheFirstWavelength", flat("0.3", 280, "30"), 280, 0.0,
                  "it is written partly in per cent and partly in fractions: 30 at 280 nm beside 0.3 at 285 nm"}),
    rowName);

}  // namespace
}  // namespace kavenda
