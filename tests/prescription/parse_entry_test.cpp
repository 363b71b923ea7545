/*
 * Runs parseEntry over a table of texts and checks the number each one yields. Each ParseCase
 * pairs a text with its expected value, and one parameterised test covers every case. The cases
 * expect blanks anywhere in the text to be ignored and reading to stop at the first character that
 * cannot continue the number. They also cover E or D exponents, &H and &O prefixes, a result of
 * zero when no number comes first, and overflow clamped to the largest finite double with its
 * sign.
 */
#include "prescription/parse_entry.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kavenda {
namespace {

// Expected value for the overflow rows: 1E400 gives +kLargest and -1D999 gives -kLargest, not
// infinity.
constexpr double kLargest = std::numeric_limits<double>::max();

// One row of the table; name is passed to rowName to label the instantiated test.
struct ParseCase {
    const char* name;
    const char* text;
    double expected;
};

class ParseEntryTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseEntryTest, ReadsTheLeadingNumber)
{
    const ParseCase& c = GetParam();
    // EXPECT_DOUBLE_EQ allows a few ULPs, so texts like "+1.23" need not parse to the exact double
    // of the literal; the text is printed in quotes so blanks show up in a failure.
    EXPECT_DOUBLE_EQ(parseEntry(c.text), c.expected) << '"' << c.text << '"';
}

// Expected values are the number each text writes, read by hand.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseEntryTest,
    ::testing::Values(
        ParseCase{"whole", "2", 2.0},
        ParseCase{"negative", "-2", -2.0},
        ParseCase{"explicitPlus", "+1.25", 1.25},
        ParseCase{"shownSphere", "+1.23", 1.23},
        ParseCase{"paddedAxis", "046", 46.0},
        ParseCase{"leadingPoint", ".5", 0.5},
        ParseCase{"trailingPoint", "5.", 5.0},
        ParseCase{"negativeLeadingPoint", "-.25", -0.25},
        ParseCase{"blanksAround", "  13.5  ", 13.5},
        ParseCase{"blanksInside", "1 2 . 5", 12.5},
        ParseCase{"blankAfterSign", "-  3", -3.0},
        ParseCase{"tabAndLineFeed", "1\t5\n", 15.0},
        ParseCase{"sphWord", "Sph", 0.0},
        ParseCase{"empty", "", 0.0},
        ParseCase{"onlyBlanks", "   ", 0.0},
        ParseCase{"trailingLetters", "12abc", 12.0},
        ParseCase{"leadingLetters", "abc12", 0.0},
        ParseCase{"commaEndsNumber", "1,5", 1.0},
        ParseCase{"secondPointEndsNumber", "1.2.3", 1.2},
        ParseCase{"unitAfterNumber", "32.0 mm", 32.0},
        ParseCase{"exponentE", "1.5E2", 150.0},
        ParseCase{"exponentD", "1.5D2", 150.0},
        ParseCase{"exponentLowerCase", "2e1", 20.0},
        ParseCase{"negativeExponent", "25E-1", 2.5},
        ParseCase{"exponentWithoutDigits", "7E", 7.0},
        ParseCase{"exponentSignWithoutDigits", "7E+", 7.0},
        ParseCase{"blanksInExponent", "1 E 2", 100.0},
        ParseCase{"signAlone", "-", 0.0},
        ParseCase{"pointAlone", ".", 0.0},
        ParseCase{"doubleSign", "+-1", 0.0},
        ParseCase{"hexadecimal", "&H1F", 31.0},
        ParseCase{"hexadecimalLowerCase", "&hff", 255.0},
        ParseCase{"hexadecimalStopsAtNonDigit", "&H1G", 1.0},
        ParseCase{"octal", "&O17", 15.0},
        ParseCase{"octalStopsAtEight", "&O78", 7.0},
        ParseCase{"prefixWithoutDigits", "&H", 0.0},
        ParseCase{"ampersandAlone", "&", 0.0},
        ParseCase{"underflow", "1E-400", 0.0},
        ParseCase{"overflowIsLargestFinite", "1E400", kLargest},
        ParseCase{"negativeOverflow", "-1D999", -kLargest}),
    rowName);

}  // namespace
}  // namespace kavenda
