/*
 * Turns command-line arguments, or a jobs-file row recast as arguments, into JobInputs whose field
 * texts match what the window's fields would show. Each value must be a plain number or a word the
 * field itself shows, and the field's own acceptance must not refuse it. Bad values raise
 * UsageError naming the option, which file rows rewrite to column names; file-level problems raise
 * JobFileError. readFirstJob streams a file for its first job and only counts the rows after it.
 */
#include "prescription/job_reader.h"

#include "common/csv_reader.h"
#include "common/decimal_number.h"
#include "common/format_value.h"
#include "common/shortest_text.h"
#include "prescription/frame_catalog.h"
#include "prescription/job_columns.h"
#include "prescription/parse_entry.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kavenda {
namespace {

bool isCenterField(EntryField field)
{
    return field == EntryField::rtCenter || field == EntryField::ltCenter;
}

bool sameText(std::string_view a, std::string_view b)
{
    // The four-iterator std::equal also compares lengths, so "sph" matches "Sph" but "sp" does
    // not.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string trimmed(const std::string& text)
{
    // Text made only of whitespace trims to empty.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string rangeMessage(EntryField field, const std::string& typed)
{
    const EntryRule& rule = entryRule(field);
    std::string message = "--" + jobColumnName(field) + " must be a number from " + shortestText(rule.minimum)
                          + " to " + shortestText(rule.maximum);
    if (rule.minimumOnShownWhole)
        message += " (checked on the whole number shown)";
    return message + ", not '" + typed + "'";
}

// A decimal number and nothing else: "12abc" or "1,5", which the window's
// fields would read as 12 and 1, are mistakes on a command line or in a file.
bool isPlainNumber(const std::string& text)
{
    return wholeDecimal(text).has_value();
}

// A number, or a word the field itself shows for a value (Sph for a plano
// cylinder).
bool readsAsEntry(EntryField field, const std::string& text)
{
    // A word passes only if formatting its parsed value gives the same text back, ignoring case.
    return isPlainNumber(text)
           || (!text.empty() && sameText(text, formatValue(parseEntry(text), entryRule(field).pattern)));
}

// The text a field shows once the value is typed into it and left, which is
// what the calculation reads: a sphere of 1.234 is +1.23, an axis of 0.6 is
// 001. A value the field refuses (the window silently brings the previous
// value back) is an error here.
std::string acceptedText(EntryField field, const std::string& typed)
{
    const std::string text = trimmed(typed);
    if (!readsAsEntry(field, text))
        throw UsageError(rangeMessage(field, typed));
    // A refused entry falls back to the record's value; one beyond the range
    // there tells the refusal apart from every accepted value.
    PrescriptionJob probe = startJob();
    // maximum + 1 lies outside the range, so if acceptEntry leaves it in place the entry was
    // refused; with a maximum of 30 the probe holds 31.
    const double refused = entryRule(field).maximum + 1.0;
    entryValue(probe, field) = refused;
    const AcceptedEntry entry = acceptEntry(probe, field, text);
    if (entry.value == refused)
        throw UsageError(rangeMessage(field, typed));
    return entry.text;
}

int readFrame(const Arguments& args)
{
    // With no frame given, row 0 is used.
    if (!args.has(kFrameColumn))
        return 0;
    const std::string value = trimmed(args.value(kFrameColumn, ""));
    std::string names;
    for (std::size_t row = 0; row < kFrameCount; ++row) {
        if (sameText(frameCatalog[row].name, value))
            return static_cast<int>(row);
        names += (row ? ", " : "") + std::string(frameCatalog[row].name);
    }
    int row = -1;
    // The parse must use up the whole text, so "2x" fails. A negative number parses but fails the
    // bound.
    const auto result = std::from_chars(value.data(), value.data() + value.size(), row);
    if (result.ec == std::errc() && result.ptr == value.data() + value.size() && row >= 0
        && row < static_cast<int>(kFrameCount))
        return row;
    throw UsageError("--frame must be a frame name (" + names + ") or a row number from 0 to "
                     + std::to_string(kFrameCount - 1));
}

bool readYesNo(const Arguments& args, const std::string& name, bool fallback)
{
    // In the choice list yes is index 0 and no is index 1, and the fallback maps to the same
    // indices.
    return readChoice(args, name, {kYes, kNo}, fallback ? 0 : 1) == 0;
}

PrescriptionOptions readOptions(const Arguments& args)
{
    // A default-built PrescriptionOptions supplies each switch's fallback.
    const PrescriptionOptions start;
    PrescriptionOptions options;
    options.autoCenter = readYesNo(args, kAutoCenterColumn, start.autoCenter);
    options.roundEighths = readYesNo(args, kRoundEighthsColumn, start.roundEighths);
    options.readingLevel = static_cast<int>(
        readNumber(args, kReadingLevelColumn, PrescriptionOptions::readingLevelField, "0"));
    options.ocAtPupil = readYesNo(args, kOcAtPupilColumn, start.ocAtPupil);
    options.dynamicMag = readYesNo(args, kDynamicMagColumn, start.dynamicMag);
    options.compensation = static_cast<TiltCompensation>(
        readChoice(args, kCompensationColumn, compensationMethods(), static_cast<int>(start.compensation)));
    return options;
}

// A reason for a row of the file, which names columns without dashes; a
// dash in the user's own value stays as typed.
std::string columnReason(std::string message)
{
    for (const OptionInfo& column : jobColumns()) {
        const std::string option = "--" + column.name;
        // After the two dashes are erased the search starts again at the same place, where the
        // name no longer follows "--". Inside "--frame-panto", "--frame" is followed by '-', so it
        // is not erased.
        for (auto at = message.find(option); at != std::string::npos; at = message.find(option, at)) {
            const std::size_t end = at + option.size();
            const bool wholeName = end == message.size() || !(std::isalnum(static_cast<unsigned char>(message[end]))
                                                              || message[end] == '-');
            if (wholeName)
                message.erase(at, 2);
            else
                at = end;
        }
    }
    return message;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

JobInputs readJobInputs(const Arguments& args)
{
    JobInputs inputs;
    // Options are read first so that autoCenter is known when the centre fields are checked.
    inputs.options = readOptions(args);
    for (const EntryField field : allEntryFields()) {
        const std::string name = jobColumnName(field);
        if (!args.has(name)) {
            // A field that is not given takes its start text, as a fresh window shows it.
            inputs.texts[static_cast<std::size_t>(field)] = startText(field);
            continue;
        }
        if (isCenterField(field) && inputs.options.autoCenter)
            throw UsageError("--" + name + " is calculated while --auto-center is yes; give --auto-center no "
                             "to enter it");
        inputs.texts[static_cast<std::size_t>(field)] = acceptedText(field, args.value(name, ""));
    }
    inputs.frameIndex = readFrame(args);
    inputs.materialIndex = readMaterial(args);
    return inputs;
}

std::vector<std::string> readJobColumns(const std::vector<std::string>& header)
{
    const std::vector<OptionInfo>& options = jobColumns();
    std::vector<std::string> names;
    for (const std::string& cell : header) {
        // Header names are trimmed and lowercased, but the error shows the cell as it was typed.
        std::string name = lowerCase(trimmed(cell));
        const bool known = std::any_of(options.begin(), options.end(),
                                       [&name](const OptionInfo& option) { return option.name == name; });
        if (!known)
            throw JobFileError("has the unknown column '" + cell + "' (columns are named as the options, "
                               "e.g. rt-sphere)");
        if (std::find(names.begin(), names.end(), name) != names.end())
            throw JobFileError("names the column '" + name + "' twice");
        names.push_back(name);
    }
    return names;
}

JobInputs readJobRecord(const std::vector<std::string>& cells, const std::vector<std::string>& columns)
{
    if (cells.size() != columns.size())
        throw UsageError("has " + std::to_string(cells.size()) + " cells for the " + std::to_string(columns.size())
                         + " columns of the header");
    std::vector<std::string> words;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Empty cells are left out, so those fields take their start text like missing options.
        if (trimmed(cells[i]).empty())
            continue;
        words.push_back("--" + columns[i]);
        words.push_back(cells[i]);
    }
    try {
        return readJobInputs(Arguments(words, jobColumns()));
    } catch (const UsageError& error) {
        // Errors from a file row are rewritten to use column names instead of option names.
        throw UsageError(columnReason(error.what()));
    }
}

FirstJob readFirstJob(const std::filesystem::path& path)
{
    InputFile file(path, kJobsFileLimit, InputKind::text);
    CsvReader rows(file.stream());
    const auto checkFile = [&file] {
        if (file.fault() != InputFault::none)
            throw JobFileError("cannot be read: " + file.faultText());
    };
    const std::optional<std::vector<std::string>> header = rows.next();
    // The stream's fault is checked after each read, since a read can fail partway through the
    // file.
    checkFile();
    if (!header)
        throw JobFileError("is empty; its first row names the columns");
    const std::vector<std::string> columns = readJobColumns(*header);

    FirstJob first;
    const std::optional<std::vector<std::string>> record = rows.next();
    checkFile();
    if (!record)
        throw JobFileError("holds no job; a job is a row after the header");
    try {
        first.inputs = readJobRecord(*record, columns);
    } catch (const UsageError& error) {
        throw JobFileError("has a job it cannot read on line " + std::to_string(rows.recordLine()) + ": "
                           + error.what());
    }
    // Rows after the first are only counted, not parsed, so rows that cannot be read count too.
    for (first.jobCount = 1; rows.next(); ++first.jobCount) {
    }
    checkFile();
    return first;
}

}  // namespace kavenda
