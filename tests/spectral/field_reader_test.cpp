/*
 * Tests the field splitter and number handling used on filter files. FieldReader hands out one
 * field at a time from a stream, splitting at commas and at LF, CR LF or CR line ends, trimming
 * blanks around plain fields and keeping quoted text whole. A per-reader byte limit on a field
 * ends the text instead of growing a buffer. readNumber takes the leading decimal number of a
 * field, and unscrambleField turns a stored scrambled field back into its text. The local scramble
 * helper mirrors the writer's encoding, so the tests can check unscrambling as a round trip.
 */
#include "spectral/field_reader.h"
#include "spectral/unscramble_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace kavenda {
namespace {

// Calls next only while atEnd is false, so the dereference relies on next giving a value whenever
// the reader is not at its end.
std::vector<std::string> allFields(const std::string& text)
{
    std::istringstream stream(text);
    FieldReader reader(stream);
    std::vector<std::string> fields;
    while (!reader.atEnd())
        fields.push_back(*reader.next());
    return fields;
}

TEST(FieldReader, SplitsAtCommasAndLineEnds)
{
    using Fields = std::vector<std::string>;
    struct Row {
        const char* name;
        std::string text;
        Fields fields;
    };
    // A line end closes a field just as a comma does. So "a,\nb" yields an empty field between a
    // and b, and an empty line yields one empty field, while a final line end adds no field.
    const Row rows[] = {
        {"commas", "a,b,c", {"a", "b", "c"}},
        {"LF line ends", "a\nb\n", {"a", "b"}},
        {"CR LF line ends", "a\r\nb\r\n", {"a", "b"}},
        {"CR line ends", "a\rb\r", {"a", "b"}},
        {"an empty line", "a\n\nb", {"a", "", "b"}},
        {"two separators in a row", "a,,b", {"a", "", "b"}},
        {"a line ending in a comma", "a,\nb", {"a", "", "b"}},
        {"blanks around unquoted fields", "  a  ,\tb\t,c d ", {"a", "b", "c d"}},
        {"a quoted field keeps its commas", "\"x, y\",z", {"x, y", "z"}},
        {"a quoted field keeps its blanks", "  \" padded \" ,z", {" padded ", "z"}},
        {"text after a closing quote is dropped", "\"x\" junk,z", {"x", "z"}},
        {"a quoted field runs over line ends", "\"two\nlines\",z", {"two\nlines", "z"}},
        {"an unclosed quote runs to the end", "a,\"open", {"a", "open"}},
        {"an empty quoted field", "\"\",z", {"", "z"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(allFields(row.text), row.fields) << row.name;
}

TEST(FieldReader, ReadingPastTheEndGivesNothing)
{
    std::istringstream stream("only");
    FieldReader reader(stream);
    // After the last field, atEnd turns true and next gives std::nullopt. An empty stream is at
    // its end before any call.
    EXPECT_EQ(reader.next(), "only");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.next(), std::nullopt);

    std::istringstream empty("");
    FieldReader emptyReader(empty);
    EXPECT_TRUE(emptyReader.atEnd());
    EXPECT_EQ(emptyReader.next(), std::nullopt);
}

// A field of the limit is read; one byte longer ends the text there, with
// the fields before it read, whether it is quoted or plain, and whatever
// length of text follows.
TEST(FieldReader, FieldLongerThanTheLimitEndsTheText)
{
    constexpr std::size_t kLimit = 8;
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> fields;
        bool tooLong;
    };
    // Nine bytes, one over the limit of 8, used by the too-long rows.
    const std::string longer(kLimit + 1, 'x');
    // In the plain too-long row, a and b are given and the 9-byte field stops the reading, so c
    // and d never come. The 100 leading blanks do not count toward the limit. The NUL run contains
    // no separator, so it forms a single oversized field and nothing is read.
    const Row rows[] = {
        {"a field of the limit", "a," + std::string(kLimit, 'x') + ",b", {"a", std::string(kLimit, 'x'), "b"}, false},
        {"a quoted field of the limit", "\"" + std::string(kLimit, 'q') + "\",b", {std::string(kLimit, 'q'), "b"},
         false},
        {"blanks before a field do not count", std::string(100, ' ') + "abc,d", {"abc", "d"}, false},
        {"a plain field too long", "a,b," + longer + ",c,d", {"a", "b"}, true},
        {"a quoted field too long", "a,\"" + longer + "\",c", {"a"}, true},
        {"an open quote that never closes", "a,\"" + std::string(10'000, 'o'), {"a"}, true},
        {"text without separators", std::string(100'000, '\0'), {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::istringstream stream(row.text);
        FieldReader reader(stream, kLimit);
        std::vector<std::string> fields;
        // Reads until next gives nothing. Then, in every case, it checks whether the reader
        // flagged a long field and that it is at its end.
        for (std::optional<std::string> field = reader.next(); field; field = reader.next())
            fields.push_back(*field);
        EXPECT_EQ(fields, row.fields);
        EXPECT_EQ(reader.fieldTooLong(), row.tooLong);
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(ReadNumber, TakesTheLeadingDecimalNumber)
{
    struct Row {
        const char* field;
        std::optional<double> value;
    };
    // Blanks inside a field are skipped, so "- 1 . 5" reads -1.5 and "1 2" reads 12. An exponent
    // marker with no digits is ignored, and a field without digits reads 0. A comma stops the
    // number, so "1,5" reads 1. Underflow reads 0, but overflow gives std::nullopt.
    const Row rows[] = {
        {"1.5", 1.5},        {"-0.25", -0.25},   {"+7", 7.0},           {".5", 0.5},
        {"5.", 5.0},         {"1e3", 1000.0},    {"2.5E-1", 0.25},      {"1e", 1.0},
        {"1e+", 1.0},        {"12abc", 12.0},    {"abc", 0.0},          {"", 0.0},
        {"-", 0.0},          {".", 0.0},         {"- 1 . 5", -1.5},     {"1 2", 12.0},
        {" 0.9192 ", 0.9192}, {"1,5", 1.0},      {"1e-999", 0.0},       {"0.0001e-400", 0.0},
        {"1e999", std::nullopt}, {"-1e999", std::nullopt}, {"123456789e305", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(readNumber(row.field), row.value) << '"' << row.field << '"';
}

TEST(ReadNumber, AHundredDigitsReadAsOneNumber)
{
    // Digits are never cut off after some count: the 101-digit field must equal 1e100 exactly.
    EXPECT_EQ(readNumber("1" + std::string(100, '0')), 1e100);
    EXPECT_EQ(readNumber(std::string(400, '9')), std::nullopt) << "about 1e400, too large for a double";
}

// Scrambling as the data file's writer does it: (code + offset) XOR position.
std::string scramble(const std::string& plain)
{
    // Positions count from 1, so the first byte is XORed with 1. Each byte is taken as unsigned
    // before the offset is added, then narrowed back to char after the XOR.
    std::string stored;
    for (std::size_t p = 1; p <= plain.size(); ++p)
        stored += static_cast<char>((static_cast<unsigned char>(plain[p - 1]) + kScrambleOffset) ^ p);
    return stored;
}

TEST(UnscrambleField, PlainFieldsPassUnchanged)
{
    // A first character from '-' to '9' (the minus sign, '.', '/' and the digits) marks a field as
    // plain, so each of these comes back as written.
    for (const char* field : {"0.9192", "-1", ".5", "/7", "9e-3", "1.586"})
        EXPECT_EQ(unscrambleField(field), field);
}

TEST(UnscrambleField, UndoesTheScramble)
{
    for (const char* plain : {"0.9192", "-1", "1.586", "30", "0", "0.00003", "1.2e-3", "100"}) {
        const std::string stored = scramble(plain);
        SCOPED_TRACE(plain);
        // A scrambled field starting in that range would be passed through unchanged, and the
        // round trip would prove nothing.
        ASSERT_FALSE(stored.front() >= '-' && stored.front() <= '9') << "would be taken as plain";
        EXPECT_EQ(unscrambleField(stored), plain);
    }
}

TEST(UnscrambleField, UnreadableFieldsGiveNothing)
{
    EXPECT_EQ(unscrambleField(""), std::nullopt) << "no first character";
    EXPECT_EQ(unscrambleField("\x01"), std::nullopt) << "(1 XOR 1) - 23 is below 0";
    // Position 255 is still decodable, so 255 scrambled zeros come back whole. The 256th byte is
    // what breaks the field.
    const std::string digits = scramble(std::string(255, '0'));
    EXPECT_EQ(unscrambleField(digits), std::string(255, '0'));
    EXPECT_EQ(unscrambleField(digits + 'A'), std::nullopt) << "(65 XOR 256) - 23 is above 255";
}

}  // namespace
}  // namespace kavenda
