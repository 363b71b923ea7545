#include "cli/report.h"

#include "cli/utf8_text.h"
#include "common/decimal_number.h"
#include "common/format_value.h"
#include "common/shortest_text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kavenda::cli {
namespace {

// Shortest text that reads back as the same double.
std::string fullPrecision(double value)
{
    if (!std::isfinite(value))
        return "null";
    if (value == 0.0)
        value = 0.0;  // no "-0"
    return shortestText(value);
}

// A JSON string of the text, which is always well-formed UTF-8.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : validUtf8(text)) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Characters that make a spreadsheet read a cell as a formula.
bool startsFormula(const std::string& text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// A number as text, such as "+3.00" or "-50.0%", which a spreadsheet reads
// as a number.
bool isNumberText(std::string_view text)
{
    if (!text.empty() && text.back() == '%')
        text.remove_suffix(1);
    return wholeDecimal(text).has_value();
}

// A text cell that a spreadsheet would run as a formula is kept as text by
// a leading apostrophe; numbers stay as they are.
std::string csvText(const std::string& text)
{
    return startsFormula(text) && !isNumberText(text) ? "'" + text : text;
}

std::string csvCell(const std::string& text)
{
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    std::string out = "\"";
    for (const char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string exact(const Field& field)
{
    if (const auto* number = std::get_if<double>(&field.value))
        return fullPrecision(exportedNumber(field, *number));
    if (const auto* flag = std::get_if<bool>(&field.value))
        return *flag ? "true" : "false";
    return std::get<std::string>(field.value);
}

std::string csvValue(const Field& field)
{
    if (const auto* text = std::get_if<std::string>(&field.value))
        return csvText(*text);
    return exact(field);
}

std::string jsonValue(const Field& field)
{
    if (std::holds_alternative<std::string>(field.value))
        return jsonString(std::get<std::string>(field.value));
    return exact(field);
}

}  // namespace

double exportedNumber(const Field& field, double number)
{
    constexpr double kPercent = 100.0;
    return field.pattern.find('%') == std::string_view::npos ? number : number * kPercent;
}

std::string jsonText(std::string_view text)
{
    return jsonString(text);
}

std::string jsonRecord(const Record& record, const std::string& indent)
{
    std::string out = "{";
    for (std::size_t i = 0; i < record.size(); ++i) {
        out += i ? ",\n" : "\n";
        out += indent;
        out += "  ";
        out += jsonString(record[i].name);
        out += ": ";
        out += jsonValue(record[i]);
    }
    return out + "\n" + indent + "}";
}

std::string csvHeader(const Record& record)
{
    std::string out;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i)
            out += ',';
        out += csvCell(std::string(record[i].name));
    }
    return out + '\n';
}

std::string csvRow(const Record& record)
{
    std::string out;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i)
            out += ',';
        out += csvCell(csvValue(record[i]));
    }
    return out + '\n';
}

std::string shownText(const Field& field)
{
    if (field.notAvailable)
        return "NA";
    if (const auto* number = std::get_if<double>(&field.value))
        return formatValue(*number, field.pattern);
    if (const auto* flag = std::get_if<bool>(&field.value))
        return *flag ? "yes" : "no";
    return terminalText(std::get<std::string>(field.value));
}

const Record& sectionFields(const Section& section)
{
    return section.records.empty() ? section.columns : section.records.front();
}

}  // namespace kavenda::cli
