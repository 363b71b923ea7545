#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace kavenda {

// How a field ended: at a comma, at a line end, or at the end of the text.
enum class FieldEnd { comma, line, text };

// Reads the lens filter files as a stream of fields. Commas and line ends
// (LF, CR LF or CR) separate fields, so an empty line or two separators in a
// row give an empty field. Blanks before a field and after an unquoted field
// are not part of it. A field that begins with a double quote runs to the
// next double quote; the quotes are dropped and commas between them belong to
// the field. Line breaks carry no other meaning.
// A field longer than the reader's field limit (an open quote that never
// closes, a file without separators) ends the text there: the reader keeps
// no more than one field of that length, whatever the length of the file.
class FieldReader {
public:
    static constexpr std::size_t kNoFieldLimit = static_cast<std::size_t>(-1);

    explicit FieldReader(std::istream& stream, std::size_t fieldLimit = kNoFieldLimit);

    // True when no character is left to read, or a field proved too long.
    bool atEnd();

    // The next field, or nothing when the text has already ended (asking for
    // a field past the end is a read error of the file) or this field is
    // longer than the limit.
    std::optional<std::string> next();

    // True once a field was longer than the limit.
    bool fieldTooLong() const { return tooLong_; }

    // How the field last returned ended; a line end inside quotes belongs
    // to the field.
    FieldEnd lastEnd() const { return lastEnd_; }

private:
    void skipBlanks();
    void skipSeparator();
    bool append(std::string& field, int c);

    std::streambuf* buffer_;
    std::size_t fieldLimit_;
    bool tooLong_ = false;
    FieldEnd lastEnd_ = FieldEnd::text;
};

// The leading decimal number of a field, with blanks anywhere ignored: an
// optional sign, digits, an optional point with digits and an optional
// exponent ("-1.5e-3"). The point is the only decimal mark, whatever the
// locale. A field that does not begin with a number reads as 0; a number too
// large for a double gives nothing.
std::optional<double> readNumber(std::string_view field);

// A field of a user's file read strictly: the whole field, blanks at its ends
// aside, is one decimal number (an optional sign, digits, a point, an
// exponent). `isNumber` is false for anything else: an empty field, a
// letter, a look-alike of a digit from another alphabet, "5 0", "NaN",
// "inf". The value is the number times 10^powerOfTen, rounded once, and
// nothing when it is too large for a double.
struct StrictNumber {
    bool isNumber = false;
    std::optional<double> value;
};
StrictNumber readWholeNumber(std::string_view field, int powerOfTen = 0);

}  // namespace kavenda
