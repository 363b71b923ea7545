#include "spectral/user_records.h"

#include "spectral/user_filter_ranges.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kavenda {
namespace {

using Shape = UserRecordText::Shape;

// A record as the splitter gives it: its name, its shape and its field count.
struct Split {
    std::string name;
    Shape shape;
    int fields;
    bool operator==(const Split&) const = default;
};

void PrintTo(const Split& split, std::ostream* out)
{
    *out << "{" << split.name << ", " << static_cast<int>(split.shape) << ", " << split.fields << "}";
}

struct Reading {
    bool byLine = false;
    std::vector<Split> records;
    std::vector<std::string> firstValues;  // nd of each whole record
};

Reading splitAll(const std::string& text)
{
    std::istringstream stream(text);
    FieldReader fields(stream);
    UserRecords records(fields);
    Reading reading;
    EXPECT_TRUE(records.skipHeader());
    reading.byLine = records.byLine();
    while (std::optional<UserRecordText> record = records.next()) {
        reading.records.push_back({record->name, record->shape, record->fields});
        if (record->shape == Shape::whole)
            reading.firstValues.push_back(record->values.front());
    }
    return reading;
}

// The values of a record named `name` whose nd is `nd`: `count` fields after
// the name, separated by `separator` every `perLine` fields.
std::string values(const std::string& nd, int count = kUserRecordFields - 1, int perLine = 1000,
                   const std::string& lineEnd = "\n")
{
    std::string text = nd;
    for (int i = 1; i < count; ++i)
        text += (i % perLine == 0 ? lineEnd : ",") + std::string(i < 3 ? "40" : "0.5");
    return text;
}

std::string line(const std::string& name, const std::string& nd, int count = kUserRecordFields - 1)
{
    return name + "," + values(nd, count) + "\n";
}

const std::string kHeader = "Name,Index,Abbe,Density,280,...,780\n";

Split whole(const std::string& name)
{
    return {name, Shape::whole, kUserRecordFields};
}

// Files written one record per line, however a spreadsheet pads them.
TEST(UserRecords, OneRecordPerLine)
{
    struct Row {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        {"plain", kHeader + line("A", "1.1") + line("B", "1.2") + line("C", "1.3")},
        {"CR LF, no last line end", "Name,780\r\n" + line("A", "1.1") + line("B", "1.2") + "C," + values("1.3")},
        {"blank lines and empty rows", kHeader + "\n" + line("A", "1.1") + ",,,,\n\n" + line("B", "1.2")
                                           + line("C", "1.3") + "\n"},
        {"rows padded with empty fields", "Name,780,,,\n" + line("A", "1.1") + "B," + values("1.2") + ",,,\n"
                                              + line("C", "1.3")},
        {"quoted names with commas and line breaks",
         kHeader + line("\"A, 1\"", "1.1") + line("\"B\nsecond line\"", "1.2") + line("C", "1.3")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Reading reading = splitAll(row.text);
        EXPECT_TRUE(reading.byLine);
        ASSERT_EQ(reading.records.size(), 3u);
        for (const Split& split : reading.records)
            EXPECT_EQ(split.shape, Shape::whole) << split.name;
        EXPECT_EQ(reading.firstValues, (std::vector<std::string>{"1.1", "1.2", "1.3"}));
    }
}

// In a file of one record per line a record with a field too few or too
// many loses only itself; the records after it are read as written.
TEST(UserRecords, LineRecordsLoseOnlyThemselves)
{
    const std::string good = line("A", "1.1");
    struct Row {
        const char* name;
        std::string record;
        Split split;
    };
    const Row rows[] = {
        {"a field short", line("Short", "1.5", kUserRecordFields - 2), {"Short", Shape::fewer, kUserRecordFields - 1}},
        {"a field long", line("Long", "1.5", kUserRecordFields), {"Long", Shape::more, kUserRecordFields + 1}},
        {"half a record", line("Half", "1.5", 50), {"Half", Shape::fewer, 51}},
        {"no name", line("", "1.5"), {"", Shape::whole, kUserRecordFields}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Reading reading = splitAll(kHeader + good + row.record + line("B", "1.2") + line("C", "1.3"));
        EXPECT_EQ(reading.records, (std::vector<Split>{whole("A"), row.split, whole("B"), whole("C")}));
        EXPECT_EQ(reading.firstValues.back(), "1.3");
    }
}

// Only a record the end of the file cuts, with no line end after it, is
// cut short; a short last line is a record with fewer fields.
TEST(UserRecords, OnlyTheEndOfTheFileCutsARecordShort)
{
    const std::string start = kHeader + line("A", "1.1");
    EXPECT_EQ(splitAll(start + "B," + values("1.2", 60)).records.back(), (Split{"B", Shape::cutShort, 61}));
    EXPECT_EQ(splitAll(start + "B," + values("1.2", 60) + "\n").records.back(), (Split{"B", Shape::fewer, 61}));
}

// Records wrapped over lines, or a header that goes on past 780, are read as
// a stream of fields: a record that is out of step with its neighbours is
// found at the next name and loses only itself.
TEST(UserRecords, StreamOfFieldsResynchronisesAtTheNextName)
{
    const auto wrapped = [](const std::string& name, const std::string& nd, int count = kUserRecordFields - 1) {
        return name + "," + values(nd, count, 10) + "\n\n";
    };
    std::string typo = wrapped("Typo", "1.5");
    typo.replace(typo.find("0.5"), 3, "4O");
    struct Row {
        const char* name;
        std::string record;
        Split split;
    };
    const Row rows[] = {
        {"whole", wrapped("W", "1.5"), whole("W")},
        {"a field short", wrapped("Short", "1.5", kUserRecordFields - 2), {"Short", Shape::fewer, kUserRecordFields - 1}},
        {"a field long", wrapped("Long", "1.5", kUserRecordFields), {"Long", Shape::more, kUserRecordFields + 1}},
        {"three fields long", wrapped("Long", "1.5", kUserRecordFields + 2), {"Long", Shape::more, kUserRecordFields + 3}},
        {"a letter in a value", typo, whole("Typo")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Reading reading = splitAll(kHeader + wrapped("A", "1.1") + row.record + wrapped("B", "1.2"));
        EXPECT_FALSE(reading.byLine);
        EXPECT_EQ(reading.records, (std::vector<Split>{whole("A"), row.split, whole("B")}));
        EXPECT_EQ(reading.firstValues.back(), "1.2");
    }
    // A header row that goes on into the first record, and no line breaks.
    const Reading flat = splitAll("Name,780,A," + values("1.1") + ",B," + values("1.2"));
    EXPECT_FALSE(flat.byLine);
    EXPECT_EQ(flat.records, (std::vector<Split>{whole("A"), whole("B")}));
}

// Names that are numbers (sample numbers) are taken by the count in a
// stream of fields; a file of one record per line takes them as they stand.
TEST(UserRecords, NamesThatAreNumbers)
{
    const Reading stream = splitAll("Name,780,1001," + values("1.1") + ",1002," + values("1.2"));
    EXPECT_EQ(stream.records, (std::vector<Split>{whole("1001"), whole("1002")}));
    const Reading lines = splitAll(kHeader + line("1001", "1.1") + line("1002", "1.2"));
    EXPECT_EQ(lines.records, (std::vector<Split>{whole("1001"), whole("1002")}));
}

TEST(UserRecords, HeaderWithoutItsLastField)
{
    std::istringstream stream("Name,780.0\n" + line("A", "1.1"));
    FieldReader fields(stream);
    UserRecords records(fields);
    EXPECT_TRUE(records.skipHeader()) << "the whole file is header";
    EXPECT_FALSE(records.next().has_value());

    std::istringstream empty("");
    FieldReader noFields(empty);
    EXPECT_FALSE(UserRecords(noFields).skipHeader());
}

}  // namespace
}  // namespace kavenda
