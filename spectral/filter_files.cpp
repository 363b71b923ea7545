#include "spectral/filter_files.h"

#include "common/format_value.h"
#include "common/rounding.h"
#include "spectral/field_reader.h"
#include "spectral/unscramble_field.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace kavenda {
namespace {

constexpr char kFileErrorLine[] = "Windows encountered a file error while loading the lens filter data.";
constexpr char kMissingDataLine[] =
    "Please ensure that the 'kavenda.dat' file is located in the Kavenda program directory.";
constexpr char kCountCaption[] = "Total lens filters loaded: ";
constexpr char kLineEnd = '\r';
// The header of a user file ends with the column of the last wavelength.
constexpr char kLastHeaderField[] = "780";

constexpr double kPercent = 0.01;
constexpr double kMinUserIndex = 1.0;
constexpr double kMaxUserIndex = 2.0;
constexpr double kMinUserAbbe = 20.0;
constexpr double kMaxUserAbbe = 60.0;
constexpr double kMinUserDensity = 1.0;  // g/cm3
constexpr double kMaxUserDensity = 5.0;  // g/cm3

// Fields of a data record, and of a user record (which has no companion offset).
constexpr int kDataRecordFields = 5 + kSampleCount;
constexpr int kUserRecordFields = 4 + kSampleCount;

// Thrown at a read error and caught by the reader whose reading it ends.
struct ReadFault {
    RecordFault fault;
    RecordField field = RecordField::name;
    int sample = 0;
};

// The fields of one file with every fault turned into a ReadFault naming the
// field it struck.
class RecordFields {
public:
    RecordFields(std::istream& stream, std::size_t fieldLimit) : fields_(stream, fieldLimit) {}

    bool atEnd() { return fields_.atEnd(); }
    bool fieldTooLong() const { return fields_.fieldTooLong(); }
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

    double number(RecordField field, int sample = 0) { return plainNumber(text(), field, sample); }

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

    FieldReader fields_;
    int taken_ = 0;
};

// A transmittance above 1 is read as a percentage.
double asFraction(double value)
{
    return value > 1.0 ? value * kPercent : value;
}

bool isFraction(double value)
{
    return value >= 0.0 && value <= 1.0;
}

std::int16_t companionOffset(double stored)
{
    const double offset = roundHalfEven(stored);
    using Limits = std::numeric_limits<std::int16_t>;
    if (offset < Limits::min() || offset > Limits::max())
        throw ReadFault{RecordFault::companionRange, RecordField::companionOffset};
    return static_cast<std::int16_t>(offset);
}

std::optional<LensFilter> readDataRecord(RecordFields& fields, RecordOutcome&)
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

// Notes the first value of a user record outside its range.
void checkUserValue(RecordOutcome& outcome, RecordField field, double value, bool acceptable, int sample = 0)
{
    if (acceptable || outcome.fault != RecordFault::none)
        return;
    outcome.fate = RecordFate::dropped;
    outcome.fault = RecordFault::outOfRange;
    outcome.field = field;
    outcome.value = value;
    outcome.sample = sample;
}

// A user record, or nothing when it fails the checks (the outcome says
// which value failed); all of its fields are read either way.
std::optional<LensFilter> readUserRecord(RecordFields& fields, RecordOutcome& outcome)
{
    LensFilter filter;
    filter.refractiveIndex = fields.number(RecordField::refractiveIndex);
    filter.abbeValue = fields.number(RecordField::abbeValue);
    filter.density = fields.number(RecordField::density);
    checkUserValue(outcome, RecordField::refractiveIndex, filter.refractiveIndex,
                   filter.refractiveIndex >= kMinUserIndex && filter.refractiveIndex <= kMaxUserIndex);
    checkUserValue(outcome, RecordField::abbeValue, filter.abbeValue,
                   filter.abbeValue >= kMinUserAbbe && filter.abbeValue <= kMaxUserAbbe);
    checkUserValue(outcome, RecordField::density, filter.density,
                   filter.density >= kMinUserDensity && filter.density <= kMaxUserDensity);
    for (int i = 0; i < kSampleCount; ++i) {
        double& t = filter.transmittance[i];
        t = asFraction(fields.number(RecordField::transmittance, i));
        checkUserValue(outcome, RecordField::transmittance, t, isFraction(t), i);
    }
    if (outcome.fault != RecordFault::none)
        return std::nullopt;
    return filter;
}

void skipUserHeader(RecordFields& fields)
{
    std::string field;
    do
        field = fields.text();
    while (field != kLastHeaderField && !fields.atEnd());
}

// One reading of a filter file, record by record. Once the room is taken
// or a read error has ended the reading, the records that follow are still
// counted through, field by field, to name them.
class FilterFileReading {
public:
    FilterFileReading(const std::filesystem::path& path, const ReadingLimits& limits, int fieldsPerRecord,
                      const RecordVisitor& visit)
        : input_(path, limits.fileBytes),
          fields_(input_.stream(), limits.fieldBytes),
          limits_(limits),
          fieldsPerRecord_(fieldsPerRecord),
          visit_(visit)
    {
        summary_.empty = fields_.atEnd() && input_.fault() == InputFault::none;
    }

    RecordFields& fields() { return fields_; }

