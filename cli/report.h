#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kavenda::cli {

// One value of a result record: a number shown by its window's display
// pattern in tables and at full precision in JSON and CSV, a text, a flag,
// or no value at all (a result the calculation could not give: NA in
// tables, null in JSON, an empty cell in CSV).
// A number carries the unit its window shows in every format: a pattern
// with '%' shows a fraction as a percentage, and JSON and CSV carry that
// percentage too. Names, patterns and units are texts of static storage.
struct Field {
    std::string_view name;
    std::variant<double, std::string, bool, std::monostate> value;
    std::string_view pattern = "0.00";
    std::string_view unit = {};  // "D", "mm", "deg", "%", ...; empty for a plain number
    // Tables show "NA" instead, as the window does for a lost ray.
    bool notAvailable = false;
};

// The number JSON and CSV carry for a field: its value in its unit.
double exportedNumber(const Field& field, double number);

using Record = std::vector<Field>;

// What the records of a section count for in a batch: each a record of the
// input that gave results, or one that gave none (dropped, failed or not
// read). The exit status of a batch follows from these counts.
enum class Tally { none, results, failures };

// A named list of records of the same shape ("geometry", "rays", ...).
struct Section {
    std::string name;
    std::vector<Record> records;
    // A section of one record prints as an object in JSON, others as arrays.
    bool single = false;
    Tally tally = Tally::none;
    // The names and units of the records' fields, for a section that may
    // have none (values unused); empty when every run gives records.
    Record columns = {};
};

using Report = std::vector<Section>;

enum class Format { table, csv, json };

// A text as a JSON string, always well-formed UTF-8.
std::string jsonText(std::string_view text);

// The texts of a record in each format.
std::string jsonRecord(const Record& record, const std::string& indent);
std::string csvHeader(const Record& record);
std::string csvRow(const Record& record);
// A field as a table shows it: by its display pattern, "NA", yes or no.
std::string shownText(const Field& field);

// The fields of a section: those of its first record, else its columns.
const Record& sectionFields(const Section& section);

}  // namespace kavenda::cli
