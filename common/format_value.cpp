#include "common/format_value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kavenda {
namespace {

// The sections of a pattern, "positive;negative;zero", of which the last
// two may be missing; a fourth ';' belongs to the zero section.
struct Sections {
    std::array<std::string_view, 3> text;
    std::size_t count = 0;
};

Sections splitSections(std::string_view pattern)
{
    Sections sections;
    std::size_t start = 0;
    while (sections.count < 2) {
        const std::size_t end = pattern.find(';', start);
        if (end == std::string_view::npos)
            break;
        sections.text[sections.count++] = pattern.substr(start, end - start);
        start = end + 1;
    }
    sections.text[sections.count++] = pattern.substr(start);
    return sections;
}

// Fixed-point digits of a non-negative value, correctly rounded from its exact
// binary value (ties to even) and independent of the C locale. A percentage
// moves the decimal point two places instead of multiplying, which keeps the
// digits exact and cannot overflow.
std::string fixedDigits(double magnitude, int decimals, int minIntegerDigits, bool percent)
{
    const int shift = percent ? 2 : 0;
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                std::chars_format::fixed, decimals + shift);
    if (result.ec != std::errc())
        return "NA";
    std::string digits(buffer, result.ptr);
    if (shift > 0) {
        const std::size_t dot = digits.find('.');
        std::string integer = digits.substr(0, dot) + digits.substr(dot + 1, shift);
        const std::string fraction = digits.substr(dot + 1 + shift);
        integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
        digits = fraction.empty() ? integer : integer + "." + fraction;
    }
    const std::size_t point = digits.find('.');
    const std::size_t integerDigits = point == std::string::npos ? digits.size() : point;
    if (static_cast<int>(integerDigits) < minIntegerDigits)
        digits.insert(0, minIntegerDigits - integerDigits, '0');
    return digits;
}

std::string renderSection(std::string_view section, double magnitude)
{
    const std::size_t first = section.find('0');
    if (first == std::string_view::npos)
        return std::string(section);

    std::size_t last = first;
    while (last < section.size() && (section[last] == '0' || section[last] == '.'))
        ++last;
    const std::string_view run = section.substr(first, last - first);
    const std::size_t point = run.find('.');
    const int integerZeros = static_cast<int>(point == std::string_view::npos ? run.size() : point);
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(run.size() - point - 1);

    const bool percent = section.find('%') != std::string_view::npos;
    std::string text(section.substr(0, first));
    text += fixedDigits(magnitude, decimals, integerZeros, percent);
    text += section.substr(last);
    return text;
}

}  // namespace

std::string formatValue(double value, std::string_view pattern)
{
    if (!std::isfinite(value))
        return "NA";
    const Sections sections = splitSections(pattern);
    if (sections.count == 3 && value == 0.0)
        return renderSection(sections.text[2], 0.0);
    if (sections.count >= 2)
        return renderSection(value < 0.0 ? sections.text[1] : sections.text[0], std::fabs(value));
    std::string text = renderSection(sections.text[0], std::fabs(value));
    if (value < 0.0)
        text.insert(0, 1, '-');
    return text;
}

}  // namespace kavenda
