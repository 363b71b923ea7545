#include "cli/arguments.h"
#include "cli/report_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kavenda::cli {
namespace {

Record row(double number, const std::string& text)
{
    return {{"number", number, "0.0", "mm"}, {"text", text}};
}

// The text of a report written section after section.
std::string inTurn(const Report& report, Format format)
{
    std::string out;
    TextOutput output(out);
    ReportWriter writer(format, std::nullopt, output);
    writeReport(writer, report);
    writer.finish();
    return out;
}

// Records that arrive for several open sections at once (a batch's jobs,
// eyes and errors) come out as if each section had been written in turn.
TEST(ReportWriter, InterleavedSectionsComeOutInTurn)
{
    const Report report = {Section{"first", {row(1, "a"), row(2, "b")}},
                           Section{"second", {row(3, "c,\"d\"")}},
                           Section{"empty", {}, false, Tally::none, row(0, "")},
                           Section{"third", {row(4, "e"), row(5, "f")}},
                           Section{"last", {row(6, "g")}, true}};
    for (const Format format : {Format::table, Format::csv, Format::json}) {
        SCOPED_TRACE(static_cast<int>(format));
        std::string out;
        TextOutput output(out);
        ReportWriter writer(format, std::nullopt, output);
        const int first = writer.open("first");
        const int second = writer.open("second");
        const int empty = writer.open("empty", false, Tally::none, row(0, ""));
        const int third = writer.open("third");
        writer.add(third, row(4, "e"));
        writer.add(first, row(1, "a"));
        writer.add(second, row(3, "c,\"d\""));
        writer.add(third, row(5, "f"));
        writer.add(first, row(2, "b"));
        writer.close(third);
        writer.close(first);
        writer.close(second);
        writer.close(empty);
        const int last = writer.open("last", true);
        writer.add(last, row(6, "g"));
        writer.close(last);
        writer.finish();
        EXPECT_EQ(out, inTurn(report, format));
    }
}

// CSV and JSON carry every number at full precision: the shortest text that
// reads back as the same double, with whole numbers (counts among them)
// written out in full rather than as "1e+05".
TEST(ReportWriter, NumbersAtFullPrecision)
{
    const std::vector<std::pair<double, std::string>> cases = {
        {0.1, "0.1"},          {-0.0, "0"},           {100000.0, "100000"}, {2e6, "2000000"},
        {-300000.0, "-300000"}, {123456.5, "123456.5"}, {1e20, "1e+20"},     {2.5e-7, "2.5e-07"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        const Report report = {Section{"rows", {row(value, "a")}}};
        EXPECT_NE(inTurn(report, Format::csv).find("\n" + text + ",a"), std::string::npos);
        EXPECT_NE(inTurn(report, Format::json).find("\"number\": " + text + ","), std::string::npos);
    }
}

// A table lays out its columns by its first rows; a wider cell further down
// widens its own row only, and the rows before it read as a short table.
TEST(ReportWriter, TableColumnsFromTheLookAhead)
{
    Section section{"rows", {}};
    for (std::size_t i = 0; i < ReportWriter::kTableLookAhead; ++i)
        section.records.push_back(row(1.0, "x"));
    const std::string shortTable = inTurn({section}, Format::table);
    section.records.push_back(row(12345.0, "wide text"));
    const std::string longTable = inTurn({section}, Format::table);
    ASSERT_EQ(longTable.substr(0, shortTable.size()), shortTable);
    EXPECT_EQ(longTable.substr(shortTable.size()), "  12345.0 wide text\n");
}

// One table asked for by name: the other sections are left out, and a
// name that is not among them is a usage error naming those there are.
TEST(ReportWriter, OneTableByName)
{
    const Report report = {Section{"first", {row(1, "a")}}, Section{"second", {row(2, "b")}}};
    std::string out;
    TextOutput output(out);
    ReportWriter csv(Format::csv, "second", output);
    writeReport(csv, report);
    csv.finish();
    EXPECT_EQ(out, "number,text\n2,b\n");

    std::string none;
    TextOutput noOutput(none);
    ReportWriter missing(Format::csv, "third", noOutput);
    writeReport(missing, report);
    try {
        missing.finish();
        FAIL() << "no usage error";
    } catch (const UsageError& error) {
        EXPECT_STREQ(error.what(), "--table must name one of the tables these options give: first, second");
    }
    EXPECT_EQ(none, "");
}

}  // namespace
}  // namespace kavenda::cli
