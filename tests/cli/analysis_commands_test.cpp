#include "tests/cli/calc_runner.h"

#include <gtest/gtest.h>

namespace kavenda::cli {
namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The Tscherning window at start: CR-39, vertex 13.50 mm, object at
// infinity, point-focal; a plano lens takes +18.48 D or +7.92 D fronts.
TEST(TscherningCommand, BareFormShowsTheWindowsStartValues)
{
    const CalcRun run = calc({"tscherning"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "maximumPower    +7.00"));
    EXPECT_TRUE(contains(run.out, "minimumPower    -21.75"));
    EXPECT_TRUE(contains(run.out, "+0.00    +18.48   +7.92"));
    // Every quarter dioptre between the limits: 4 x 28.75 + 1 rows.
    const CalcRun csv = calc({"tscherning", "--format", "csv"});
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 2 + 1 + 1 + 1 + 1 + 116);
}

TEST(TscherningCommand, ChosenPowersDesignAndIndex)
{
    const CalcRun run = calc({"tscherning", "--index", "1.60", "--design", "percival", "--surface-index",
                              "1.53", "--object", "40", "--power", "-4", "--power", "+2", "--format",
                              "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "\"design\": \"Percival\""));
    EXPECT_TRUE(contains(run.out, "\"surfaceIndex\": 1.53"));
    EXPECT_TRUE(contains(run.out, "\"objectDistance\": 40"));
    EXPECT_TRUE(contains(run.out, "\"power\": -4"));
    EXPECT_TRUE(contains(run.out, "\"power\": 2"));
    EXPECT_EQ(calc({"tscherning", "--index", "1.6", "--material", "0"}).status, 2);
    EXPECT_EQ(calc({"tscherning", "--index", "2.5"}).status, 2);
}

// The geometrical window at start: a +3.00 D thin CR-39 lens, the object
// 1 m in front: image 0.50 m behind, half size and inverted.
TEST(ElementCommand, BareFormShowsTheWindowsStartValues)
{
    const CalcRun run = calc({"element"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "panelRadius           +332.7"));
    EXPECT_TRUE(contains(run.out, "imageDistance      +0.50 m"));
    EXPECT_TRUE(contains(run.out, "imageVergence      +2.00"));
    EXPECT_TRUE(contains(run.out, "magnificationText  -50.0%"));
}

// A concave mirror of +4.00 D (f = 0.25 m) with the object at 0.5 m: by the
// mirror equation the image lies at the centre of curvature, inverted, life size.
TEST(ElementCommand, MirrorImagesAtTheCentreOfCurvature)
{
    const CalcRun run = calc({"element", "--type", "mirror", "--power", "4", "--object", "-0.5",
                              "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "\"magnification\": -1"));
    EXPECT_TRUE(contains(run.out, "\"element\": \"Mirror Element\""));
    EXPECT_EQ(calc({"element", "--object", "3"}).status, 2);
    EXPECT_EQ(calc({"element", "--thickness", "7"}).status, 2);
}

}  // namespace
}  // namespace kavenda::cli
