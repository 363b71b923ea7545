#include "tests/cli/calc_runner.h"
#include "tests/cli/output_rows.h"
#include "spectral/lens_filter.h"
#include "tests/support/case_name.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace kavenda::cli {
namespace {

// A filter that passes nothing in the visible has no colour and no luminous
// transmittance.
const std::string kCalculationFailure = "the calculation failed: the filter passes no light between 380 and 780 nm";

std::string dataFile(const std::string& name)
{
    return std::string(KAVENDA_CLI_TEST_DATA) + "/" + name;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The shown value of a name in a one-record section of table output.
std::string tableValue(const std::string& out, const std::string& section, const std::string& name)
{
    for (const std::string& line : sectionLines(out, section)) {
        std::istringstream words(line);
        std::string first;
        if (words >> first && first == name) {
            std::string value;
            std::getline(words >> std::ws, value);
            return value;
        }
    }
    return "(missing)";
}

// A file written for one test and removed after it.
class ScratchFile {
public:
    ScratchFile(const std::string& name, const std::string& text)
        : path_(std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name))
    {
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~ScratchFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A user-file record: name, nd, Abbe value, density and 101 transmittances.
std::string userRecord(const std::string& name, double transmittance, const std::string& nd = "1.5")
{
    std::string text = "\"" + name + "\"," + nd + ",58,1.32";
    for (int i = 0; i < 101; ++i)
        text += "," + std::to_string(transmittance);
    return text + "\n";
}

std::string userHeader()
{
    std::string text = "Name,Index,Abbe,Density";
    for (int wavelength = 280; wavelength <= 780; wavelength += 5)
        text += "," + std::to_string(wavelength);
    return text + "\n";
}

// The temporary lens the spectral window shows without its data file, as
// a data file of its own, every number at full precision.
const std::string& temporaryLensFile()
{
    static const ScratchFile file("temporary_lens.dat", [] {
        const LensFilter lens = temporaryLens();
        const auto exact = [](double value) {
            char text[32];
            std::snprintf(text, sizeof text, "%.17g", value);
            return std::string(text);
        };
        std::string text = "\"" + lens.name + "\",0," + exact(lens.refractiveIndex) + "," + exact(lens.abbeValue)
                           + "," + exact(lens.density);
        for (std::size_t i = 0; i < lens.transmittance.size(); ++i)
            text += (i % 10 == 0 ? "\n" : ",") + exact(lens.transmittance[i]);
        return text + "\n";
    }());
    static const std::string path = file.path();
    return path;
}

// A data-file record with the companion offset 0.
std::string dataRecord(const std::string& name, const std::string& nd, const std::string& abbe, double transmittance)
{
    std::string text = "\"" + name + "\",0," + nd + "," + abbe + ",1.2";
    for (int i = 0; i < 101; ++i)
        text += (i % 10 == 0 ? "\n" : ",") + std::to_string(transmittance);
    return text + "\n\n";
}

// Without a data file the window rates its temporary lens under D65 with
// solar UV weighting; these are the labels it then shows, and its Details.
TEST(FilterCommand, TemporaryLensShowsTheWindowsStartValues)
{
    const CalcRun run = calc({"filter", "--file", temporaryLensFile()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Rows filters = Rows::fromTable(run.out, "filters");
    ASSERT_EQ(filters.size(), 1u);
    const std::pair<const char*, const char*> shown[] = {
        {"name", "No Data Loaded, Temporary Lens Displayed"},
        {"refractiveIndex", "1.586"},
        {"abbeValue", "30"},
        {"density", "1.20"},
        {"luminousTransmittance", "90.3"},
        {"uvaTransmittance", "0.0"},
        {"uvbTransmittance", "0.0"},
        {"blueLightTransmittance", "88.2"},
        {"category", "0"},
        {"shadeNumber", "1.10"},
        {"uvCutoff", "381"},
        {"dominantWavelength", "568"},
        {"excitationPurity", "1.0"},
        {"chromaX", "0.314"},
        {"chromaY", "0.331"},
        {"chromaZ", "0.355"},
        {"qRed", "1.00"},
        {"qYellow", "1.00"},
        {"qGreen", "1.00"},
        {"qBlue", "1.00"},
        {"substrateReflectance", "9.8%"},
        {"mercuryIndex", "1.591"},
        {"yellownessIndex", "1.6"},
    };
    for (const auto& [column, text] : shown)
        EXPECT_EQ(filters.cell(0, column), text) << column;
    EXPECT_EQ(tableValue(run.out, "settings", "illuminant"), "D65");
    EXPECT_EQ(tableValue(run.out, "settings", "uvStandard"), "ISO Solar");
    EXPECT_EQ(tableValue(run.out, "settings", "fileFormat"), "data");
    EXPECT_TRUE(contains(run.out, "errors\n  (none)\n"));
    EXPECT_FALSE(contains(run.out, "\nwavelength\n")) << "only with --wavelength";
    EXPECT_FALSE(contains(run.out, "\nspectra\n")) << "only with --spectra";
    EXPECT_EQ(run.err, "");
}

// Without --file the installed filter library is rated: the one beside the
// program in the build tree, as in the window's program directory.
TEST(FilterCommand, BareFormRatesTheInstalledLibrary)
{
    const CalcRun bare = calc({"filter", "--format", "csv"});
    ASSERT_EQ(bare.status, 0) << bare.err;
    const CalcRun shipped = calc({"filter", "--file", KAVENDA_SHIPPED_FILTERS, "--format", "csv"});
    EXPECT_EQ(Rows::fromCsv(bare.out, "filters").size(), Rows::fromCsv(shipped.out, "filters").size());
    EXPECT_EQ(sectionLines(bare.out, "# filters"), sectionLines(shipped.out, "# filters"));
    const std::string file = Rows::fromCsv(bare.out, "settings").cell(0, "file");
    EXPECT_EQ(std::filesystem::path(file).filename(), "kavenda.dat");
    EXPECT_TRUE(std::filesystem::path(file).is_absolute()) << file;
}

struct WindowCase {
    const char* name;
    std::vector<std::string> words;
    const char* section;
    std::size_t row;
    const char* column;
    const char* shown;
};

class WindowNumbers : public ::testing::TestWithParam<WindowCase> {};

// The same filter and settings read as the spectral window shows them.
TEST_P(WindowNumbers, ReadAsTheWindowShowsThem)
{
    std::vector<std::string> words = {"filter"};
    words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
    if (std::find(words.begin(), words.end(), "--file") == words.end())
        words.insert(words.end(), {"--file", temporaryLensFile()});
    const CalcRun run = calc(words);
    // The window's test filters include one that cannot be calculated.
    const bool withCases =
        std::find(words.begin(), words.end(), dataFile("filter_window_cases.dat")) != words.end();
    ASSERT_EQ(run.status, withCases ? kIncompleteStatus : 0) << run.err;
    EXPECT_EQ(Rows::fromTable(run.out, GetParam().section).cell(GetParam().row, GetParam().column),
              GetParam().shown);
}

const std::string kCases = dataFile("filter_window_cases.dat");

INSTANTIATE_TEST_SUITE_P(
    Filters, WindowNumbers,
    ::testing::Values(
        // The window's vernier over its temporary lens: at 500 nm the lens
        // passes 90.065 % and the eye sees 0.323 x 109.354 x 0.90065 /
        // 103.5206 = 30.7 % of the daylight peak; at 450 nm 88.8 %.
        WindowCase{"vernierAt500", {"--wavelength", "500"}, "wavelength", 0, "selectedWavelength", "500"},
        WindowCase{"spectralAt500", {"--wavelength", "500"}, "wavelength", 0, "transmittance", "90.1"},
        WindowCase{"luminousAt500", {"--wavelength", "500"}, "wavelength", 0, "relativeLuminous", "30.7"},
        WindowCase{"spectralAt450", {"--wavelength", "450"}, "wavelength", 0, "transmittance", "88.8"},
        // At start the vernier stands at 380 nm: 0.432 % passed, 0.0 on the
        // eye-weighted curve, and the Cauchy fit through nd 1.586 with
        // nF - nC = 0.586 / 30 gives 1.627.
        WindowCase{"spectralAt380", {"--wavelength", "380"}, "wavelength", 0, "transmittance", "0.4"},
        WindowCase{"luminousAt380", {"--wavelength", "380"}, "wavelength", 0, "relativeLuminous", "0.0"},
        WindowCase{"indexAt380", {"--wavelength", "380"}, "wavelength", 0, "indexAtWavelength", "1.627"},
        // Below 380 nm the window's luminous value reads 0.0.
        WindowCase{"luminousBelowTheVisible", {"--wavelength", "280"}, "wavelength", 0, "relativeLuminous", "0.0"},
        // The window's test filters: a neutral grey of 50 % ...
        WindowCase{"greyLuminous", {"--file", kCases}, "filters", 0, "luminousTransmittance", "50.0"},
        WindowCase{"greyAt620", {"--file", kCases, "--wavelength", "620"}, "wavelength", 0, "transmittance",
                   "50.0"},
        // ... one passing only below 460 and above 620 nm, whose colour lies
        // on the line of purples: NA, purity 93.5 % ...
        WindowCase{"purplesHue", {"--file", kCases}, "filters", 1, "dominantWavelength", "NA"},
        WindowCase{"purplesPurity", {"--file", kCases}, "filters", 1, "excitationPurity", "93.5"},
        // ... and a warm tint, 35 % below 560 nm and 50 % above: 42.2 % in
        // daylight (category 2), 44.5 % under the incandescent A (category 1).
        WindowCase{"warmDaylight", {"--file", kCases}, "filters", 2, "luminousTransmittance", "42.2"},
        WindowCase{"warmDaylightCategory", {"--file", kCases}, "filters", 2, "category", "2"},
        WindowCase{"warmLamp", {"--file", kCases, "--illuminant", "A"}, "filters", 2, "luminousTransmittance",
                   "44.5"},
        WindowCase{"warmLampCategory", {"--file", kCases, "--illuminant", "a"}, "filters", 2, "category", "1"},
        // The window opened on the shipped library shows its first filter.
        WindowCase{"shippedFirstFilter", {"--file", KAVENDA_SHIPPED_FILTERS}, "filters", 0, "refractiveIndex",
                   "1.499"}),
    rowName);

// The temporary lens by the ANSI mean: UVA 0.034 %, shown 0.0 as before.
TEST(FilterCommand, UvStandardChangesOnlyTheUvResults)
{
    const CalcRun solar = calc({"filter", "--file", temporaryLensFile(), "--format", "csv"});
    const CalcRun mean = calc({"filter", "--file", temporaryLensFile(), "--uv", "ansi", "--format", "csv"});
    ASSERT_EQ(mean.status, 0) << mean.err;
    const Rows meanRows = Rows::fromCsv(mean.out, "filters");
    const Rows solarRows = Rows::fromCsv(solar.out, "filters");
    EXPECT_NEAR(meanRows.number(0, "uvaTransmittance"), 0.034, 5e-4);
    EXPECT_NEAR(solarRows.number(0, "uvaTransmittance"), 0.019, 5e-4);
    EXPECT_EQ(meanRows.cell(0, "luminousTransmittance"), solarRows.cell(0, "luminousTransmittance"));
    EXPECT_EQ(Rows::fromCsv(mean.out, "settings").cell(0, "uvStandard"), "ANSI Mean");
}

// One filter that cannot be calculated is reported, the others are rated,
// and the batch ends with the status of an incomplete one.
TEST(FilterCommand, FailedFilterIsReportedAndTheOthersGoOn)
{
    const CalcRun run = calc({"filter", "--file", kCases, "--format", "csv"});
    ASSERT_EQ(run.status, kIncompleteStatus) << run.err;
    const Rows filters = Rows::fromCsv(run.out, "filters");
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters.cell(0, "record"), "1");
    EXPECT_EQ(filters.cell(2, "record"), "4");
    EXPECT_EQ(filters.cell(2, "name"), "Warm Tint");
    const Rows errors = Rows::fromCsv(run.out, "errors");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.cell(0, "record"), "3");
    EXPECT_EQ(errors.cell(0, "status"), "failed");
    EXPECT_EQ(errors.cell(0, "reason"), kCalculationFailure);
    EXPECT_EQ(run.err, "record 3 ('Opaque in the Visible'): failed: " + kCalculationFailure + "\n'" + kCases
                           + "' holds 4 records: 3 rated, 0 dropped, 1 failed, 0 not read\n");
    EXPECT_EQ(Rows::fromCsv(run.out, "summary").header(),
              (std::vector<std::string>{"records", "computed", "dropped", "failed", "notRead"}));
    EXPECT_EQ(sectionLines(run.out, "# summary")[1], "4,3,0,1,0");
}

// A file of one filter fails as the window does, saying why.
TEST(FilterCommand, SingleFilterThatCannotBeCalculatedExitsThree)
{
    const CalcRun run = calc({"filter", "--user", "--file", dataFile("filter_opaque.csv")});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "kavenda-calc filter: " + kCalculationFailure + "\n");
}

// Records outside the accepted ranges are dropped, a record cut short at the
// end is a file error; what was read is rated.
TEST(FilterCommand, UserFileWithBadRecordsRatesTheRest)
{
    const std::string path = dataFile("filter_bad_records.csv");
    const CalcRun run = calc({"filter", "--user", "--file", path, "--format", "csv"});
    ASSERT_EQ(run.status, kIncompleteStatus) << run.err;
    EXPECT_EQ(run.err, "record 2 ('Index 2.1'): dropped: nd is 2.1, outside 1 to 2\n"
                           "record 3 ('Above 100%'): dropped: the transmittance at 550 nm is 120 %, outside 0 to "
                           "100 %\n"
                           "record 5 ('Density 5.5'): dropped: the density is 5.5 g/cm3, outside 1 to 5 g/cm3\n"
                           "record 6 ('Cut Short'): dropped: the file ends in the middle of this record\n"
                           "'" + path + "' holds 6 records: 2 rated, 4 dropped, 0 failed, 0 not read\n");
    const Rows filters = Rows::fromCsv(run.out, "filters");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters.cell(0, "name"), "Good Grey 40%");
    EXPECT_EQ(filters.cell(1, "record"), "4");
    // 40 in the file is 40 %: a neutral grey passes 40 % of any light.
    EXPECT_NEAR(filters.number(0, "luminousTransmittance"), 40.0, 1e-9);
    const Rows errors = Rows::fromCsv(run.out, "errors");
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors.cell(3, "status"), "dropped");
    EXPECT_EQ(sectionLines(run.out, "# summary")[1], "6,2,4,0,0");
}

