#include "cli/report.h"

#include "cli/utf8_text.h"
#include "common/csv_cell.h"
#include "common/decimal_number.h"
#include "common/format_value.h"
#include "common/shortest_text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kavenda::cli {
namespace {

// Appends the shortest text that reads back as the same double.
void appendFullPrecision(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0.0)
        value = 0.0;  // no "-0"
    appendShortestText(out, value);
}

// Printable ASCII without a quote or backslash stands in JSON as it is.
bool isPlainJson(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

// Appends a JSON string of the text, which is always well-formed UTF-8.
void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    if (isPlainJson(text)) {
        out.append(text);
        out += '"';
        return;
    }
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
    out += '"';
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

// Appends a text cell: one that a spreadsheet would run as a formula is
// kept as text by a leading apostrophe; numbers stay as they are.
void appendCsvText(std::string& out, const std::string& text)
{
    if (startsFormula(text) && !isNumberText(text))
        appendCsvCell(out, "'" + text);
    else
        appendCsvCell(out, text);
}

// Appends a number in its unit at full precision, or a flag; neither needs
// quoting in CSV or JSON.
void appendExact(std::string& out, const Field& field)
{
    if (const auto* number = std::get_if<double>(&field.value))
        appendFullPrecision(out, exportedNumber(field, *number));
    else
        out += std::get<bool>(field.value) ? "true" : "false";
}

bool hasNoValue(const Field& field)
{
    return std::holds_alternative<std::monostate>(field.value);
}

}  // namespace

double exportedNumber(const Field& field, double number)
{
    constexpr double kPercent = 100.0;
    return field.pattern.find('%') == std::string_view::npos ? number : number * kPercent;
}

std::string jsonText(std::string_view text)
{
    std::string out;
    appendJsonString(out, text);
    return out;
}

std::string jsonRecord(const Record& record, const std::string& indent)
{
    std::string out = "{";
    for (std::size_t i = 0; i < record.size(); ++i) {
        out += i ? ",\n" : "\n";
        out += indent;
        out += "  ";
        appendJsonString(out, record[i].name);
        out += ": ";
        if (const auto* text = std::get_if<std::string>(&record[i].value))
            appendJsonString(out, *text);
        else if (hasNoValue(record[i]))
            out += "null";
        else
            appendExact(out, record[i]);
    }
    return out + "\n" + indent + "}";
}

std::string csvHeader(const Record& record)
{
    std::string out;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i)
            out += ',';
        appendCsvCell(out, record[i].name);
    }
    return out + '\n';
}

std::string csvRow(const Record& record)
{
    std::string out;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i)
            out += ',';
        if (const auto* text = std::get_if<std::string>(&record[i].value))
            appendCsvText(out, *text);
        else if (!hasNoValue(record[i]))
            appendExact(out, record[i]);
    }
    return out + '\n';
}

std::string shownText(const Field& field)
{
    if (field.notAvailable || hasNoValue(field))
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
