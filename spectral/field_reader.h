#pragma once

#include <iosfwd>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace kavenda {

// Reads the lens filter files as a stream of fields. Commas and line ends
// (LF, CR LF or CR) separate fields, so an empty line or two separators in a
// row give an empty field. Blanks before a field and after an unquoted field
// are not part of it. A field that begins with a double quote runs to the
// next double quote; the quotes are dropped and commas between them belong to
// the field. Line breaks carry no other meaning.
class FieldReader {
public:
    explicit FieldReader(std::istream& stream);

    // True when no character is left to read.
    bool atEnd();

    // The next field, or nothing when the text has already ended (asking for
    // a field past the end is a read error of the file).
    std::optional<std::string> next();

private:
    void skipBlanks();
    void skipSeparator();

    std::streambuf* buffer_;
};

// The leading decimal number of a field, with blanks anywhere ignored: an
// optional sign, digits, an optional point with digits and an optional
// exponent ("-1.5e-3"). The point is the only decimal mark, whatever the
// locale. A field that does not begin with a number reads as 0; a number too
// large for a double gives nothing.
std::optional<double> readNumber(std::string_view field);

}  // namespace kavenda