// A data file cut short keeps its complete records, as the window does.
TEST(FilterCommand, DataFileCutShortKeepsItsCompleteRecords)
{
    const std::string path = dataFile("filter_cut_short.dat");
    const CalcRun run = calc({"filter", "--file", path});
    ASSERT_EQ(run.status, kIncompleteStatus) << run.err;
    const Rows filters = Rows::fromTable(run.out, "filters");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters.cell(0, "luminousTransmittance"), "90.0");
    EXPECT_EQ(filters.cell(1, "luminousTransmittance"), "40.0");
    EXPECT_EQ(run.err, "record 3 ('Cut Short'): dropped: the file ends in the middle of this "
                                        "record\n'" + path
                           + "' holds 3 records: 2 rated, 1 dropped, 0 failed, 0 not read\n");
}

struct FileCase {
    const char* name;
    std::vector<std::string> options;
    std::string message;
};

class FileErrors : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileErrors, ExitFourWithTheFileError)
{
    std::vector<std::string> words = {"filter"};
    words.insert(words.end(), GetParam().options.begin(), GetParam().options.end());
    const CalcRun run = calc(words);
    EXPECT_EQ(run.status, 4);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "kavenda-calc filter: cannot read the filter file " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileErrors,
    ::testing::Values(
        FileCase{"missing", {"--file", dataFile("no_such_filters.dat")},
                 "'" + dataFile("no_such_filters.dat") + "': No such file or directory"},
        FileCase{"folder", {"--file", KAVENDA_CLI_TEST_DATA}, "'" KAVENDA_CLI_TEST_DATA "': it is a folder"},
        FileCase{"empty", {"--user", "--file", dataFile("filter_empty.csv")},
                 "'" + dataFile("filter_empty.csv") + "': it is empty"},
        FileCase{"emptyDataFile", {"--file", dataFile("filter_empty.csv")},
                 "'" + dataFile("filter_empty.csv") + "': it is empty"},
        // "780.0" is not "780": the whole file reads as header.
        FileCase{"headerNeverEnds", {"--user", "--file", dataFile("filter_header_780_0.csv")},
                 "'" + dataFile("filter_header_780_0.csv")
                     + "': it holds no filter record (the header of a user file ends at its first field \"780\")"},
        FileCase{"firstRecordUnreadable", {"--file", dataFile("filter_unreadable.dat")},
                 "'" + dataFile("filter_unreadable.dat")
                     + "': record 1 ('Empty Density'): the density is empty"}),
    rowName);

