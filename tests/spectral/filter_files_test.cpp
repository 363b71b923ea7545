/*
 * Tests loading lens filters from the program's data file and from user CSV files into a
 * FilterList, through loadFilterData, loadUserFilters, startFilterList and userLoadMessage.
 * Fixture files cover layouts, scrambling, normalisation of stored transmittances, rounding of
 * companion offsets and each kind of fault. FilterFileTest writes per-process temporary files for
 * the cases built on the fly. Each LoadReport is checked for its count, readError and file fault,
 * and for the per-record outcomes, which name every record in file order as loaded, dropped or not
 * read, with faultText giving the reason. The window messages are compared word for word, their
 * lines joined by CR.
 */
#include "spectral/filter_files.h"
#include "test_filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kavenda {
namespace {

namespace fs = std::filesystem;

// The first line of every message after a failed read. The tests expect it at the start of
// startFilterList's message and before the file line in userLoadMessage.
constexpr char kFileErrorLine[] = "Windows encountered a file error while loading the lens filter data.";

struct Loaded {
    FilterList list;
    LoadReport report;
};

// Loads into a fresh list, so the list holds only what the one fixture gave.
Loaded loadData(const std::string& name)
{
    Loaded loaded;
    loaded.report = loadFilterData(fixture(name), loaded.list);
    return loaded;
}

Loaded loadUser(const std::string& name)
{
    Loaded loaded;
    loaded.report = loadUserFilters(fixture(name), loaded.list);
    return loaded;
}

// Compares every sample exactly, with no tolerance.
bool allTransmittances(const LensFilter& filter, double value)
{
    for (double t : filter.transmittance) {
        if (t != value)
            return false;
    }
    return true;
}

// Shared expectation for the two fixture filters: the clear one at 0.9 everywhere and the grey one
// at 0.4. Any layout of the same two records must satisfy it.
void expectTwoTestFilters(const Loaded& loaded)
{
    ASSERT_EQ(loaded.list.size(), 2u);
    EXPECT_EQ(loaded.report.count, 2);
    EXPECT_FALSE(loaded.report.readError);
    const LensFilter& clear = loaded.list[0];
    EXPECT_EQ(clear.name, "Clear Test, 90%");
    EXPECT_EQ(clear.companionOffset, 0);
    EXPECT_EQ(clear.refractiveIndex, 1.5);
    EXPECT_EQ(clear.abbeValue, 58.0);
    EXPECT_EQ(clear.density, 1.32);
    EXPECT_TRUE(allTransmittances(clear, 0.9));
    const LensFilter& grey = loaded.list[1];
    EXPECT_EQ(grey.name, "Grey Test");
    EXPECT_EQ(grey.refractiveIndex, 1.586);
    EXPECT_EQ(grey.abbeValue, 30.0);
    EXPECT_EQ(grey.density, 1.2);
    EXPECT_TRUE(allTransmittances(grey, 0.4));
}

// The same two filters however the file lays them out or stores them.
TEST(LoadFilterData, ReadsTheSameFiltersFromEveryLayout)
{
    for (const char* name : {"two_filters.dat", "blank_lines.dat", "scrambled.dat"}) {
        SCOPED_TRACE(name);
        expectTwoTestFilters(loadData(name));
    }
}

TEST(LoadFilterData, NormalisesStoredTransmittances)
{
    const Loaded loaded = loadData("normalisation.dat");
    ASSERT_EQ(loaded.list.size(), 1u);
    const auto& t = loaded.list[0].transmittance;
    struct Row {
        const char* stored;
        double value;
    };
    // 1 is 100 %; above 1 is a percentage; what is still above 1, or below 0,
    // reads as 0.
    const Row rows[] = {{"1", 1.0},     {"1.5", 0.015},  {"250", 0.0},   {"-0.1", 0.0}, {"50", 0.5},
                        {"0.5", 0.5},   {"100", 1.0},    {"100.5", 0.0}, {"0", 0.0},    {"0.02", 0.02}};
    // Worked rows: stored 1.5 is above 1, so it is taken as 1.5 % and gives 0.015. Stored 100.5
    // divided by 100 is 1.005, still above 1, so it reads 0. Only the first ten samples are
    // tabled, and the last sample is checked on its own.
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(t[i], rows[i].value) << "stored " << rows[i].stored;
    EXPECT_EQ(t[100], 0.9);
}

TEST(LoadFilterData, RoundsCompanionOffsetsHalfToEven)
{
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -1.5 gives -2, not away from
    // zero each time.
    const Loaded loaded = loadData("companion_rounding.dat");
    ASSERT_EQ(loaded.list.size(), 3u);
    EXPECT_EQ(loaded.list[0].companionOffset, 2) << "2.5";
    EXPECT_EQ(loaded.list[1].companionOffset, 4) << "3.5";
    EXPECT_EQ(loaded.list[2].companionOffset, -2) << "-1.5";
}

// Each fault ends the reading; the filters read before it stay and the
// record being read is dropped.
TEST(LoadFilterData, ReadErrorsKeepTheFiltersBeforeThem)
{
    struct Row {
        const char* file;
        std::size_t kept;
    };
    // kept is the number of filters read before the fault. truncated.dat fails in its third
    // record, and the others fail in their second.
    const Row rows[] = {
        {"truncated.dat", 2},          {"empty_numeric.dat", 1},          {"scramble_below_range.dat", 1},
        {"scramble_above_range.dat", 1}, {"companion_out_of_range.dat", 1}, {"number_overflow.dat", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const Loaded loaded = loadData(row.file);
        EXPECT_TRUE(loaded.report.readError);
        EXPECT_EQ(loaded.list.size(), row.kept);
        EXPECT_EQ(loaded.report.count, static_cast<int>(row.kept));
        // Every fixture here opens with the clear test record, so the first filter is always that
        // one.
        EXPECT_EQ(loaded.list.front().name, "Clear Test, 90%");
    }
}

TEST(LoadFilterData, MissingFileIsAReadError)
{
    const Loaded loaded = loadData("no_such_file.dat");
    EXPECT_TRUE(loaded.report.readError);
    EXPECT_TRUE(loaded.list.empty());
}

// Each test gets a directory under the system temp path named by the process id. SetUp creates it
// and TearDown removes it whole, so files written by one test do not outlive it.
class FilterFileTest : public ::testing::Test {
protected:
    fs::path path(const std::string& name) const { return directory / name; }

    // A data file of n copies of the clear test record.
    fs::path dataFileOf(int n) const
    {
        const fs::path file = path("many.dat");
        std::ofstream out(file, std::ios::binary);
        for (int r = 0; r < n; ++r) {
            // Records are named from Filter 0, so the nth record is Filter n-1. Every call
            // rewrites the same many.dat.
            out << "\"Filter " << r << "\",0,1.5,58,1.32";
            // Samples go ten to a line, with a line end before samples 0, 10, 20 and so on, and a
            // blank line ends each record.
            for (int i = 0; i < kSampleCount; ++i)
                out << (i % 10 == 0 ? "\n" : ",") << "0.9";
            out << "\n\n";
        }
        return file;
    }

    void SetUp() override
    {
        directory = fs::temp_directory_path() / ("kavenda_spectral_" + std::to_string(::getpid()));
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }

    fs::path directory;
};

TEST_F(FilterFileTest, ListStopsAt150Filters)
{
    FilterList list;
    // 151 records fill the capacity of 150 with Filter 0 to Filter 149. The record left over is
    // not a read error.
    const LoadReport report = loadFilterData(dataFileOf(151), list);
    EXPECT_EQ(list.size(), kFilterListCapacity);
    EXPECT_EQ(report.count, 150);
    EXPECT_FALSE(report.readError);
    EXPECT_EQ(list.back().name, "Filter 149");

    // A user load into the already full list appends nothing and still reports no error.
    const LoadReport user = loadUserFilters(fixture("user_good.csv"), list);
    EXPECT_EQ(user.count, 0);
    EXPECT_FALSE(user.readError);
    EXPECT_EQ(list.size(), kFilterListCapacity);
}

TEST_F(FilterFileTest, WindowStartReportsWhatTheDataFileGave)
{
    struct Row {
        const char* name;
        fs::path file;
        std::size_t filters;
        std::string message;
        bool temporary;
    };
    // Opening an ofstream and discarding it at once leaves an empty file.
    std::ofstream(path("empty.dat"));
    // A missing or empty file gets both specified lines, the second asking for the data file in
    // the program directory. A fault inside a record gets only the file error line.
    const std::string bothLines =
        std::string(kFileErrorLine)
        + "\rPlease ensure that the 'kavenda.dat' file is located in the Kavenda program directory.\r";
    // The specified lines come first; the file and why follow.
    const auto fileLine = [](const fs::path& file, const std::string& reason) {
        return "'" + file.string() + "': " + reason + "\r";
    };
    // A missing or empty file leaves only the temporary lens. A file that fails part way keeps the
    // filters read before the fault and gets no temporary lens.
    const Row rows[] = {
        {"good file", fixture("two_filters.dat"), 2, "", false},
        {"151 records", dataFileOf(151), 150, "", false},
        {"missing file", path("missing.dat"), 1,
         bothLines + fileLine(path("missing.dat"), "No such file or directory"), true},
        {"empty file", path("empty.dat"), 1, bothLines + fileLine(path("empty.dat"), "it is empty"), true},
        {"last record cut short", fixture("truncated.dat"), 2,
         std::string(kFileErrorLine) + "\r"
             + fileLine(fixture("truncated.dat"), "record 3 ('Cut Short'): the file ends in the middle of this record"),
         false},
        {"first record unreadable", fixture("empty_numeric.dat"), 1,
         std::string(kFileErrorLine) + "\r"
             + fileLine(fixture("empty_numeric.dat"), "record 2 ('Empty Density'): the density is empty"),
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FilterListStart start = startFilterList(row.file);
        EXPECT_EQ(start.filters.size(), row.filters);
        EXPECT_EQ(start.message, row.message);
        // Comparing the front filter's name with temporaryLens tells which of the two starts the
        // list had.
        EXPECT_EQ(start.filters.front().name == temporaryLens().name, row.temporary);
    }
}

TEST(LoadUserFilters, ReadsRecordsAfterTheHeader)
{
    const Loaded loaded = loadUser("user_good.csv");
    EXPECT_FALSE(loaded.report.readError);
    ASSERT_EQ(loaded.list.size(), 2u);
    EXPECT_EQ(loaded.list[0].name, "User Clear, CR-39");
    EXPECT_EQ(loaded.list[0].refractiveIndex, 1.499);
    EXPECT_TRUE(allTransmittances(loaded.list[0], 0.92));
    EXPECT_EQ(loaded.list[1].name, "User Grey in Percent");
    EXPECT_TRUE(allTransmittances(loaded.list[1], 0.4)) << "40 read as 40 %";
    // The user header carries no companion column, so each user filter's offset is 0.
    for (const LensFilter& filter : loaded.list)
        EXPECT_EQ(filter.companionOffset, 0);
}

TEST(LoadUserFilters, AppendsOnlyAcceptableRecords)
{
    struct Row {
        const char* file;
        std::vector<std::string> names;
        bool readError;
    };
    // user_rejected.csv keeps only its two records at the range edges. Only the truncated, empty
    // and missing files count as read errors; a header-only file or one of empty fields just adds
    // nothing.
    const Row rows[] = {
        {"user_header_780_0.csv", {}, false},
        {"user_rejected.csv", {"Edges Kept", "Lower Edges Kept"}, false},
        {"user_empty_fields.csv", {}, false},
        {"user_truncated.csv", {"User Clear, CR-39"}, true},
        {"user_empty.csv", {}, true},
        {"no_such_file.csv", {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const Loaded loaded = loadUser(row.file);
        std::vector<std::string> names;
        for (const LensFilter& filter : loaded.list)
            names.push_back(filter.name);
        EXPECT_EQ(names, row.names);
        EXPECT_EQ(loaded.report.count, static_cast<int>(row.names.size()));
        EXPECT_EQ(loaded.report.readError, row.readError);
    }
}

// An empty numeric field is no reading of 0: its record is dropped, the
// column named.
TEST(LoadUserFilters, EmptyFieldsDropTheirRecords)
{
    const Loaded loaded = loadUser("user_empty_fields.csv");
    EXPECT_TRUE(loaded.list.empty());
    ASSERT_EQ(loaded.report.records.size(), 2u);
    EXPECT_EQ(faultText(loaded.report.records[0]), "the transmittance at 330 nm is empty");
    EXPECT_EQ(faultText(loaded.report.records[1]), "nd is empty");
    EXPECT_FALSE(loaded.report.readError) << "each record is dropped alone";
}

// A lab's readings in per cent, most UV readings below 1 %, give the very
// numbers of the same readings written as fractions.
TEST(LoadUserFilters, PerCentRecordsReadAsTheirFractionTwins)
{
    FilterList percent;
    FilterList fractions;
    // Comparing whole arrays exactly ties each per-cent reading to its fraction twin. This
    // includes readings below 1, which must not be taken as fractions already.
    EXPECT_EQ(loadUserFilters(KAVENDA_MEASURED_FILTERS, percent).count, 3);
    EXPECT_EQ(loadUserFilters(KAVENDA_MEASURED_FRACTIONS, fractions).count, 3);
    ASSERT_EQ(percent.size(), fractions.size());
    for (std::size_t r = 0; r < percent.size(); ++r) {
        SCOPED_TRACE(percent[r].name);
        EXPECT_EQ(percent[r].transmittance, fractions[r].transmittance);
    }
    // Lab 01 at 350 nm: 0.48 %, not 48 %.
    EXPECT_EQ(percent[0].transmittance[sampleAt(350.0)], 0.0048);
}

TEST(LoadUserFilters, AppendsAfterTheFiltersAlreadyListed)
{
    // The list starts with three default filters, so the two user filters land at indices 3 and 4.
    FilterList list(3);
    const LoadReport report = loadUserFilters(fixture("user_good.csv"), list);
    EXPECT_EQ(report.count, 2);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[3].name, "User Clear, CR-39");
}

// The count line stays as it is; a read error puts the file error line and
// the file with its reason before it, and the records dropped follow it.
TEST_F(FilterFileTest, UserLoadMessageNamesTheFileAndTheRecordsLost)
{
    // Builds each message from a fresh list and load, so each case sees only its own file.
    const auto message = [](const fs::path& file) {
        FilterList list;
        return userLoadMessage(file, loadUserFilters(file, list));
    };
    EXPECT_EQ(message(fixture("user_good.csv")), "Total lens filters loaded: 2");
    EXPECT_EQ(message(fixture("user_truncated.csv")),
              std::string(kFileErrorLine) + "\r'" + fixture("user_truncated.csv")
                  + "': record 2 ('User Grey in Percent'): the file ends in the middle of this record\r"
                    "Total lens filters loaded: 1");
    EXPECT_EQ(message(path("missing.csv")), std::string(kFileErrorLine) + "\r'" + path("missing.csv").string()
                                                + "': No such file or directory\rTotal lens filters loaded: 0");
    // Dropped records follow the count line as "Record n ('name') dropped: reason", numbered from
    // 1 after the header.
    EXPECT_EQ(message(fixture("user_empty_fields.csv")),
              "Total lens filters loaded: 0\r"
              "Record 1 ('Empty Transmittance') dropped: the transmittance at 330 nm is empty\r"
              "Record 2 ('Empty Index') dropped: nd is empty");
    EXPECT_EQ(message(fixture("user_header_780_0.csv")),
              "Total lens filters loaded: 0\r'" + fixture("user_header_780_0.csv")
                  + "': it holds no filter record (the header ends at its first field that is exactly 780)");
}

// A long list of dropped records shows the first few in full; the records
// a full list left unread are named in one line.
TEST_F(FilterFileTest, UserLoadMessageCapsTheRecordsDropped)
{
    std::ofstream out(path("many_bad.csv"), std::ios::binary);
    // The header ends at the field 780, so all twelve lines after it are records, each with nd
    // written as 'x'.
    out << "Name,780\n";
    for (int r = 1; r <= 12; ++r) {
        out << "\"Bad " << r << "\",x,58,1.32";
        for (int i = 0; i < kSampleCount; ++i)
            out << ",0.5";
        out << "\n";
    }
    out.close();
    // One place short of capacity: user_good.csv's first filter fills the list, and its second is
    // named once as not read.
    FilterList list(kFilterListCapacity - 1);
    FilterList none;
    const std::string dropped = userLoadMessage(path("many_bad.csv"), loadUserFilters(path("many_bad.csv"), none));
    std::string expected = "Total lens filters loaded: 0";
    for (int r = 1; r <= 5; ++r)
        expected += "\rRecord " + std::to_string(r) + " ('Bad " + std::to_string(r) + "') dropped: nd is 'x', not a number";
    // Of the twelve dropped records, five are spelled out and the other seven are folded into one
    // line.
    EXPECT_EQ(dropped, expected + "\rand 7 more");
    EXPECT_EQ(userLoadMessage(fixture("user_good.csv"), loadUserFilters(fixture("user_good.csv"), list)),
              "Total lens filters loaded: 1\rRecord 2 not read: the filter list holds at most 150 filters");
}

// What became of each record, in file order: the loader names every one.
struct OutcomeRow {
    std::string name;
    RecordFate fate;
    std::string reason;  // faultText, empty for a loaded record
};

// Flattens each outcome to name, fate and faultText, so a whole report compares in one EXPECT_EQ.
std::vector<OutcomeRow> outcomes(const LoadReport& report)
{
    std::vector<OutcomeRow> rows;
    for (const RecordOutcome& record : report.records)
        rows.push_back({record.name, record.fate, faultText(record)});
    return rows;
}

// gtest finds this PrintTo by argument-dependent lookup when printing a failed row, and the fate
// prints as its integer.
void PrintTo(const OutcomeRow& row, std::ostream* out)
{
    *out << "{" << row.name << ", " << static_cast<int>(row.fate) << ", " << row.reason << "}";
}

bool operator==(const OutcomeRow& a, const OutcomeRow& b)
{
    return a.name == b.name && a.fate == b.fate && a.reason == b.reason;
}

constexpr RecordFate kLoaded = RecordFate::loaded;
constexpr RecordFate kDropped = RecordFate::dropped;
constexpr RecordFate kNotRead = RecordFate::notRead;

TEST(LoadFilterData, SaysWhyEachRecordWasDropped)
{
    struct Row {
        const char* file;
        OutcomeRow last;
    };
    // In each fixture the first record loads and the last is dropped with its reason. The two
    // scramble fixtures fail on the Abbe value, one below the decodable range and one above, and
    // both give the same text.
    const Row rows[] = {
        {"truncated.dat", {"Cut Short", kDropped, "the file ends in the middle of this record"}},
        {"empty_numeric.dat", {"Empty Density", kDropped, "the density is empty"}},
        {"scramble_below_range.dat", {"Bad Byte", kDropped, "the Abbe value cannot be unscrambled"}},
        {"scramble_above_range.dat", {"Long Field", kDropped, "the Abbe value cannot be unscrambled"}},
        {"companion_out_of_range.dat",
         {"Far Companion", kDropped, "the companion offset lies outside -32768 to 32767"}},
        {"number_overflow.dat", {"Overflow", kDropped, "nd is a number too large to read"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::vector<OutcomeRow> read = outcomes(loadData(row.file).report);
        ASSERT_GE(read.size(), 2u);
        EXPECT_EQ(read.front(), (OutcomeRow{"Clear Test, 90%", kLoaded, ""}));
        EXPECT_EQ(read.back(), row.last);
    }
}

TEST(LoadUserFilters, SaysWhichValueDroppedARecord)
{
    const Loaded loaded = loadUser("user_rejected.csv");
    const std::vector<OutcomeRow> expected = {
        {"Index 2.1", kDropped, "nd is 2.1, outside 1 to 2"},
        {"Abbe 19", kDropped, "the Abbe value is 19, outside 20 to 60"},
        {"Density 5.5", kDropped, "the density is 5.5 g/cm3, outside 1 to 5 g/cm3"},
        {"Above 100 %", kDropped, "the transmittance at 530 nm is 100.5 %, outside 0 to 100 %"},
        {"Below 0", kDropped, "the transmittance at 530 nm is -10 %, outside 0 to 100 %"},
        {"Edges Kept", kLoaded, ""},
        {"Lower Edges Kept", kLoaded, ""},
    };
    EXPECT_EQ(outcomes(loaded.report), expected);
}

// Two records of the same name and constants: the first holds a
// transmittance of 101, the second is good. The filter loaded is the
// second, and the outcomes say so by position.
TEST_F(FilterFileTest, CreditsRecordsByTheirPlaceNotTheirName)
{
    std::ofstream out(path("twins.csv"), std::ios::binary);
    out << "Name,780\n";
    // Both twins share name and constants. The first holds 101 at 280 nm and the second 50, with
    // 40 at every other sample.
    for (const char* first : {"101", "50"}) {
        out << "\"Twin\",1.5,58,1.32," << first;
        for (int i = 1; i < kSampleCount; ++i)
            out << ",40";
        out << "\n";
    }
    out.close();
    FilterList list;
    const LoadReport report = loadUserFilters(path("twins.csv"), list);
    EXPECT_EQ(outcomes(report),
              (std::vector<OutcomeRow>{{"Twin", kDropped, "the transmittance at 280 nm is 101 %, outside 0 to 100 %"},
                                       {"Twin", kLoaded, ""}}));
    ASSERT_EQ(list.size(), 1u);
    // 50 read as per cent is 0.5, which shows the filter kept is the second twin.
    EXPECT_EQ(list[0].transmittance[0], 0.5);
}

// After a read error, and after the list is full, the records that follow
// are named as not read.
TEST_F(FilterFileTest, NamesTheRecordsItDidNotRead)
{
    FilterList list;
    // Of the 152 copies, Filter 0 to 149 load. Filter 150 and Filter 151 are named as not read
    // because the list is full, and that is not a read error.
    const LoadReport full = loadFilterData(dataFileOf(152), list);
    ASSERT_EQ(full.records.size(), 152u);
    EXPECT_EQ(outcomes(full).back(), (OutcomeRow{"Filter 151", kNotRead, "the filter list holds at most 150 filters"}));
    EXPECT_EQ(full.records[149].fate, kLoaded);
    EXPECT_FALSE(full.readError);

    // The first record has an empty companion offset and 101 empty samples. The fixture's two good
    // records follow it and must be named as not read.
    std::ofstream(path("error_first.dat"), std::ios::binary)
        << "\"Empty Offset\",,1.5,58,1.32" << std::string(kSampleCount, ',') << "\n"
        << std::ifstream(fixture("two_filters.dat")).rdbuf();
    list.clear();
    const LoadReport afterError = loadFilterData(path("error_first.dat"), list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(outcomes(afterError),
              (std::vector<OutcomeRow>{
                  {"Empty Offset", kDropped, "the companion offset is empty"},
                  {"Clear Test, 90%", kNotRead, "a file error ended the reading before this record"},
                  {"Grey Test", kNotRead, "a file error ended the reading before this record"}}));
}

// A file that cannot be read is a read error like a missing one: no
// exception, the temporary lens at the window's start.
TEST_F(FilterFileTest, UnreadableFilesAreReadErrors)
{
    // One byte past kFilterFileLimit, so the size check alone rejects the file.
    std::ofstream(path("huge.dat"), std::ios::binary) << std::string(kFilterFileLimit + 1, 'x');
    struct Row {
        const char* name;
        fs::path file;
        InputFault fault;
    };
    // Reading /proc/self/mem from its start fails on Linux, giving a read failure instead of a
    // missing file.
    const Row rows[] = {
        {"folder", directory, InputFault::folder},
        {"I/O error", "/proc/self/mem", InputFault::readFailed},
        {"over the size limit", path("huge.dat"), InputFault::tooLarge},
        {"missing", path("missing.dat"), InputFault::cannotOpen},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both loaders must report the same fault kind with a reason text, and leave the list
        // empty.
        for (bool user : {false, true}) {
            FilterList list;
            const LoadReport report = user ? loadUserFilters(row.file, list) : loadFilterData(row.file, list);
            EXPECT_TRUE(report.readError);
            EXPECT_EQ(report.fileFault, row.fault);
            EXPECT_FALSE(report.fileFaultText.empty());
            EXPECT_TRUE(list.empty());
        }
        const FilterListStart start = startFilterList(row.file);
        ASSERT_EQ(start.filters.size(), 1u);
        EXPECT_EQ(start.filters[0].name, temporaryLens().name);
        // Every unreadable file starts the window with only the temporary lens, and its message
        // begins with the file error line.
        EXPECT_EQ(start.message.substr(0, std::string(kFileErrorLine).size()), kFileErrorLine);
    }
}

// A named pipe is read in one pass, as a regular file is.
TEST_F(FilterFileTest, ReadsANamedPipe)
{
    const fs::path fifo = path("filters.fifo");
    // The writer thread blocks opening the pipe until the loader opens the read end. The loader
    // must get everything in one pass, since a pipe cannot be rewound.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << std::ifstream(fixture("two_filters.dat")).rdbuf(); });
    Loaded loaded;
    loaded.report = loadFilterData(fifo, loaded.list);
    // Joined only after the load has drained the pipe, so the writer's open and write can finish.
    writer.join();
    expectTwoTestFilters(loaded);
}

// Whatever bytes a file holds, both readers end without harm and never let a
// transmittance outside 0 ... 1 or a number that is not finite into the list.
TEST_F(FilterFileTest, ReadersSurviveArbitraryBytes)
{
    // A fixed seed makes the content the same on every run, so a failure can be repeated.
    std::mt19937 generator(20261212u);
    std::uniform_int_distribution<int> byte(0, 255);
    // Digits, number signs, separators, quotes, a letter and a blank.
    const std::string alphabet = "0123456789.-e,\n\"A ";
    std::uniform_int_distribution<std::size_t> fieldByte(0, alphabet.size() - 1);

    std::vector<std::string> contents;
    // Forty samples each of raw random bytes, growing by 500 bytes a time, and of 20000 characters
    // from the alphabet, which more often form fields that parse.
    for (int sample = 0; sample < 40; ++sample) {
        std::string random(2000 + 500 * sample, '\0');
        for (char& c : random)
            c = static_cast<char>(byte(generator));
        contents.push_back(random);
        std::string numeric(20000, '\0');
        for (char& c : numeric)
            c = alphabet[fieldByte(generator)];
        contents.push_back(numeric);
    }
    // The last five contents stress one huge field, an unclosed quote, NUL bytes, empty fields,
    // and a 780 after many empty lines.
    contents.push_back(std::string(4'000'000, '7'));                      // one huge number
    contents.push_back("\"" + std::string(4'000'000, 'x'));               // one huge open quote
    contents.push_back("\"name\"," + std::string(2'000'000, '\0') + ",1"); // NUL bytes
    contents.push_back(std::string(300'000, ','));                        // only separators
    contents.push_back(std::string(300'000, '\n') + "780");

    for (std::size_t c = 0; c < contents.size(); ++c) {
        const fs::path file = path("garbage.bin");
        std::ofstream(file, std::ios::binary) << contents[c];
        for (bool user : {false, true}) {
            SCOPED_TRACE("content " + std::to_string(c) + (user ? ", user reader" : ", data reader"));
            FilterList list;
            const LoadReport report = user ? loadUserFilters(file, list) : loadFilterData(file, list);
            EXPECT_LE(list.size(), kFilterListCapacity);
            // count must equal what was appended to the empty list. Each appended filter needs
            // finite constants and every transmittance within 0 to 1.
            EXPECT_EQ(static_cast<std::size_t>(report.count), list.size());
            for (const LensFilter& filter : list) {
                EXPECT_TRUE(std::isfinite(filter.refractiveIndex) && std::isfinite(filter.abbeValue)
                            && std::isfinite(filter.density));
                for (double t : filter.transmittance)
                    EXPECT_TRUE(t >= 0.0 && t <= 1.0);
            }
        }
    }
}

}  // namespace
}  // namespace kavenda
