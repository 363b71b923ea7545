#include "spectral/filter_files.h"

#include "common/format_value.h"
#include "common/shown_text.h"
#include "common/rounding.h"
#include "spectral/field_reader.h"
#include "spectral/unscramble_field.h"
#include "spectral/user_filter_record.h"
#include "spectral/user_records.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace kavenda {
namespace {

constexpr char kMissingDataLine[] =
    "Please ensure that the 'kavenda.dat' file is located in the Kavenda program directory.";
constexpr char kCountCaption[] = "Total lens filters loaded: ";
constexpr char kLineEnd = '\r';

constexpr double kPercent = 0.01;

// Fields of a data record.
constexpr int kDataRecordFields = 5 + kSampleCount;

// Thrown at a read error and caught by the reader whose reading it ends.
struct ReadFault {
    RecordFault fault;
    RecordField field = RecordField::name;
    int sample = 0;
};

// The fields of a data file with every fault turned into a ReadFault naming
// the field it struck.
class RecordFields {
public:
    explicit RecordFields(FieldReader& fields) : fields_(fields) {}

    bool atEnd() { return fields_.atEnd(); }
    int taken() const { return taken_; }

    // The first field of a record: nothing when it is longer than the limit.
    std::optional<std::string> name() { return fields_.next(); }

    std::string text()
    {
        std::optional<std::string> field = fields_.next();
        if (!field)
            throw ReadFault{RecordFault::cutShort};
        ++taken_;
        return std::move(*field);
    }

    // Passes over up to `count` fields, fewer where the file ends.
    void skip(int count)
    {
        for (int i = 0; i < count && fields_.next(); ++i)
            ++taken_;
    }

    // A data-file field, stored plain or scrambled.
    double storedNumber(RecordField field, int sample = 0)
    {
        const std::string stored = text();
        if (stored.empty())
            throw ReadFault{RecordFault::emptyField, field, sample};
        const std::optional<std::string> plain = unscrambleField(stored);
        if (!plain)
            throw ReadFault{RecordFault::unscramble, field, sample};
        return plainNumber(*plain, field, sample);
    }

private:
    static double plainNumber(const std::string& text, RecordField field, int sample)
    {
        const std::optional<double> value = readNumber(text);
        if (!value)
            throw ReadFault{RecordFault::tooLarge, field, sample};
        return *value;
    }

    FieldReader& fields_;
    int taken_ = 0;
};

// A transmittance of the data file above 1 is read as a percentage, value
// by value.
double asFraction(double value)
{
    return value > 1.0 ? value * kPercent : value;
}

std::int16_t companionOffset(double stored)
{
    const double offset = roundHalfEven(stored);
    using Limits = std::numeric_limits<std::int16_t>;
    if (offset < Limits::min() || offset > Limits::max())
        throw ReadFault{RecordFault::companionRange, RecordField::companionOffset};
    return static_cast<std::int16_t>(offset);
}

LensFilter dataFilter(RecordFields& fields)
{
    LensFilter filter;
    filter.companionOffset = companionOffset(fields.storedNumber(RecordField::companionOffset));
    filter.refractiveIndex = fields.storedNumber(RecordField::refractiveIndex);
    filter.abbeValue = fields.storedNumber(RecordField::abbeValue);
    filter.density = fields.storedNumber(RecordField::density);
    for (int i = 0; i < kSampleCount; ++i) {
        const double value = asFraction(fields.storedNumber(RecordField::transmittance, i));
        filter.transmittance[i] = isFraction(value) ? value : 0.0;
    }
    return filter;
}

// One reading of a filter file, record by record. Once the room is taken
// or a read error has ended the reading, the records that follow are still
// counted through to name them.
class FilterFileReading {
public:
    // A user's file is text; a data file's scrambled fields may hold any byte.
    FilterFileReading(const std::filesystem::path& path, FilterFileFormat format, const ReadingLimits& limits,
                      const RecordVisitor& visit)
        : input_(path, limits.fileBytes, format == FilterFileFormat::user ? InputKind::text : InputKind::bytes),
          fields_(input_.stream(), limits.fieldBytes),
          limits_(limits),
          visit_(visit)
    {
        summary_.empty = fields_.atEnd() && input_.fault() == InputFault::none;
    }

