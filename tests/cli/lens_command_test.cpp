#include "tests/cli/calc_runner.h"

#include <gtest/gtest.h>
#include <sstream>

namespace kavenda::cli {
namespace {

// The value after a name in table output ("  name  value").
std::string tableValue(const std::string& out, const std::string& name)
{
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        std::string second;
        if (words >> first >> second && first == name)
            return second;
    }
    return {};
}

// The bare subcommand is the window at start: the +2.00 D CR-39 lens on a
// +6.00 D front analysed at 15 mm.
TEST(LensCommand, BareFormShowsTheWindowsStartValues)
{
    const CalcRun run = calc({"lens"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tableValue(run.out, "centerThickness"), "2.9");
    EXPECT_EQ(tableValue(run.out, "edgeThickness"), "1.0");
    EXPECT_EQ(tableValue(run.out, "weight"), "7.3");
    EXPECT_EQ(tableValue(run.out, "plateHeight"), "6.6");
    EXPECT_EQ(tableValue(run.out, "backPower"), "-4.07");
    EXPECT_EQ(tableValue(run.out, "nearEffectivityError"), "-0.00");
    const std::string rayRow = "15.0     29.9             2.4           0.00           +0.07         -0.05"
                               "             0.12     +0.01     0.06        2.5       0.07";
    EXPECT_NE(run.out.find(rayRow), std::string::npos) << run.out;
}

// The lens table names the options it was made with, by the words the
// options take: the minimum centre thickness beside the vertex distance and
// the object vergence.
TEST(LensCommand, LensTableNamesTheMinimumCentreChosen)
{
    struct Case {
        const char* given;  // nothing: the start setting
        const char* shown;
        const char* centerThickness;
    };
    const Case cases[] = {{"", "auto", "2.0"}, {"1.0", "1.0", "1.0"}, {"2.0", "2.0", "2.0"}};
    for (const Case& c : cases) {
        std::vector<std::string> words = {"lens", "--power", "-4", "--front", "2"};
        if (*c.given)
            words.insert(words.end(), {"--min-center", c.given});
        const CalcRun run = calc(words);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(tableValue(run.out, "minimumCenter"), c.shown) << c.given;
        EXPECT_EQ(tableValue(run.out, "centerThickness"), c.centerThickness) << c.given;
    }
}

TEST(LensCommand, JsonCarriesFullPrecisionUnderTheEngineNames)
{
    const CalcRun run = calc({"lens", "--format", "json", "--height", "0", "--height", "15"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"centerThickness\": 2.8724865315356425"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"rays\": ["), std::string::npos);
    EXPECT_NE(run.out.find("\"tangentialError\": 0.0691828"), std::string::npos);
    EXPECT_NE(run.out.find("\"valid\": true"), std::string::npos);
    EXPECT_EQ(run.out.find("nan"), std::string::npos);
}

TEST(LensCommand, CsvHasAHeaderRowAndOneRowPerHeight)
{
    const CalcRun run = calc({"lens", "--format", "csv", "--heights", "0:30:7.5"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("height,rotation,heightThickness,objectVergence,tangentialError"),
              std::string::npos);
    for (const char* height : {"\n0,", "\n7.5,", "\n15,", "\n22.5,", "\n30,"})
        EXPECT_NE(run.out.find(height), std::string::npos) << height;
}

// -12.00 D on a -4.00 D front in MR-174: the ray is lost from 20.5 mm, and
// the table reads NA as the window does while JSON says valid false.
TEST(LensCommand, LostRaysReadNotAvailable)
{
    const std::vector<std::string> lens = {"lens", "--power", "-12", "--front", "-4", "--material",
                                           "MR-174 1.74 Plastic", "--diameter", "70", "--height", "25"};
    const CalcRun table = calc(lens);
    ASSERT_EQ(table.status, 0);
    EXPECT_NE(table.out.find("NA"), std::string::npos);
    auto json = lens;
    json.insert(json.end(), {"--format", "json"});
    EXPECT_NE(calc(json).out.find("\"valid\": false"), std::string::npos);
}

// +5.00 D on a +5.00 D hyperboloid in MR-174 cannot be formed; the message
// says so in the lens's own terms.
TEST(LensCommand, CalculationErrorExitsThreeSayingWhatFailed)
{
    const CalcRun run = calc({"lens", "--power", "5", "--front", "5", "--asphericity", "-3",
                              "--diameter", "70", "--material", "14"});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "kavenda-calc lens: the calculation failed: the plus lens does not settle on a thickness with a 1 mm "
                       "edge at the 70.0 mm diameter\n");
    EXPECT_EQ(run.err.find("Windows"), std::string::npos);
}

TEST(LensCommand, HeightsBeyondTheRimAnalyseTheRim)
{
    const CalcRun run = calc({"lens", "--format", "csv", "--height", "45"});
    EXPECT_NE(run.out.find("\n30,"), std::string::npos);
}

// A value on a grid of fifths or hundredths is the window's to the last bit:
// 3 fifths of asphericity is 0.6, not the 0.6000000000000014 of -10 + 53 x 0.2,
// and an index of 1.53 is 1.53.
TEST(LensCommand, GridValuesAreTheWindowsToTheLastBit)
{
    const CalcRun lens = calc({"lens", "--asphericity", "0.6", "--format", "json"});
    ASSERT_EQ(lens.status, 0) << lens.err;
    EXPECT_NE(lens.out.find("\"asphericity\": 0.6,"), std::string::npos) << lens.out;
    const CalcRun tscherning = calc({"tscherning", "--index", "1.53", "--format", "json"});
    ASSERT_EQ(tscherning.status, 0) << tscherning.err;
    EXPECT_NE(tscherning.out.find("\"lensIndex\": 1.53,"), std::string::npos) << tscherning.out;
}

}  // namespace
}  // namespace kavenda::cli
