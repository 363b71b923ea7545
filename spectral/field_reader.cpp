/*
 * Splits a stream into fields, reading its buffer one character at a time, and reads numbers from
 * those fields. next() skips leading blanks, takes a quoted or unquoted field, records how it
 * ended, then consumes its separator so the following call starts at the next field. Once a field
 * passes the limit, tooLong_ makes atEnd true and the reading ends. readNumber parses leniently;
 * readWholeNumber demands the whole trimmed field.
 */
#include "spectral/field_reader.h"

#include "common/decimal_number.h"

#include <algorithm>
#include <istream>
#include <iterator>

namespace kavenda {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

bool isSeparator(int c)
{
    return c == ',' || c == '\n' || c == '\r';
}

}  // namespace

FieldReader::FieldReader(std::istream& stream, std::size_t fieldLimit)
    : buffer_(stream.rdbuf()), fieldLimit_(fieldLimit)
{
}

bool FieldReader::atEnd()
{
    return buffer_ == nullptr || tooLong_ || buffer_->sgetc() == kEnd;
}

void FieldReader::skipBlanks()
{
    while (isBlank(buffer_->sgetc()))
        buffer_->sbumpc();
}

void FieldReader::skipSeparator()
{
    const int c = buffer_->sbumpc();
    // CR LF is consumed as one separator, so "a\r\nb" gives two fields with no empty one between;
    // a lone CR ends a line too.
    if (c == '\r' && buffer_->sgetc() == '\n')
        buffer_->sbumpc();
}

// Appends one character; false once the field would pass the limit.
bool FieldReader::append(std::string& field, int c)
{
    // Checked before appending: with a limit of 3, the fourth character sets tooLong_.
    if (field.size() == fieldLimit_) {
        tooLong_ = true;
        return false;
    }
    field += static_cast<char>(c);
    return true;
}

std::optional<std::string> FieldReader::next()
{
    if (atEnd())
        return std::nullopt;
    skipBlanks();
    std::string field;
    int c = buffer_->sgetc();
    if (c == '"') {
        buffer_->sbumpc();
        // Without a closing quote the field runs to the end of the text; the closing quote itself
        // is consumed here.
        while ((c = buffer_->sbumpc()) != kEnd && c != '"')
            if (!append(field, c))
                return std::nullopt;
        // Whatever follows the closing quote up to the separator is dropped.
        while ((c = buffer_->sgetc()) != kEnd && !isSeparator(c))
            buffer_->sbumpc();
    } else {
        while ((c = buffer_->sgetc()) != kEnd && !isSeparator(c)) {
            if (!append(field, c))
                return std::nullopt;
            buffer_->sbumpc();
        }
        // Only unquoted fields are trimmed; an all-blank field finds npos and becomes empty.
        const std::size_t last = field.find_last_not_of(" \t");
        field.erase(last == std::string::npos ? 0 : last + 1);
    }
    // c is the character that stopped the field: end of text, comma, or CR or LF.
    lastEnd_ = c == kEnd ? FieldEnd::text : c == ',' ? FieldEnd::comma : FieldEnd::line;
    if (c != kEnd)
        skipSeparator();
    return field;
}

std::optional<double> readNumber(std::string_view field)
{
    std::string text;
    // A copy is made only when blanks occur, so "1 000" reads as 1000.
    const bool blanks = std::any_of(field.begin(), field.end(), isBlank);
    if (blanks)
        std::copy_if(field.begin(), field.end(), std::back_inserter(text), [](char c) { return !isBlank(c); });
    const DecimalNumber number = leadingDecimal(blanks ? std::string_view(text) : field);
    if (number.length == 0)
        return 0.0;
    return number.value;
}

StrictNumber readWholeNumber(std::string_view field, int powerOfTen)
{
    const std::size_t first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // " 5 " becomes "5".
    const std::string_view text = field.substr(first, field.find_last_not_of(" \t") - first + 1);
    const DecimalNumber number = leadingDecimal(text, powerOfTen);
    // The number must cover the whole text: "5x" parses a length of 1 against 2 and is not a
    // number.
    if (number.length == 0 || number.length != text.size())
        return {};
    return {true, number.value};
}

}  // namespace kavenda