// Fifty measured spectra rate in well under a second, each as it rates alone.
TEST(FilterCommand, FiftyMeasuredSpectraRunFastWithTheirOwnNumbers)
{
    const std::string path = dataFile("filter_spectra.csv");
    const auto start = std::chrono::steady_clock::now();
    const CalcRun batch = calc({"filter", "--user", "--file", path, "--format", "csv"});
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_LT(elapsed.count(), 1.0) << "a second is the limit even under the sanitizers";
    EXPECT_TRUE(batch.err.empty()) << batch.err;
    EXPECT_EQ(sectionLines(batch.out, "# summary")[1], "50,50,0,0,0");
    const Rows rows = Rows::fromCsv(batch.out, "filters");
    ASSERT_EQ(rows.size(), 50u);

    std::ifstream file(path);
    const std::vector<std::string> fileLines = lines(std::string(std::istreambuf_iterator<char>(file), {}));
    for (const std::size_t record : {1u, 23u, 50u}) {
        SCOPED_TRACE("record " + std::to_string(record));
        const ScratchFile alone("one_spectrum.csv", fileLines[0] + "\n" + fileLines[record] + "\n");
        const CalcRun single = calc({"filter", "--user", "--file", alone.path(), "--format", "csv"});
        ASSERT_EQ(single.status, 0) << single.err;
        const std::string row = sectionLines(single.out, "# filters")[1];
        EXPECT_EQ(sectionLines(batch.out, "# filters")[record], std::to_string(record) + row.substr(1));
    }

    // The clear lenses pass all the light their two bare surfaces do not
    // reflect, to the reading noise (0.15 % at most) and the tail of the UV
    // edge in the violet.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!contains(rows.cell(r, "name"), "Clear"))
            continue;
        SCOPED_TRACE(rows.cell(r, "name"));
        EXPECT_NEAR(rows.number(r, "luminousTransmittance"), 100.0 - rows.number(r, "substrateReflectance"),
                    0.05);
        EXPECT_EQ(rows.cell(r, "category"), "0");
    }
}