    // The data file: records of 106 fields, counted; empty fields before a
    // name are passed over.
    void readDataRecords()
    {
        RecordFields fields(fields_);
        while (!fields.atEnd()) {
            std::optional<std::string> name = fields.name();
            if (!name)
                break;
            if (name->empty())
                continue;
            RecordOutcome outcome;
            outcome.name = std::move(*name);
            std::optional<LensFilter> filter;
            if (stopped())
                fields.skip(kDataRecordFields - 1);
            else
                filter = readDataRecord(fields, outcome);
            hand(outcome, filter);
        }
    }

    // A user file: its header, then records as UserRecords splits them.
    void readUserRecords()
    {
        UserRecords records(fields_);
        if (!records.skipHeader()) {
            summary_.readError = true;
            return;
        }
        while (std::optional<UserRecordText> text = records.next()) {
            RecordOutcome outcome;
            outcome.name = text->name;
            std::optional<LensFilter> filter;
            if (!stopped() && text->shape == UserRecordText::Shape::cutShort)
                readFailed(outcome, {RecordFault::cutShort});
            else if (!stopped())
                filter = readUserFilter(*text, outcome);
            hand(outcome, filter);
        }
    }

    ReadingSummary finish()
    {
        summary_.fileFault = fileFault();
        if (summary_.fileFault == InputFault::longField)
            summary_.fileFaultText = "a field in it is longer than " + byteLimitText(limits_.fieldBytes);
        else
            summary_.fileFaultText = input_.faultText();
        if (summary_.fileFault != InputFault::none && stopped_ != RecordFault::listFull)
            summary_.readError = true;
        return std::move(summary_);
    }

private:
    InputFault fileFault() const
    {
        return fields_.fieldTooLong() ? InputFault::longField : input_.fault();
    }

    // Whether the records from here on are passed over as not read.
    bool stopped()
    {
        if (!stopped_ && static_cast<std::size_t>(summary_.count) >= limits_.room)
            stopped_ = RecordFault::listFull;
        return stopped_.has_value();
    }

    std::optional<LensFilter> readDataRecord(RecordFields& fields, RecordOutcome& outcome)
    {
        const int start = fields.taken();
        try {
            return dataFilter(fields);
        } catch (const ReadFault& fault) {
            readFailed(outcome, fault);
            fields.skip(kDataRecordFields - 1 - (fields.taken() - start));
            return std::nullopt;
        }
    }

    // A read error dropped the record being read and ends the reading.
    void readFailed(RecordOutcome& outcome, const ReadFault& fault)
    {
        outcome.fate = RecordFate::dropped;
        // A record cut short by a file fault lost the rest to the fault.
        outcome.fault = fault.fault == RecordFault::cutShort && fileFault() != InputFault::none
                            ? RecordFault::fileFault
                            : fault.fault;
        outcome.readError = true;
        outcome.field = fault.field;
        outcome.sample = fault.sample;
        summary_.readError = true;
        stopped_ = RecordFault::afterReadError;
    }

    // Counts a record and hands it on, a record passed over as not read.
    void hand(RecordOutcome& outcome, std::optional<LensFilter>& filter)
    {
        if (stopped_ && outcome.fate == RecordFate::loaded) {
            outcome.fate = RecordFate::notRead;
            outcome.fault = *stopped_;
        }
        if (filter) {
            filter->name = outcome.name;
            ++summary_.count;
        }
        ++summary_.records;
        visit_(outcome, filter ? &*filter : nullptr);
    }

