#include "spectral/filter_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace kavenda {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNoRoomLimit = std::numeric_limits<std::size_t>::max();
constexpr ReadingLimits kStreamed{kNoRoomLimit, kNoByteLimit, kBatchFieldLimit};

// The values of record n (from 1) of a generated file, as its text gives
// them: every record differs from its neighbours in every field.
struct RecordText {
    std::string name;
    std::vector<std::string> values;  // nd, Abbe value, density, then 101 transmittances
};

RecordText recordText(int n)
{
    RecordText record{"Filter " + std::to_string(n), {}};
    record.values.push_back("1." + std::to_string(500 + n % 100));
    record.values.push_back(std::to_string(30 + n % 30));
    record.values.push_back("1." + std::to_string(10 + n % 80));
    for (int i = 0; i < kSampleCount; ++i) {
        const int thousandths = (7 * n + 13 * i) % 1000;
        record.values.push_back("0." + std::string(thousandths < 10 ? "00" : thousandths < 100 ? "0" : "")
                                + std::to_string(thousandths));
    }
    return record;
}

// A user file: the header, then each record on one line.
std::string userFile(int records, const std::string& lineEnd)
{
    std::string text = "Name,Index,Abbe,Density";
    for (int i = 0; i < kSampleCount; ++i)
        text += "," + std::to_string(280 + 5 * i);
    text += lineEnd;
    for (int n = 1; n <= records; ++n) {
        const RecordText record = recordText(n);
        text += record.name;
        for (const std::string& value : record.values)
            text += "," + value;
        text += lineEnd;
    }
    return text;
}

struct Seen {
    RecordOutcome outcome;
    bool loaded;
    LensFilter filter;
};

struct Reading {
    ReadingSummary summary;
    std::vector<Seen> records;
};

class FilterFileStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory = fs::temp_directory_path() / ("kavenda_stream_" + std::to_string(::getpid()));
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }

    fs::path write(const std::string& name, const std::string& text) const
    {
        const fs::path file = directory / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    static Reading read(const fs::path& file, FilterFileFormat format, const ReadingLimits& limits = kStreamed)
    {
        Reading reading;
        reading.summary = readFilterFile(file, format, limits, [&](RecordOutcome& outcome, LensFilter* filter) {
            reading.records.push_back({outcome, filter != nullptr, filter ? *filter : LensFilter{}});
        });
        return reading;
    }

    fs::path directory;
};

// Each loaded record carries the values of its own text, read by the C
// library as an independent check.
void expectRecordValues(const Seen& seen, int n)
{
    const RecordText text = recordText(n);
    ASSERT_TRUE(seen.loaded) << text.name;
    EXPECT_EQ(seen.filter.name, text.name);
    EXPECT_EQ(seen.filter.refractiveIndex, std::strtod(text.values[0].c_str(), nullptr));
    EXPECT_EQ(seen.filter.abbeValue, std::strtod(text.values[1].c_str(), nullptr));
    EXPECT_EQ(seen.filter.density, std::strtod(text.values[2].c_str(), nullptr));
    for (int i = 0; i < kSampleCount; ++i)
        ASSERT_EQ(seen.filter.transmittance[i], std::strtod(text.values[3 + i].c_str(), nullptr))
            << text.name << ", sample " << i;
}

// A thousand records of some 700 bytes run over many read chunks of the
// file, most of them across a chunk's end; whatever the line ends, each
// comes whole, in file order, with its own values.
TEST_F(FilterFileStreamTest, RecordsAcrossReadChunksComeWholeInFileOrder)
{
    constexpr int kRecords = 1000;
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(lineEnd)));
        const Reading reading = read(write("many.csv", userFile(kRecords, lineEnd)), FilterFileFormat::user);
        EXPECT_EQ(reading.summary.records, kRecords);
        EXPECT_EQ(reading.summary.count, kRecords);
        EXPECT_FALSE(reading.summary.readError);
        EXPECT_EQ(reading.summary.fileFault, InputFault::none);
        ASSERT_EQ(reading.records.size(), std::size_t(kRecords));
        for (int n = 1; n <= kRecords; ++n)
            expectRecordValues(reading.records[n - 1], n);
    }
}

// A data-format record in the middle, well past the first read chunk, that
// cannot be read is credited by its place: the records before it are
// loaded, and those after it are named as not read.
TEST_F(FilterFileStreamTest, BadRecordInTheMiddleIsCreditedByPosition)
{
    const std::string good = [] {
        std::string samples;
        for (int i = 0; i < kSampleCount; ++i)
            samples += (i % 10 == 0 ? "\n" : ",") + std::string("0.9");
        return ",0,1.5,58,1.32" + samples + "\n";
    }();
    std::string text;
    for (int n = 1; n <= 300; ++n)
        text += "\"Good " + std::to_string(n) + "\"" + good;
    text += "\"Empty Density\",0,1.5,58," + good.substr(good.find(",1.32") + 5);
    for (int n = 302; n <= 305; ++n)
        text += "\"After " + std::to_string(n) + "\"" + good;
    ASSERT_GT(text.size(), 64u * 1024);

    const Reading reading = read(write("middle.dat", text), FilterFileFormat::data);
    EXPECT_EQ(reading.summary.records, 305);
    EXPECT_EQ(reading.summary.count, 300);
    EXPECT_TRUE(reading.summary.readError);
    EXPECT_EQ(reading.summary.fileFault, InputFault::none);
    ASSERT_EQ(reading.records.size(), 305u);
    EXPECT_EQ(reading.records[299].filter.name, "Good 300");
    const Seen& bad = reading.records[300];
    EXPECT_EQ(bad.outcome.name, "Empty Density");
    EXPECT_FALSE(bad.loaded);
    EXPECT_EQ(bad.outcome.fate, RecordFate::dropped);
    EXPECT_EQ(faultText(bad.outcome), "the density is empty");
    for (int n = 302; n <= 305; ++n) {
        const Seen& after = reading.records[n - 1];
        EXPECT_EQ(after.outcome.name, "After " + std::to_string(n));
        EXPECT_EQ(after.outcome.fate, RecordFate::notRead);
        EXPECT_EQ(after.outcome.fault, RecordFault::afterReadError);
    }
}

