#include "spectral/field_reader.h"

#include <charconv>
#include <istream>

namespace kavenda {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();
// Decimal exponents are read saturated here, far beyond the length of any
// field, so the saturation never changes which way a number falls.
constexpr long long kExponentLimit = 1'000'000'000'000;

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

bool isSeparator(int c)
{
    return c == ',' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

// Whether a decimal number that a double cannot hold is too large rather
// than too small (which reads as 0): the power of ten of its first
// significant digit is positive. The mantissa is digits with an optional
// point, the exponent digits with an optional sign (empty when absent).
bool overflows(std::string_view mantissa, std::string_view exponent)
{
    long long power = 0;
    bool negative = false;
    std::size_t pos = 0;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        negative = exponent[0] == '-';
        ++pos;
    }
    for (; pos < exponent.size() && power < kExponentLimit; ++pos)
        power = power * 10 + (exponent[pos] - '0');
    if (negative)
        power = -power;

    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::size_t firstSignificant = whole.find_first_not_of('0');
    if (firstSignificant != std::string_view::npos)
        return power + static_cast<long long>(whole.size() - firstSignificant) - 1 > 0;
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    const std::size_t leadingZeros = fraction.find_first_not_of('0');
    return power - static_cast<long long>(leadingZeros) - 1 > 0;
}

// The parts of a decimal number at the start of a text: an optional sign,
// digits with an optional point, and an exponent that counts only with at
// least one digit. The views point into the text.
struct DecimalText {
    bool negative = false;
    std::string_view mantissa;
    std::string_view exponent;  // after the 'e', sign included; empty if none
};

DecimalText scanDecimal(std::string_view text)
{
    DecimalText number;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t mantissaStart = pos;
    pos = skipDigits(text, pos);
    if (pos < text.size() && text[pos] == '.')
        pos = skipDigits(text, pos + 1);
    number.mantissa = text.substr(mantissaStart, pos - mantissaStart);
    number.exponent = text.substr(pos, 0);

    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t digitsStart = pos + 1;
        if (digitsStart < text.size() && (text[digitsStart] == '+' || text[digitsStart] == '-'))
            ++digitsStart;
        const std::size_t digitsEnd = skipDigits(text, digitsStart);
        if (digitsEnd > digitsStart)
            number.exponent = text.substr(pos + 1, digitsEnd - pos - 1);
    }
    return number;
}

}  // namespace

FieldReader::FieldReader(std::istream& stream) : buffer_(stream.rdbuf()) {}

bool FieldReader::atEnd()
{
    return buffer_ == nullptr || buffer_->sgetc() == kEnd;
}

void FieldReader::skipBlanks()
{
    while (isBlank(buffer_->sgetc()))
        buffer_->sbumpc();
}

void FieldReader::skipSeparator()
{
    const int c = buffer_->sbumpc();
    if (c == '\r' && buffer_->sgetc() == '\n')
        buffer_->sbumpc();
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
        while ((c = buffer_->sbumpc()) != kEnd && c != '"')
            field += static_cast<char>(c);
        // Whatever follows the closing quote up to the separator is dropped.
        while ((c = buffer_->sgetc()) != kEnd && !isSeparator(c))
            buffer_->sbumpc();
    } else {
        while ((c = buffer_->sgetc()) != kEnd && !isSeparator(c)) {
            field += static_cast<char>(c);
            buffer_->sbumpc();
        }
        const std::size_t last = field.find_last_not_of(" \t");
        field.erase(last == std::string::npos ? 0 : last + 1);
    }
    if (c != kEnd)
        skipSeparator();
    return field;
}

std::optional<double> readNumber(std::string_view field)
{
    std::string text;
    for (char c : field) {
        if (!isBlank(c))
            text += c;
    }
    const DecimalText number = scanDecimal(text);
    if (number.mantissa.find_first_of("0123456789") == std::string_view::npos)
        return 0.0;

    const std::string_view digits(number.mantissa.data(),
                                  number.exponent.data() + number.exponent.size() - number.mantissa.data());
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (overflows(number.mantissa, number.exponent))
            return std::nullopt;
        value = 0.0;
    }
    return number.negative ? -value : value;
}

}  // namespace kavenda