    // Reads every record with readRecord(fields, outcome), which returns the
    // filter or nothing when it drops the record.
    template <class ReadRecord>
    void readRecords(ReadRecord readRecord)
    {
        while (!fields_.atEnd()) {
            std::optional<std::string> name = fields_.name();
            if (!name)
                break;
            if (name->empty())
                continue;
            RecordOutcome outcome;
            outcome.name = std::move(*name);
            if (!stopped_ && static_cast<std::size_t>(summary_.count) >= limits_.room)
                stopped_ = RecordFault::listFull;
            std::optional<LensFilter> filter;
            if (stopped_)
                passOver(outcome);
            else
                filter = read(outcome, readRecord);
            ++summary_.records;
            visit_(outcome, filter ? &*filter : nullptr);
        }
    }

    // A read error outside any record (an empty user file).
    void failed() { summary_.readError = true; }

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

    template <class ReadRecord>
    std::optional<LensFilter> read(RecordOutcome& outcome, ReadRecord readRecord)
    {
        const int start = fields_.taken();
        try {
            std::optional<LensFilter> filter = readRecord(fields_, outcome);
            if (filter) {
                filter->name = outcome.name;
                ++summary_.count;
            }
            return filter;
        } catch (const ReadFault& fault) {
            outcome.fate = RecordFate::dropped;
            // A record cut short by a file fault lost the rest to the fault.
            outcome.fault = fault.fault == RecordFault::cutShort && fileFault() != InputFault::none
                                ? RecordFault::fileFault
                                : fault.fault;
            outcome.field = fault.field;
            outcome.sample = fault.sample;
            summary_.readError = true;
            stopped_ = RecordFault::afterReadError;
            fields_.skip(fieldsPerRecord_ - 1 - (fields_.taken() - start));
            return std::nullopt;
        }
    }

    void passOver(RecordOutcome& outcome)
    {
        outcome.fate = RecordFate::notRead;
        outcome.fault = *stopped_;
        fields_.skip(fieldsPerRecord_ - 1);
    }

    InputFile input_;
    RecordFields fields_;
    ReadingLimits limits_;
    int fieldsPerRecord_;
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

// A value in a message: at most six significant digits, the point as the
// decimal mark whatever the locale.
std::string valueText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string fieldText(const RecordOutcome& record)
{
    switch (record.field) {
    case RecordField::companionOffset:
        return "the companion offset";
    case RecordField::refractiveIndex:
        return "nd";
    case RecordField::abbeValue:
        return "the Abbe value";
    case RecordField::density:
        return "the density";
    case RecordField::transmittance:
        return "the transmittance at " + valueText(wavelengthAt(record.sample)) + " nm";
    case RecordField::name:
        break;
    }
    return "the name";
}

// "is 2.1, outside 1 to 2" for a value of a user record out of its range.
std::string rangeText(const RecordOutcome& record)
{
    const auto range = [](double value, double minimum, double maximum, const std::string& unit) {
        return "is " + valueText(value) + unit + ", outside " + valueText(minimum) + " to " + valueText(maximum)
               + unit;
    };
    switch (record.field) {
    case RecordField::refractiveIndex:
        return range(record.value, kMinUserIndex, kMaxUserIndex, "");
    case RecordField::abbeValue:
        return range(record.value, kMinUserAbbe, kMaxUserAbbe, "");
    case RecordField::density:
        return range(record.value, kMinUserDensity, kMaxUserDensity, " g/cm3");
    case RecordField::transmittance:
        return range(record.value / kPercent, 0.0, 100.0, " %");
    case RecordField::name:
    case RecordField::companionOffset:
        break;
    }
    return "is out of range";
}

}  // namespace

ReadingSummary readFilterFile(const std::filesystem::path& path, FilterFileFormat format,
                              const ReadingLimits& limits, const RecordVisitor& visit)
{
    const bool user = format == FilterFileFormat::user;
    FilterFileReading reading(path, limits, user ? kUserRecordFields : kDataRecordFields, visit);
    if (!user) {
        reading.readRecords(readDataRecord);
        return reading.finish();
    }
    try {
        skipUserHeader(reading.fields());
    } catch (const ReadFault&) {
        reading.failed();
        return reading.finish();
    }
    reading.readRecords(readUserRecord);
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

std::string faultText(const RecordOutcome& record)
{
    switch (record.fault) {
    case RecordFault::none:
        return {};
    case RecordFault::cutShort:
        return "the file ends in the middle of this record";
    case RecordFault::emptyField:
        return fieldText(record) + " is empty";
    case RecordFault::unscramble:
        return fieldText(record) + " cannot be unscrambled";
    case RecordFault::companionRange:
        return "the companion offset lies outside -32768 to 32767";
    case RecordFault::tooLarge:
        return fieldText(record) + " is a number too large to read";
    case RecordFault::outOfRange:
        return fieldText(record) + " " + rangeText(record);
    case RecordFault::fileFault:
        return "the file could not be read beyond this record";
    case RecordFault::listFull:
        return "the filter list holds at most " + std::to_string(kFilterListCapacity) + " filters";
    case RecordFault::afterReadError:
        break;
    }
    return "a file error ended the reading before this record";
}

FilterListStart startFilterList(const std::filesystem::path& dataFile)
{
    FilterListStart start;
    const LoadReport report = loadFilterData(dataFile, start.filters);
    if (start.filters.empty()) {
        start.filters.push_back(temporaryLens());
        start.message = std::string(kFileErrorLine) + kLineEnd + kMissingDataLine + kLineEnd;
    } else if (report.readError) {
        start.message = std::string(kFileErrorLine) + kLineEnd;
    }
    return start;
}

std::string userLoadMessage(const LoadReport& report)
{
    if (report.readError)
        return std::string(kFileErrorLine) + kLineEnd + countText(report.count);
    return countText(report.count);
}

}  // namespace kavenda
