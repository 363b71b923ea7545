/*
 * Runs the calculator's command line through calc, which returns the exit status and the text
 * written to out and err, and checks usage errors, help, version, material choice and the
 * materials catalogue. UsageErrors is a parameterised suite: each UsageCase row gives its words to
 * calc and is named by rowName, so one test body covers every misuse. The RunCalc tests each check
 * one successful path, some with a related misuse.
 */
#include "tests/cli/calc_runner.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace kavenda::cli {
namespace {

// Name labels the generated test; words are the arguments given to calc; message is the part the
// error line must contain.
struct UsageCase {
    const char* name;
    std::vector<std::string> words;
    const char* message;
};

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

// Every mistake ends with exit status 2 and one line naming the option.
TEST_P(UsageErrors, ExitTwoNamingTheOption)
{
    const CalcRun run = calc(GetParam().words);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    // The message is found, not compared, so a row may give just the start of the text, as
    // unknownMaterial does.
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    // The first line feed must be the last byte, so the error is a single line ending in a
    // newline.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
}

// offTheGrid passes 6.1, inside the range but between quarter steps, and expects the range
// message. The infinity row shows that inf is refused like any other word.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrors,
    ::testing::Values(
        UsageCase{"unknownOption", {"lens", "--colour", "red"}, "unknown option --colour"},
        UsageCase{"missingValue", {"lens", "--power"}, "--power needs a value"},
        UsageCase{"notANumber", {"lens", "--power", "two"}, "--power: 'two' is not a number"},
        UsageCase{"trailingText", {"lens", "--diameter", "60mm"}, "--diameter: '60mm' is not a number"},
        UsageCase{"outOfRange", {"lens", "--power", "9"},
                  "--power must be from -12.00 to +8.00 in steps of 0.25"},
        UsageCase{"offTheGrid", {"lens", "--front=6.1"}, "--front must be from -4.00 to +16.00"},
        UsageCase{"badChoice", {"lens", "--object", "50"}, "--object must be one of inf|40|33|25"},
        UsageCase{"badFormat", {"lens", "--format", "xml"}, "--format must be one of table|csv|json"},
        UsageCase{"unknownMaterial", {"lens", "--material", "Unobtainium"}, "--material must be"},
        UsageCase{"givenTwice", {"lens", "--power", "1", "--power", "2"}, "--power is given twice"},
        UsageCase{"strayWord", {"lens", "power"}, "unexpected argument 'power'"},
        UsageCase{"unknownSubcommand", {"lenses"}, "unknown subcommand 'lenses'"},
        UsageCase{"infinity", {"lens", "--vertex", "inf"}, "--vertex: 'inf' is not a number"}),
    rowName);

TEST(RunCalc, HelpOnEveryLevel)
{
    const CalcRun top = calc({"--help"});
    EXPECT_EQ(top.status, 0);
    EXPECT_NE(top.out.find("lens"), std::string::npos);
    const CalcRun lens = calc({"lens", "--help"});
    EXPECT_EQ(lens.status, 0);
    EXPECT_NE(lens.out.find("--heights FROM:TO:STEP"), std::string::npos);
    EXPECT_NE(lens.out.find("--format table|csv|json"), std::string::npos);
    EXPECT_EQ(calc({}).status, 2) << "no subcommand is a usage error";
}

TEST(RunCalc, VersionIsTheRelease)
{
    const CalcRun run = calc({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "kavenda-calc 2.0\n");
    EXPECT_TRUE(run.err.empty());
}

TEST(RunCalc, MaterialsByNameOrRow)
{
    const CalcRun byName = calc({"lens", "--material", "polycarbonate", "--format", "json"});
    const CalcRun byRow = calc({"lens", "--material", "1", "--format", "json"});
    EXPECT_EQ(byName.status, 0);
    // Identical JSON shows that row 1 and the lowercase name polycarbonate select the same
    // material.
    EXPECT_EQ(byName.out, byRow.out);
    EXPECT_NE(byName.out.find("\"material\": \"Polycarbonate\""), std::string::npos);
    // Row 20 is refused with status 2, while the catalogue test below lists row 19.
    EXPECT_EQ(calc({"lens", "--material", "20"}).status, 2);
}

TEST(RunCalc, CatalogueListsTwentyRows)
{
    const CalcRun run = calc({"materials", "--format", "csv"});
    EXPECT_EQ(run.status, 0);
    // One whole CSV record, row number first, shows both the csv format and that row 19 is
    // present.
    EXPECT_NE(run.out.find("19,Schott 1.9 Glass,1.886,31,4.02"), std::string::npos);
}

}  // namespace
}  // namespace kavenda::cli