// The weighted spectra under the equal-energy E (S = 100 everywhere): the
// grey of 50 % gives 0.5 x 100 times the CIE colour-matching functions,
// x-bar(450) 0.3362, z-bar(450) 1.77211, y-bar(555) 1.
TEST(FilterCommand, WeightedSpectraOnlyWhenAsked)
{
    const CalcRun run = calc({"filter", "--file", kCases, "--illuminant", "E", "--spectra", "--format", "csv"});
    ASSERT_EQ(run.status, kIncompleteStatus) << run.err;
    const Rows spectra = Rows::fromCsv(run.out, "spectra");
    ASSERT_EQ(spectra.size(), 3u * 81u) << "81 wavelengths of each rated filter";
    EXPECT_EQ(spectra.header(), (std::vector<std::string>{"record", "wavelength", "weightedX", "weightedY", "weightedZ"}));
    const std::size_t at450 = (450 - 380) / 5;
    const std::size_t at555 = (555 - 380) / 5;
    EXPECT_EQ(spectra.cell(at450, "wavelength"), "450");
    EXPECT_NEAR(spectra.number(at450, "weightedX"), 16.81, 1e-9);
    EXPECT_NEAR(spectra.number(at450, "weightedZ"), 88.6055, 1e-9);
    EXPECT_NEAR(spectra.number(at555, "weightedY"), 50.0, 1e-9);
    EXPECT_EQ(spectra.cell(81, "record"), "2");
    EXPECT_EQ(spectra.cell(2 * 81, "record"), "4") << "the failed filter has none";

    const CalcRun table = calc({"filter", "--file", kCases, "--illuminant", "E", "--spectra"});
    EXPECT_EQ(Rows::fromTable(table.out, "spectra").cell(at555, "weightedY"), "50.000");
    EXPECT_FALSE(contains(calc({"filter", "--file", kCases, "--format", "csv"}).out, "# spectra"));
}

