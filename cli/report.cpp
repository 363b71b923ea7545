#include "cli/report.h"

#include "cli/utf8_text.h"
#include "common/decimal_number.h"
#include "common/format_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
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
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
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

std::string shown(const Field& field)
{
    if (field.notAvailable)
        return "NA";
    if (const auto* number = std::get_if<double>(&field.value))
        return formatValue(*number, field.pattern);
    if (const auto* flag = std::get_if<bool>(&field.value))
        return *flag ? "yes" : "no";
    return terminalText(std::get<std::string>(field.value));
}

std::string jsonValue(const Field& field)
{
    if (std::holds_alternative<std::string>(field.value))
        return jsonString(std::get<std::string>(field.value));
    return exact(field);
}

std::string jsonRecord(const Record& record, const std::string& indent)
{
    std::string out = "{";
    for (std::size_t i = 0; i < record.size(); ++i) {
        out += (i ? ",\n" : "\n") + indent + "  " + jsonString(record[i].name) + ": " + jsonValue(record[i]);
    }
    return out + "\n" + indent + "}";
}

// A section's object or array, its closing line at the indent.
std::string jsonSection(const Section& section, const std::string& indent)
{
    if (section.single && section.records.size() == 1)
        return jsonRecord(section.records[0], indent);
    const std::string inner = indent + "  ";
    std::string out = "[";
    for (std::size_t r = 0; r < section.records.size(); ++r)
        out += (r ? ",\n" : "\n") + inner + jsonRecord(section.records[r], inner);
    return out + (section.records.empty() ? "]" : "\n" + indent + "]");
}

std::string renderJson(const Report& report)
{
    std::string out = "{";
    for (std::size_t s = 0; s < report.size(); ++s)
        out += (s ? ",\n" : "\n") + std::string("  ") + jsonString(report[s].name) + ": " + jsonSection(report[s], "  ");
    return out + "\n}\n";
}

// The header row and the records of a section, as RFC 4180 rows.
std::string csvTable(const Section& section)
{
    const Record& header = sectionFields(section);
    if (header.empty())
        return {};
    std::ostringstream out;
    for (std::size_t i = 0; i < header.size(); ++i)
        out << (i ? "," : "") << csvCell(std::string(header[i].name));
    out << '\n';
    for (const Record& record : section.records) {
        for (std::size_t i = 0; i < record.size(); ++i)
            out << (i ? "," : "") << csvCell(csvValue(record[i]));
        out << '\n';
    }
    return out.str();
}

std::string renderCsv(const Report& report)
{
    std::string out;
    for (const Section& section : report) {
        if (section.records.empty())
            continue;
        out += (out.empty() ? "# " : "\n# ") + section.name + "\n" + csvTable(section);
    }
    return out;
}

// A single record reads best as name/value lines; several as columns.
std::string tableSection(const Section& section)
{
    std::ostringstream out;
    out << section.name << '\n';
    if (section.records.empty()) {
        out << "  (none)\n";
        return out.str();
    }
    if (section.single && section.records.size() == 1) {
        std::size_t width = 0;
        for (const Field& field : section.records[0])
            width = std::max(width, field.name.size());
        for (const Field& field : section.records[0])
            out << "  " << field.name << std::string(width - field.name.size() + 2, ' ') << shown(field) << '\n';
        return out.str();
    }
    const Record& header = section.records.front();
    std::vector<std::size_t> widths(header.size());
    for (std::size_t i = 0; i < header.size(); ++i)
        widths[i] = header[i].name.size();
    std::vector<std::vector<std::string>> cells;
    for (const Record& record : section.records) {
        std::vector<std::string> row;
        for (std::size_t i = 0; i < record.size() && i < widths.size(); ++i) {
            row.push_back(shown(record[i]));
            widths[i] = std::max(widths[i], row.back().size());
        }
        cells.push_back(std::move(row));
    }
    const auto printRow = [&out, &widths](const std::vector<std::string>& row) {
        out << ' ';
        for (std::size_t i = 0; i < row.size(); ++i)
            out << ' ' << std::string(widths[i] - row[i].size(), ' ') << row[i];
        out << '\n';
    };
    std::vector<std::string> names;
    for (const Field& field : header)
        names.emplace_back(field.name);
    printRow(names);
    for (const auto& row : cells)
        printRow(row);
    return out.str();
}

std::string renderTable(const Report& report)
{
    std::string out;
    for (std::size_t s = 0; s < report.size(); ++s)
        out += (s ? "\n" : "") + tableSection(report[s]);
    return out;
}

}  // namespace

double exportedNumber(const Field& field, double number)
{
    constexpr double kPercent = 100.0;
    return field.pattern.find('%') == std::string_view::npos ? number : number * kPercent;
}

const Record& sectionFields(const Section& section)
{
    return section.records.empty() ? section.columns : section.records.front();
}

std::string renderSection(const Section& section, Format format)
{
    switch (format) {
    case Format::json:
        return jsonSection(section, "") + "\n";
    case Format::csv:
        return csvTable(section);
    case Format::table:
        break;
    }
    return tableSection(section);
}

std::string renderReport(const Report& report, Format format)
{
    switch (format) {
    case Format::json:
        return renderJson(report);
    case Format::csv:
        return renderCsv(report);
    case Format::table:
        break;
    }
    return renderTable(report);
}

}  // namespace kavenda::cli
