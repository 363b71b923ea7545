#include "cli/arguments.h"
#include "cli/report_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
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

using kavenda::PrintTo;

struct SpoolCase {
    const char* name;
    std::size_t room;        // bytes the spool takes before it is full
    std::size_t textBytes;   // of the one row that waits
};

class SpoolFailures : public ::testing::TestWithParam<SpoolCase> {};

// A section that waits behind an open one goes to a spool. A spool that
// fills up ends the report with its name and the system's reason, whether
// a write fails at once or only the final flush does, so that no section is
// ever left out of a report that seems complete.
TEST_P(SpoolFailures, EndTheReportNamingTheSpool)
{
    const SpoolCase& c = GetParam();
    for (const Format format : {Format::table, Format::csv, Format::json}) {
        SCOPED_TRACE(static_cast<int>(format));
        std::string out;
        TextOutput output(out);
        ReportWriter writer(format, std::nullopt, output, [&c] {
            return std::make_unique<SpoolFile>(openFailingFile(c.room), "/spool/kavenda-calc-Ab12Cd");
        });
        const auto run = [&] {
            const int first = writer.open("first");
            const int second = writer.open("second");
            writer.add(second, row(2, std::string(c.textBytes, 'x')));
            writer.close(second);
            writer.add(first, row(1, "a"));
            writer.close(first);
            writer.finish();
        };
        try {
            run();
            FAIL() << "the report ended as if whole: " << out;
        } catch (const OutputError& error) {
            EXPECT_STREQ(error.what(),
                         "kavenda-calc: cannot write the temporary file /spool/kavenda-calc-Ab12Cd: No space left on "
                         "device");
        }
        EXPECT_EQ(out.find("xxx"), std::string::npos) << "nothing of the spool reached the output";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoolFailures,
                         ::testing::Values(SpoolCase{"fullAtTheFinalFlush", 0, 10},
                                           SpoolCase{"fullPartWayThroughAWrite", 1000, 100000},
                                           SpoolCase{"fullAtTheFirstWrite", 0, 100000}),
                         rowName);

// A report held from its start writes nothing until it is released, then
// comes out as if it had never waited; one that ends while held shows none
// of what waited.
TEST(ReportWriter, HeldSectionsWaitForTheRelease)
{
    const Report report = {Section{"first", {row(1, "a")}, true}, Section{"second", {row(2, "b"), row(3, "c")}}};
    for (const std::optional<std::string>& table : {std::optional<std::string>(), std::optional<std::string>("second")}) {
        for (const Format format : {Format::table, Format::csv, Format::json}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(format)) + " " + table.value_or("all"));
            std::string whole;
            TextOutput wholeOutput(whole);
            ReportWriter unheld(format, table, wholeOutput);
            writeReport(unheld, report);
            unheld.finish();

            std::string out;
            TextOutput output(out);
            ReportWriter writer(format, table, output);
            writer.hold();
            const int first = writer.open("first", true);
            writer.add(first, row(1, "a"));
            writer.close(first);
            const int second = writer.open("second");
            writer.add(second, row(2, "b"));
            EXPECT_EQ(out, "");
            writer.release();
            writer.add(second, row(3, "c"));
            writer.close(second);
            writer.finish();
            EXPECT_EQ(out, whole);

            std::string dropped;
            TextOutput droppedOutput(dropped);
            ReportWriter neverReleased(format, table, droppedOutput);
            neverReleased.hold();
            writeReport(neverReleased, report);
            neverReleased.finish();
            EXPECT_EQ(dropped, format == Format::json && !table ? "{\n}\n" : "");
        }
    }
}

// Spools go to the folder TMPDIR names, and leave nothing there behind
// them; a folder that cannot take one is named in the message.
TEST(SpoolFile, InTheTemporaryFolderAndGoneAtOnce)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kavenda_spool_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    setenv("TMPDIR", folder.c_str(), 1);
    {
        const std::unique_ptr<SpoolFile> spool = openTemporarySpool();
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the spool has no name in the folder";
        spool->write("a section that waited\n");
        std::string out;
        TextOutput output(out);
        spool->copyTo(output);
        EXPECT_EQ(out, "a section that waited\n");
    }
    setenv("TMPDIR", (folder / "missing").c_str(), 1);
    try {
        openTemporarySpool();
        ADD_FAILURE() << "a spool in a missing folder";
    } catch (const OutputError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "kavenda-calc: cannot create a temporary file in " + (folder / "missing").string()
                      + ": No such file or directory");
    }
    if (saved)
        setenv("TMPDIR", savedValue.c_str(), 1);
    else
        unsetenv("TMPDIR");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kavenda::cli
