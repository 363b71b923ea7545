#include "common/decimal_number.h"

#include <charconv>
#include <string>

namespace kavenda {
namespace {

// Decimal exponents are read saturated here, far beyond the length of any
// text, so the saturation never changes which way a number falls.
constexpr long long kExponentLimit = 1'000'000'000'000;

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

// The exponent's digits with an optional sign (empty when absent) as a
// number, saturated at kExponentLimit.
long long exponentValue(std::string_view exponent)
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
    return negative ? -power : power;
}

// Whether a decimal number that a double cannot hold is too large rather
// than too small: the power of ten of its first significant digit is
// positive. The mantissa is digits with an optional point.
bool overflows(std::string_view mantissa, long long power)
{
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

}  // namespace

DecimalNumber leadingDecimal(std::string_view text, int powerOfTen)
{
    std::size_t pos = 0;
    const bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t mantissaStart = pos;
    pos = skipDigits(text, pos);
    bool digits = pos > mantissaStart;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionStart = pos + 1;
        pos = skipDigits(text, fractionStart);
        digits = digits || pos > fractionStart;
    }
    if (!digits)
        return {};
    const std::string_view mantissa = text.substr(mantissaStart, pos - mantissaStart);
    std::string_view exponent;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t digitsStart = pos + 1;
        if (digitsStart < text.size() && (text[digitsStart] == '+' || text[digitsStart] == '-'))
            ++digitsStart;
        const std::size_t digitsEnd = skipDigits(text, digitsStart);
        if (digitsEnd > digitsStart) {
            exponent = text.substr(pos + 1, digitsEnd - pos - 1);
            pos = digitsEnd;
        }
    }

    DecimalNumber number;
    number.length = pos;
    const long long power = exponentValue(exponent) + powerOfTen;
    // A scaled number is read from its mantissa with the exponent moved, so
    // that it is rounded once.
    const std::string scaled = powerOfTen == 0 ? std::string() : std::string(mantissa) + 'e' + std::to_string(power);
    const std::string_view unsignedText =
        powerOfTen == 0 ? text.substr(mantissaStart, pos - mantissaStart) : std::string_view(scaled);
    double value = 0.0;
    const auto result = std::from_chars(unsignedText.data(), unsignedText.data() + unsignedText.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (overflows(mantissa, power))
            return number;
        value = 0.0;
    }
    number.value = negative ? -value : value;
    return number;
}

std::optional<double> wholeDecimal(std::string_view text, int powerOfTen)
{
    const DecimalNumber number = leadingDecimal(text, powerOfTen);
    if (number.length == 0 || number.length != text.size())
        return std::nullopt;
    return number.value;
}

}  // namespace kavenda
