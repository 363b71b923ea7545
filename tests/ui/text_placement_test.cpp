/*
 * Parameterised tests of text placement: overlaps on TextBox and Extent, nudgeAlongLine sliding
 * one text clear of another, and firstClearPlace picking the first candidate box clear of a taken
 * one. Each row's name field becomes its test name through rowName.
 */
#include "ui/text_placement.h"
#include "tests/support/case_name.h"

#include <array>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

struct OverlapCase {
    const char* name;
    TextBox a;
    TextBox b;
    bool overlap;
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, BoxesOverlapOnlyWhenTheyShareAnArea)
{
    const OverlapCase& c = GetParam();
    EXPECT_EQ(overlaps(c.a, c.b), c.overlap);
    // Swapping the arguments must not change the answer.
    EXPECT_EQ(overlaps(c.b, c.a), c.overlap) << "either way round";
}

// Each box is a pair of extents. Touching edges, such as 2 against 2, do not count as overlapping.
const OverlapCase kOverlapCases[] = {
    {"Crossing", {{0, 2}, {0, 2}}, {{1, 3}, {1, 3}}, true},
    {"OneInsideTheOther", {{0, 10}, {0, 10}}, {{4, 5}, {4, 5}}, true},
    {"SideBySide", {{0, 2}, {0, 2}}, {{3, 5}, {0, 2}}, false},
    {"SharingAnEdge", {{0, 2}, {0, 2}}, {{2, 4}, {0, 2}}, false},
    {"OneAboveTheOther", {{0, 2}, {0, 2}}, {{0, 2}, {2.5, 4}}, false},
    {"SameColumnApartInHeight", {{0, 9}, {-30, -26}}, {{2, 4}, {-25, -15}}, false},
    {"SameRowApartAcross", {{0, 1}, {-25, -15}}, {{2, 4}, {-25, -15}}, false},
};

INSTANTIATE_TEST_SUITE_P(Boxes, OverlapTest, ::testing::ValuesIn(kOverlapCases), rowName);

struct NudgeCase {
    const char* name;
    Extent text;
    Extent taken;
    double expectedLow;
};

class NudgeTest : public ::testing::TestWithParam<NudgeCase> {};

// On a line from 0 to 10, with a gap of 0.5 between texts.
TEST_P(NudgeTest, TextMovesJustClearOfTheOneAlreadyThere)
{
    const NudgeCase& c = GetParam();
    constexpr double kGap = 0.5;
    constexpr Extent kLine{0, 10};
    const double low = nudgeAlongLine(c.text, c.taken, kGap, kLine);
    EXPECT_DOUBLE_EQ(low, c.expectedLow);
    // Whatever the move, the text keeps its width and must end up clear of the taken extent.
    EXPECT_FALSE(overlaps(Extent{low, low + (c.text.high - c.text.low)}, c.taken));
}

// Traces with gap 0.5: moving right puts low at taken.high + 0.5, e.g. 4.5. Moving left puts high
// at taken.low − 0.5, e.g. 3.5 − 2 = 1.5. For {7.5, 9.5} the right side would end at 11.5, past
// the line's 10, so it goes left to 4.5. For {2, 8} neither side fits and the equal centres choose
// the right, giving 9.5.
const NudgeCase kNudgeCases[] = {
    {"ClearStaysPut", {6, 8}, {2, 4}, 6},
    {"TouchingStaysPut", {4, 6}, {2, 4}, 4},
    {"OverlapOnTheRightMovesRight", {3, 5}, {2, 4}, 4.5},
    {"OverlapOnTheLeftMovesLeft", {3, 5}, {4, 6}, 1.5},
    {"SameCentreMovesRight", {2, 4}, {2, 4}, 4.5},
    {"NoRoomOnTheRightGoesLeft", {7.5, 9.5}, {7, 9}, 4.5},
    {"NoRoomOnTheLeftGoesRight", {0.5, 2.5}, {1, 3}, 3.5},
    {"NoRoomEitherSideKeepsItsSide", {2, 8}, {1, 9}, 9.5},
};

INSTANTIATE_TEST_SUITE_P(Line, NudgeTest, ::testing::ValuesIn(kNudgeCases), rowName);

struct PlaceCase {
    const char* name;
    std::array<TextBox, 3> places;
    std::size_t expected;
};

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// Against a legend-like box from (20, -25) to (40, -15).
TEST_P(PlaceTest, FirstPlaceClearOfTheTakenBoxWins)
{
    const PlaceCase& c = GetParam();
    constexpr TextBox kTaken{{20, 40}, {-25, -15}};
    EXPECT_EQ(firstClearPlace(c.places, kTaken), c.expected);
}

// Against the taken box, only kAboveLine shares area, with both extents crossing; the other three
// lie clear on one extent.
constexpr TextBox kAboveLine{{10, 70}, {-22, -18}};
constexpr TextBox kBelowLine{{10, 70}, {-30, -26}};
constexpr TextBox kAboveBox{{10, 70}, {-14, -10}};
constexpr TextBox kRightOfBox{{41, 70}, {-22, -18}};

// When no place is clear the first is returned, index 0.
const PlaceCase kPlaceCases[] = {
    {"FirstClear", {{kAboveBox, kBelowLine, kAboveLine}}, 0},
    {"SecondClear", {{kAboveLine, kBelowLine, kAboveBox}}, 1},
    {"OnlyTheLastClear", {{kAboveLine, kAboveLine, kRightOfBox}}, 2},
    {"NoneClearKeepsTheFirst", {{kAboveLine, kAboveLine, kAboveLine}}, 0},
};

INSTANTIATE_TEST_SUITE_P(Boxes, PlaceTest, ::testing::ValuesIn(kPlaceCases), rowName);

}  // namespace
}  // namespace kavenda
