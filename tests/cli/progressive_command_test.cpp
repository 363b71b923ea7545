#include "tests/cli/calc_runner.h"

#include <gtest/gtest.h>

namespace kavenda::cli {
namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The progressive window at start: Volk-Spratt, +2.00 D add over a 15 mm
// corridor, hardness 3, probed at the lens centre; both 1 D widths 15.0 mm.
TEST(ProgressiveCommand, BareFormShowsTheWindowsStartValues)
{
    const CalcRun run = calc({"progressive"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "drpWidth         15.0"));
    EXPECT_TRUE(contains(run.out, "nrpWidth         15.0"));
    EXPECT_TRUE(contains(calc({"progressive", "--format", "csv"}).out, "\n0,0,0.3"));
}

// At the near reference point, 10 mm below the centre, the surface has
// reached its full addition; Prentice's rule for the progression's slope
// gives base-up prism there.
TEST(ProgressiveCommand, NearPointReachesTheAddition)
{
    const CalcRun run = calc({"progressive", "--point", "0,-10", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "\"meanAdd\": 2.0"));
    EXPECT_TRUE(contains(run.out, "\"y\": -10"));
}

TEST(ProgressiveCommand, PointsOffTheLensGiveZerosAndBadPointsAreUsageErrors)
{
    const CalcRun run = calc({"progressive", "--point", "30,0", "--format", "csv"});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run.out, "\n30,0,0,0,0,0,0,0,0,0,0,0\n"));
    EXPECT_EQ(calc({"progressive", "--point", "3"}).status, 2);
    EXPECT_EQ(calc({"progressive", "--pupil", "7"}).status, 2);
    EXPECT_EQ(calc({"progressive", "--hardness", "8"}).status, 2);
    EXPECT_EQ(calc({"progressive", "--corridor", "12.3"}).status, 2);
}

TEST(ProgressiveCommand, ElephantTrunkIsFlatInTheDistanceZone)
{
    const CalcRun run = calc({"progressive", "--design", "elephant-trunk", "--point", "0,10",
                              "--format", "csv"});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run.out, "Elephant Trunk"));
    EXPECT_TRUE(contains(run.out, "\n0,10,0,0,0,0,0,0,0,0,0,0\n"));
}

}  // namespace
}  // namespace kavenda::cli