// The window's filter list holds 150 filters; a batch has no such limit
// and rates every record of its file.
TEST(FilterCommand, BatchRatesRecordsBeyondTheWindowsList)
{
    std::string text = userHeader();
    for (int i = 1; i <= 160; ++i)
        text += userRecord("Grey " + std::to_string(i), 0.5);
    const ScratchFile file("many_filters.csv", text);
    const CalcRun run = calc({"filter", "--user", "--file", file.path(), "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Rows filters = Rows::fromCsv(run.out, "filters");
    ASSERT_EQ(filters.size(), 160u);
    EXPECT_EQ(filters.cell(159, "name"), "Grey 160");
    EXPECT_EQ(sectionLines(run.out, "# summary")[1], "160,160,0,0,0");
    EXPECT_EQ(run.err, "");
}

// A thousand records of either format, far past the window's list of 150,
// are all rated, each under its own number: a neutral grey passes its own
// transmittance of any light.
TEST(FilterCommand, BatchRatesAThousandRecordsOfEitherFormat)
{
    constexpr int kRecords = 1000;
    const auto percent = [](int n) { return 5 + n % 90; };
    for (const bool user : {true, false}) {
        SCOPED_TRACE(user ? "user file" : "data file");
        std::string text = user ? userHeader() : "";
        for (int n = 1; n <= kRecords; ++n) {
            const std::string name = "Grey " + std::to_string(n);
            const double t = percent(n) / 100.0;
            text += user ? userRecord(name, t) : dataRecord(name, "1.5", "58", t);
        }
        const ScratchFile file(user ? "thousand.csv" : "thousand.dat", text);
        std::vector<std::string> words = {"filter", "--file", file.path(), "--format", "csv"};
        if (user)
            words.push_back("--user");
        const CalcRun run = calc(words);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const Rows filters = Rows::fromCsv(run.out, "filters");
        ASSERT_EQ(filters.size(), std::size_t(kRecords));
        for (int n = 1; n <= kRecords; ++n) {
            const std::size_t row = n - 1;
            ASSERT_EQ(filters.cell(row, "record"), std::to_string(n));
            ASSERT_EQ(filters.cell(row, "name"), "Grey " + std::to_string(n));
            ASSERT_NEAR(filters.number(row, "luminousTransmittance"), percent(n), 1e-9) << "record " << n;
        }
        EXPECT_EQ(sectionLines(run.out, "# summary")[1], "1000,1000,0,0,0");
    }
}

// A batch streams its file, so the window's 16 MB limit does not hold: a
// file of 17 MB (its bulk blanks before a field) is read to its end.
TEST(FilterCommand, BatchReadsAFileLargerThanTheWindowsLimit)
{
    const ScratchFile file("large.csv", userHeader() + userRecord("First", 0.5) + std::string(17 << 20, ' ')
                                            + userRecord("Second", 0.25));
    ASSERT_GT(std::filesystem::file_size(file.path()), std::uintmax_t(16) << 20);
    const CalcRun run = calc({"filter", "--user", "--file", file.path(), "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Rows filters = Rows::fromCsv(run.out, "filters");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters.cell(1, "name"), "Second");
    EXPECT_NEAR(filters.number(1, "luminousTransmittance"), 25.0, 1e-9);
}

// A field over the field limit (here a quote that never closes) ends the
// batch with the file's error after the filters rated before it, in a whole
// report; the record it struck is named.
TEST(FilterCommand, FieldOverItsLimitEndsTheBatchAfterItsRows)
{
    const ScratchFile file("open_quote.csv", userHeader() + userRecord("One", 0.5) + userRecord("Two", 0.5)
                                                 + userRecord("Three", 0.5) + "\"Open\",\"1.5,"
                                                 + std::string(1 << 21, '7'));
    const CalcRun run = calc({"filter", "--user", "--file", file.path(), "--format", "csv"});
    EXPECT_EQ(run.status, kFileStatus);
    const Rows filters = Rows::fromCsv(run.out, "filters");
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters.cell(2, "name"), "Three");
    EXPECT_EQ(run.err, "record 4 ('Open'): dropped: the file could not be read beyond this record\n"
                       "kavenda-calc filter: cannot read the filter file '"
                           + file.path() + "': a field in it is longer than 1 MB\n");
}

// The lines a run's notes begin with a record number, in their order.
std::vector<std::string> notedRecords(const std::string& err)
{
    std::vector<std::string> numbers;
    const std::regex noted(R"(^records? (\d+))");
    for (const std::string& line : lines(err)) {
        std::smatch number;
        if (std::regex_search(line, number, noted))
            numbers.push_back(number.str(1));
    }
    return numbers;
}

// The errors of a batch, and the notes about them, come in file order
// whenever the filters' tables open: a first filter that fails takes its
// place among the records dropped around it, and one filter read before a
// read error is rated alone. A file whose only filter fails ends with that
// failure, after the notes of the records lost around it.
TEST(FilterCommand, LostRecordsComeInFileOrder)
{
    struct Row {
        const char* name;
        std::string file;
        bool user;
        int status;
        std::vector<std::string> filters;  // record numbers
        std::vector<std::string> errors;   // record number and status
        std::vector<std::string> noted;    // record numbers, in the order of the notes
    };
    const Row rows[] = {
        {"a failing first filter among dropped records",
         userHeader() + userRecord("Range", 0.5, "2.5") + userRecord("Dark", 0.0) + userRecord("Range", 0.5, "0.5")
             + userRecord("Grey", 0.5),
         true, kIncompleteStatus, {"4"}, {"1 dropped", "2 failed", "3 dropped"}, {"1", "2", "3"}},
        {"one filter, then a read error",
         dataRecord("Grey", "1.5", "58", 0.5) + dataRecord("No Index", "", "58", 0.5)
             + dataRecord("After", "1.5", "58", 0.5) + dataRecord("After", "1.5", "58", 0.5),
         false, kIncompleteStatus, {"1"}, {"2 dropped", "3 not read", "4 not read"}, {"2", "3"}},
        {"one filter that fails, then a read error",
         dataRecord("Dark", "1.5", "58", 0.0) + dataRecord("No Index", "", "58", 0.5)
             + dataRecord("After", "1.5", "58", 0.5),
         false, kCalculationStatus, {}, {}, {"2", "3"}},
        {"a failing only filter among dropped records",
         userHeader() + userRecord("Range", 0.5, "2.5") + userRecord("Dark", 0.0) + userRecord("Range", 0.5, "0.5"),
         true, kCalculationStatus, {}, {}, {"1", "3"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ScratchFile file(row.user ? "order.csv" : "order.dat", row.file);
        std::vector<std::string> words = {"filter", "--file", file.path(), "--format", "csv"};
        if (row.user)
            words.push_back("--user");
        const CalcRun run = calc(words);
        EXPECT_EQ(run.status, row.status) << run.err;
        EXPECT_EQ(notedRecords(run.err), row.noted) << run.err;
        if (row.status == kCalculationStatus) {
            EXPECT_EQ(run.out, "");
            EXPECT_TRUE(run.err.ends_with("kavenda-calc filter: " + kCalculationFailure + "\n")) << run.err;
            continue;
        }
        const Rows filters = Rows::fromCsv(run.out, "filters");
        ASSERT_EQ(filters.size(), row.filters.size());
        for (std::size_t i = 0; i < row.filters.size(); ++i)
            EXPECT_EQ(filters.cell(i, "record"), row.filters[i]);
        const Rows errors = Rows::fromCsv(run.out, "errors");
        ASSERT_EQ(errors.size(), row.errors.size());
        for (std::size_t i = 0; i < row.errors.size(); ++i)
            EXPECT_EQ(errors.cell(i, "record") + " " + errors.cell(i, "status"), row.errors[i]);
    }
}

// The data file checks no ranges: an index too large to square, or an Abbe
// value of 0, fails its filter without a NaN anywhere. A name in Latin-1
// comes out as UTF-8, and a quoted line break in it as a blank.
TEST(FilterCommand, ImpossibleDataFiltersFailWithoutNaN)
{
    const ScratchFile file("impossible.dat", dataRecord("Index 1e300", "1e300", "30", 0.5)
                                                 + dataRecord("No Dispersion", "1.5", "0", 0.5)
                                                 + dataRecord("Gr\xFCn\n50%", "1.5", "58", 0.5));
    for (const char* format : {"table", "csv", "json"}) {
        SCOPED_TRACE(format);
        const CalcRun run = calc({"filter", "--file", file.path(), "--wavelength", "550", "--spectra", "--format",
                                  format});
        ASSERT_EQ(run.status, kIncompleteStatus) << run.err;
        EXPECT_FALSE(std::regex_search(run.out, std::regex("\\b(nan|inf|infinity|null)\\b", std::regex::icase)));
        EXPECT_TRUE(contains(run.out, "Gr\xC3\xBCn 50%"));
        EXPECT_TRUE(contains(run.err, "record 1 ('Index 1e300'): failed: "));
        EXPECT_TRUE(contains(run.err, "record 2 ('No Dispersion'): failed: "));
    }
}

// The examples' lab file in per cent and its twin in fractions rate alike,
// number for number, in every table: the UV readings below 1 % of the one
// are per cent like the rest of their records.
TEST(FilterCommand, PerCentFileRatesAsItsFractionTwin)
{
    const std::string percent = std::string(KAVENDA_EXAMPLES) + "/measured.csv";
    const std::string fractions = dataFile("measured_fractions.csv");
    for (const char* format : {"csv", "table"}) {
        SCOPED_TRACE(format);
        const auto rated = [&](const std::string& path) {
            const CalcRun run = calc({"filter", "--user", "--file", path, "--wavelength", "350", "--spectra",
                                      "--format", format});
            EXPECT_EQ(run.status, 0) << run.err;
            return run.out.substr(run.out.find(std::string(format) == "csv" ? "# filters" : "\nfilters\n"));
        };
        EXPECT_EQ(rated(percent), rated(fractions));
    }
    // Lab 01 passes 5.3 % of the solar UVA and cuts off at 357 nm.
    const Rows rows = Rows::fromTable(calc({"filter", "--user", "--file", percent}).out, "filters");
    EXPECT_EQ(rows.cell(0, "uvaTransmittance"), "5.3");
    EXPECT_EQ(rows.cell(0, "uvCutoff"), "357");
}

// The cells of a line of a user file, quotes kept, split at the commas
// outside quotes.
std::vector<std::string> splitRecord(const std::string& line)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted)
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

std::string joinRecord(const std::vector<std::string>& cells)
{
    std::string line;
    for (const std::string& cell : cells)
        line += (line.empty() ? "" : ",") + cell;
    return line;
}

// A clean user file of six records, one a line: three of the examples' lab
// file in per cent, then three spectra in fractions.
struct UserLines {
    std::string header;
    std::vector<std::string> records;

    std::string text() const
    {
        std::string file = header + "\n";
        for (const std::string& record : records)
            file += record + "\n";
        return file;
    }
};

UserLines cleanUserLines()
{
    UserLines clean;
    std::ifstream measured(std::string(KAVENDA_EXAMPLES) + "/measured.csv");
    std::getline(measured, clean.header);
    for (std::string line; std::getline(measured, line);)
        clean.records.push_back(line);
    std::ifstream spectra(dataFile("filter_spectra.csv"));
    std::string line;
    std::getline(spectra, line);
    for (int i = 0; i < 3 && std::getline(spectra, line); ++i)
        clean.records.push_back(line.substr(0, line.find('\r')));
    return clean;
}

// A cell of a record: 1 is nd, 4 the transmittance at 280 nm.
constexpr std::size_t kCellAt500 = 4 + (500 - 280) / 5;

struct SpoilCase {
    const char* name;
    std::size_t record;  // from 0
    std::function<std::string(const std::string&)> spoil;
    std::string reason;
};

std::function<std::string(const std::string&)> cellBecomes(std::size_t cell, const std::string& text)
{
    return [=](const std::string& line) {
        std::vector<std::string> cells = splitRecord(line);
        cells[cell] = text;
        return joinRecord(cells);
    };
}

class SpoiledUserFiles : public ::testing::TestWithParam<SpoilCase> {};

// A spoiled record of a user file is dropped with its number, name, column
// and the text found; every other record is rated exactly as in the clean
// file, and the batch ends with status 5.
TEST_P(SpoiledUserFiles, DropOnlyTheSpoiledRecord)
{
    const SpoilCase& spoil = GetParam();
    UserLines lines = cleanUserLines();
    ASSERT_EQ(lines.records.size(), 6u);
    const ScratchFile cleanFile("clean.csv", lines.text());
    const std::string name = splitRecord(lines.records[spoil.record])[0];
    lines.records[spoil.record] = spoil.spoil(lines.records[spoil.record]);
    const ScratchFile spoiledFile("spoiled.csv", lines.text());

    const CalcRun clean = calc({"filter", "--user", "--file", cleanFile.path(), "--format", "csv"});
    const CalcRun spoiled = calc({"filter", "--user", "--file", spoiledFile.path(), "--format", "csv"});
    ASSERT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(spoiled.status, kIncompleteStatus) << spoiled.err;

    std::vector<std::string> expected = sectionLines(clean.out, "# filters");
    expected.erase(expected.begin() + 1 + static_cast<std::ptrdiff_t>(spoil.record));
    EXPECT_EQ(sectionLines(spoiled.out, "# filters"), expected);

    const std::string number = std::to_string(spoil.record + 1);
    const std::string shownName = name.substr(1, name.size() - 2);
    const Rows errors = Rows::fromCsv(spoiled.out, "errors");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.cell(0, "record"), number);
    EXPECT_EQ(errors.cell(0, "name"), shownName);
    EXPECT_EQ(errors.cell(0, "status"), "dropped");
    EXPECT_EQ(errors.cell(0, "reason"), spoil.reason);
    EXPECT_EQ(spoiled.err, "record " + number + " ('" + shownName + "'): dropped: " + spoil.reason + "\n'"
                               + spoiledFile.path() + "' holds 6 records: 5 rated, 1 dropped, 0 failed, 0 not read\n");
}

INSTANTIATE_TEST_SUITE_P(
    Spoils, SpoiledUserFiles,
    ::testing::Values(
        SpoilCase{"emptyCell", 1, cellBecomes(kCellAt500, ""), "the transmittance at 500 nm is empty"},
        SpoilCase{"letter", 4, cellBecomes(kCellAt500, "x"), "the transmittance at 500 nm is 'x', not a number"},
        SpoilCase{"letterOForZero", 0, cellBecomes(kCellAt500, "4O.5"),
                  "the transmittance at 500 nm is '4O.5', not a number"},
        SpoilCase{"cyrillicLookalike", 3, cellBecomes(kCellAt500, "\xD0\x9E.5"),
                  "the transmittance at 500 nm is '\xD0\x9E.5', not a number"},
        SpoilCase{"innerBlank", 2, cellBecomes(kCellAt500, "5 0"), "the transmittance at 500 nm is '5 0', not a number"},
        SpoilCase{"notANumber", 5, cellBecomes(kCellAt500, "NaN"), "the transmittance at 500 nm is 'NaN', not a number"},
        SpoilCase{"infinity", 1, cellBecomes(kCellAt500, "inf"), "the transmittance at 500 nm is 'inf', not a number"},
        SpoilCase{"ndNotANumber", 3, cellBecomes(1, "n/a"), "nd is 'n/a', not a number"},
        SpoilCase{"oneFieldShort", 1,
                  [](const std::string& line) { return line.substr(0, line.rfind(',')); },
                  "it has 104 fields where a record has 105"},
        SpoilCase{"oneFieldLong", 4, [](const std::string& line) { return line + ",0.5"; },
                  "it has 106 fields where a record has 105"},
        // A reading of the spectra in fractions typed in per cent.
        SpoilCase{"mixedPerCent", 3,
                  [](const std::string& line) {
                      std::vector<std::string> cells = splitRecord(line);
                      cells[kCellAt500] = std::to_string(std::stod(cells[kCellAt500]) * 100.0);
                      return joinRecord(cells);
                  },
                  "it is written partly in per cent and partly in fractions: 60.31 at 500 nm beside 0.605 at 495 nm"}),
    rowName);

// A user file holding a NUL byte or written in UTF-16 cannot be read as
// text: the records before a NUL are rated, and the file is named with
// what it holds and where.
TEST(FilterCommand, NulBytesAndUtf16AreNamed)
{
    UserLines lines = cleanUserLines();
    lines.records[3].insert(lines.records[3].find(',') + 3, std::string(1, '\0'));
    const ScratchFile nul("nul.csv", lines.text());
    const CalcRun run = calc({"filter", "--user", "--file", nul.path(), "--format", "csv"});
    EXPECT_EQ(run.status, kFileStatus);
    const UserLines clean = cleanUserLines();
    const ScratchFile cleanFile("clean.csv", clean.text());
    std::vector<std::string> expected = sectionLines(calc({"filter", "--user", "--file", cleanFile.path(), "--format",
                                                           "csv"}).out, "# filters");
    expected.resize(4);
    EXPECT_EQ(sectionLines(run.out, "# filters"), expected) << "the records before the NUL byte";
    const std::size_t at = clean.header.size() + 1 + clean.records[0].size() + 1 + clean.records[1].size() + 1
                           + clean.records[2].size() + 1 + clean.records[3].find(',') + 3 + 1;
    EXPECT_TRUE(contains(run.err, "kavenda-calc filter: cannot read the filter file '" + nul.path()
                                      + "': it holds a NUL byte on line 5 (byte " + std::to_string(at)
                                      + "), which a text file never holds\n"))
        << run.err;

    std::string utf16;
    for (const char c : clean.text())
        utf16 += {c, '\0'};
    const ScratchFile wide("utf16.csv", utf16);
    const CalcRun wideRun = calc({"filter", "--user", "--file", wide.path()});
    EXPECT_EQ(wideRun.status, kFileStatus);
    EXPECT_EQ(wideRun.out, "");
    EXPECT_EQ(wideRun.err, "kavenda-calc filter: cannot read the filter file '" + wide.path()
                               + "': it is written in UTF-16; save it as UTF-8 text\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> words;
    const char* message;
};

class FilterUsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(FilterUsageErrors, ExitTwoNamingTheOption)
{
    const CalcRun run = calc(GetParam().words);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "kavenda-calc filter: " + std::string(GetParam().message) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterUsageErrors,
    ::testing::Values(
        UsageCase{"illuminantNotOffered", {"filter", "--illuminant", "D75"},
                  "--illuminant must be one of D65|A|D50|F2|E"},
        UsageCase{"uvStandard", {"filter", "--uv", "solar"}, "--uv must be one of iso|ansi"},
        UsageCase{"wavelengthOffTheGrid", {"filter", "--wavelength", "385"},
                  "--wavelength must be from 280 to 780 in steps of 10"},
        UsageCase{"wavelengthBeyondTheGrid", {"filter", "--wavelength", "790"},
                  "--wavelength must be from 280 to 780 in steps of 10"},
        UsageCase{"wavelengthNotANumber", {"filter", "--wavelength", "blue"}, "--wavelength: 'blue' is not a number"},
        UsageCase{"userWithoutFile", {"filter", "--user"},
                  "--user describes the file given with --file, and no --file is given"},
        UsageCase{"fileWithoutName", {"filter", "--file"}, "--file needs a value: FILE"},
        UsageCase{"spectraTakesNoValue", {"filter", "--spectra=yes"}, "--spectra takes no value"}),
    rowName);

TEST(FilterCommand, HelpNamesTheOptions)
{
    const CalcRun run = calc({"filter", "--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--file FILE", "--user", "--illuminant D65|A|D50|F2|E", "--uv iso|ansi",
                               "--wavelength NM", "--spectra", "--format table|csv|json"})
        EXPECT_TRUE(contains(run.out, option)) << option;
    EXPECT_TRUE(contains(calc({"--help"}).out, "  filter ")) << "listed among the subcommands";
}

}  // namespace
}  // namespace kavenda::cli