    InputFile input_;
    FieldReader fields_;
    ReadingLimits limits_;
    const RecordVisitor& visit_;
    ReadingSummary summary_;
    std::optional<RecordFault> stopped_;
};

// The window's reading: into its list, up to its capacity and size limit.
LoadReport loadIntoList(const std::filesystem::path& path, FilterFileFormat format, FilterList& list)
{
    LoadReport report;
    const std::size_t room = list.size() < kFilterListCapacity ? kFilterListCapacity - list.size() : 0;
    static_cast<ReadingSummary&>(report) =
        readFilterFile(path, format, {room, kFilterFileLimit, FieldReader::kNoFieldLimit},
                       [&](RecordOutcome& outcome, LensFilter* filter) {
                           if (filter)
                               list.push_back(std::move(*filter));
                           report.records.push_back(std::move(outcome));
                       });
    return report;
}

std::string countText(int count)
{
    return kCountCaption + formatValue(count, "0");
}

// "record 3 ('Grey 40%')", counted from 1 in file order.
std::string recordText(const char* word, std::size_t index, const RecordOutcome& record)
{
    return word + std::to_string(index + 1) + " ('" + shownText(record.name) + "')";
}

// Why a reading gave no filter or ended before the end of its file; empty
// when neither.
std::string fileReason(const LoadReport& report)
{
    if (report.fileFault != InputFault::none)
        return report.fileFaultText;
    for (std::size_t i = 0; i < report.records.size(); ++i)
        if (report.records[i].readError)
            return recordText("record ", i, report.records[i]) + ": " + faultText(report.records[i]);
    if (report.empty)
        return "it is empty";
    if (report.records.empty())
        return "it holds no filter record";
    return {};
}


// The lines naming the records dropped, each with why (the first few of
// them), and the records not read.
std::string lostRecordLines(const LoadReport& report)
{
    std::string lines;
    std::size_t dropped = 0;
    std::optional<std::size_t> firstNotRead;
    std::size_t lastNotRead = 0;
    for (std::size_t i = 0; i < report.records.size(); ++i) {
        const RecordOutcome& record = report.records[i];
        if (record.fate == RecordFate::notRead) {
            firstNotRead = firstNotRead.value_or(i);
            lastNotRead = i;
        } else if (record.fate == RecordFate::dropped && !record.readError && dropped++ < kShownDroppedRecords) {
            lines += kLineEnd + recordText("Record ", i, record) + " dropped: " + faultText(record);
        }
    }
    if (dropped > kShownDroppedRecords)
        lines += kLineEnd + ("and " + std::to_string(dropped - kShownDroppedRecords) + " more");
    if (firstNotRead) {
        const std::string first = std::to_string(*firstNotRead + 1);
        lines += kLineEnd
                 + (lastNotRead == *firstNotRead ? "Record " + first
                                                  : "Records " + first + " to " + std::to_string(lastNotRead + 1))
                 + " not read: " + faultText(report.records[*firstNotRead]);
    }
    return lines;
}

}  // namespace

ReadingSummary readFilterFile(const std::filesystem::path& path, FilterFileFormat format,
                              const ReadingLimits& limits, const RecordVisitor& visit)
{
    FilterFileReading reading(path, format, limits, visit);
    if (format == FilterFileFormat::user)
        reading.readUserRecords();
    else
        reading.readDataRecords();
    return reading.finish();
}

LoadReport loadFilterData(const std::filesystem::path& path, FilterList& list)
{
    return loadIntoList(path, FilterFileFormat::data, list);
}

LoadReport loadUserFilters(const std::filesystem::path& path, FilterList& list)
{
    return loadIntoList(path, FilterFileFormat::user, list);
}

FilterListStart startFilterList(const std::filesystem::path& dataFile)
{
    FilterListStart start;
    const LoadReport report = loadFilterData(dataFile, start.filters);
    if (start.filters.empty()) {
        start.filters.push_back(temporaryLens());
        start.message = std::string(kFilterFileErrorLine) + kLineEnd + kMissingDataLine + kLineEnd
                        + fileProblemLine(dataFile.string(), fileReason(report)) + kLineEnd;
    } else if (report.readError) {
        start.message =
            std::string(kFilterFileErrorLine) + kLineEnd + fileProblemLine(dataFile.string(), fileReason(report)) + kLineEnd;
    }
    return start;
}

std::string userLoadMessage(const std::filesystem::path& path, const LoadReport& report)
{
    std::string message;
    if (report.readError)
        message =
            std::string(kFilterFileErrorLine) + kLineEnd + fileProblemLine(path.string(), fileReason(report)) + kLineEnd;
    message += countText(report.count);
    if (!report.readError && report.records.empty())
        message += kLineEnd
                   + fileProblemLine(path.string(), "it holds no filter record (the header ends at its first field "
                                                    "that is exactly 780)");
    return message + lostRecordLines(report);
}

}  // namespace kavenda
