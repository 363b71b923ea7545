#pragma once

#include <string>
#include <variant>
#include <vector>

namespace kavenda::cli {

// One value of a result record: a number shown by its window's display
// pattern in tables and at full precision in JSON and CSV, a text, or a flag.
struct Field {
    std::string name;
    std::variant<double, std::string, bool> value;
    std::string pattern = "0.00";
    // Tables show the number times this (radians as degrees, say).
    double shownScale = 1.0;
    // Tables show "NA" instead, as the window does for a lost ray.
    bool notAvailable = false;
};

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
};

using Report = std::vector<Section>;

enum class Format { table, csv, json };

std::string renderReport(const Report& report, Format format);

}  // namespace kavenda::cli
