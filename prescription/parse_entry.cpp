#include "prescription/parse_entry.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <system_error>

namespace kavenda {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

bool isIgnoredBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

std::string withoutBlanks(std::string_view text)
{
    std::string kept;
    for (char c : text)
        if (!isIgnoredBlank(c))
            kept += c;
    return kept;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Value of a digit in the given radix, or -1 when it is no digit of it.
int digitValue(char c, int radix)
{
    int value = -1;
    if (isDigit(c))
        value = c - '0';
    else if (std::isxdigit(static_cast<unsigned char>(c)))
        value = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    return value < radix ? value : -1;
}

// The whole number written by the leading digits of the given radix.
double readWhole(std::string_view digits, int radix)
{
    double value = 0.0;
    for (char c : digits) {
        const int d = digitValue(c, radix);
        if (d < 0)
            break;
        value = std::fmin(value * radix + d, kLargest);
    }
    return value;
}

std::size_t skipDigits(const std::string& s, std::size_t i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// Length of the longest leading run of s that forms a decimal number, 0 when
// there is none.
std::size_t decimalNumberLength(const std::string& s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t integerEnd = skipDigits(s, i);
    std::size_t end = integerEnd;
    bool hasDigits = integerEnd > i;
    if (end < s.size() && s[end] == '.') {
        const std::size_t fractionEnd = skipDigits(s, end + 1);
        hasDigits = hasDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!hasDigits)
        return 0;
    if (end < s.size() && std::strchr("EeDd", s[end]) != nullptr) {
        std::size_t e = end + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-'))
            ++e;
        const std::size_t exponentEnd = skipDigits(s, e);
        if (exponentEnd > e)
            end = exponentEnd;
    }
    return end;
}

// Reads a number beyond the range of a double in the classic locale: the
// largest finite double of its sign, or the nearest to zero.
double readOutOfRange(const std::string& number)
{
    std::istringstream stream(number);
    stream.imbue(std::locale::classic());
    double value = 0.0;
    stream >> value;
    return std::isfinite(value) ? value : std::copysign(kLargest, value);
}

// Reads a decimal number, whatever the C locale: from_chars, correctly
// rounded as the classic locale's stream is, which reads the rare number
// beyond the range of a double.
double readDecimal(std::string number)
{
    for (char& c : number)
        if (c == 'D' || c == 'd')
            c = 'e';
    const bool negative = number.front() == '-';
    const std::size_t start = number.front() == '+' || negative ? 1 : 0;
    double value = 0.0;
    const auto result = std::from_chars(number.data() + start, number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return readOutOfRange(number);
    return negative ? -value : value;
}

}  // namespace

double parseEntry(std::string_view text)
{
    const std::string s = withoutBlanks(text);
    if (s.size() >= 2 && s[0] == '&') {
        const char prefix = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        if (prefix == 'H')
            return readWhole(std::string_view(s).substr(2), 16);
        if (prefix == 'O')
            return readWhole(std::string_view(s).substr(2), 8);
    }
    const std::size_t length = decimalNumberLength(s);
    return length == 0 ? 0.0 : readDecimal(s.substr(0, length));
}

}  // namespace kavenda