// A user record out of range in the middle is dropped alone; the reading
// goes on.
TEST_F(FilterFileStreamTest, UserRecordOutOfRangeInTheMiddleDropsAlone)
{
    std::string text = userFile(400, "\n");
    const std::string name = "\nFilter 200,";
    const std::size_t at = text.find(name) + name.size();
    text.replace(at, text.find(',', at) - at, "2.5");
    const Reading reading = read(write("range.csv", text), FilterFileFormat::user);
    EXPECT_EQ(reading.summary.records, 400);
    EXPECT_EQ(reading.summary.count, 399);
    EXPECT_FALSE(reading.summary.readError);
    const Seen& dropped = reading.records[199];
    EXPECT_FALSE(dropped.loaded);
    EXPECT_EQ(faultText(dropped.outcome), "nd is 2.5, outside 1 to 2");
    expectRecordValues(reading.records[198], 199);
    expectRecordValues(reading.records[200], 201);
}

// A file that fails part way (here at a byte limit inside record 200) keeps
// the records read before it; the record it cut is lost to the file fault.
TEST_F(FilterFileStreamTest, FileFaultPartWayKeepsTheRecordsBeforeIt)
{
    const std::string text = userFile(400, "\n");
    const std::size_t cut = text.find("\nFilter 200,") + 100;
    const Reading reading = read(write("cut.csv", text), FilterFileFormat::user, {kNoRoomLimit, cut, kBatchFieldLimit});
    EXPECT_EQ(reading.summary.records, 200);
    EXPECT_EQ(reading.summary.count, 199);
    EXPECT_TRUE(reading.summary.readError);
    EXPECT_EQ(reading.summary.fileFault, InputFault::tooLarge);
    EXPECT_EQ(reading.summary.fileFaultText, "it is larger than " + std::to_string(cut) + " bytes");
    ASSERT_EQ(reading.records.size(), 200u);
    expectRecordValues(reading.records[198], 199);
    EXPECT_EQ(reading.records[199].outcome.fault, RecordFault::fileFault);
    EXPECT_EQ(faultText(reading.records[199].outcome), "the file could not be read beyond this record");
}

// A field over the field limit ends the reading as a file fault, after the
// records before it: a name too long begins no record, a value too long
// loses its record to the fault, an open quote swallows no memory.
TEST_F(FilterFileStreamTest, FieldOverTheLimitEndsTheReading)
{
    constexpr std::size_t kFieldLimit = 64;
    const std::string text = userFile(300, "\r\n");
    const std::string record150 = "\r\nFilter 150,";
    const std::size_t name = text.find(record150) + 2;
    const std::size_t value = text.find(record150) + record150.size();
    struct Row {
        const char* name;
        std::string text;
        int records;
        RecordFate lastFate;
    };
    const Row rows[] = {
        {"a name too long", text.substr(0, name) + std::string(kFieldLimit + 1, 'N') + text.substr(name), 149,
         RecordFate::loaded},
        {"a value too long", text.substr(0, value) + std::string(kFieldLimit, '1') + text.substr(value), 150,
         RecordFate::dropped},
        {"an open quote", text.substr(0, value) + "\"1.5" + text.substr(value), 150, RecordFate::dropped},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Reading reading =
            read(write("long.csv", row.text), FilterFileFormat::user, {kNoRoomLimit, kNoByteLimit, kFieldLimit});
        EXPECT_EQ(reading.summary.records, row.records);
        EXPECT_EQ(reading.summary.count, 149);
        EXPECT_TRUE(reading.summary.readError);
        EXPECT_EQ(reading.summary.fileFault, InputFault::longField);
        EXPECT_EQ(reading.summary.fileFaultText, "a field in it is longer than 64 bytes");
        ASSERT_EQ(reading.records.size(), std::size_t(row.records));
        expectRecordValues(reading.records[148], 149);
        EXPECT_EQ(reading.records.back().outcome.fate, row.lastFate);
        if (row.lastFate == RecordFate::dropped) {
            EXPECT_EQ(reading.records.back().outcome.fault, RecordFault::fileFault);
        }
    }
}

// The window's list keeps its capacity through the same reader.
TEST_F(FilterFileStreamTest, WindowListKeepsItsCapacity)
{
    FilterList list;
    const LoadReport report = loadUserFilters(write("many.csv", userFile(1000, "\n")), list);
    EXPECT_EQ(list.size(), kFilterListCapacity);
    EXPECT_EQ(report.count, int(kFilterListCapacity));
    EXPECT_EQ(report.records.size(), 1000u);
    EXPECT_EQ(report.records.back().fault, RecordFault::listFull);
    EXPECT_FALSE(report.readError);
}

}  // namespace
}  // namespace kavenda
