#include "spectral/filter_files.h"

#include "common/format_value.h"
#include "common/rounding.h"
#include "spectral/field_reader.h"
#include "spectral/unscramble_field.h"

#include <cstdint>
#include <fstream>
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

// Thrown at a read error and caught by the reader whose reading it ends.
struct ReadError {};

// The fields of one file with every fault turned into a ReadError.
class RecordFields {
public:
    explicit RecordFields(std::istream& stream) : fields_(stream) {}

    bool atEnd() { return fields_.atEnd(); }

    std::string text()
    {
        std::optional<std::string> field = fields_.next();
        if (!field)
            throw ReadError{};
        return std::move(*field);
    }

    double number() { return plainNumber(text()); }

    // A data-file field, stored plain or scrambled.
    double storedNumber()
    {
        const std::optional<std::string> plain = unscrambleField(text());
        if (!plain)
            throw ReadError{};
        return plainNumber(*plain);
    }

private:
    static double plainNumber(const std::string& text)
    {
        const std::optional<double> value = readNumber(text);
        if (!value)
            throw ReadError{};
        return *value;
    }

    FieldReader fields_;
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
        throw ReadError{};
    return static_cast<std::int16_t>(offset);
}

LensFilter readDataRecord(RecordFields& fields, std::string name)
{
    LensFilter filter;
    filter.name = std::move(name);
    filter.companionOffset = companionOffset(fields.storedNumber());
    filter.refractiveIndex = fields.storedNumber();
    filter.abbeValue = fields.storedNumber();
    filter.density = fields.storedNumber();
    for (double& t : filter.transmittance) {
        const double value = asFraction(fields.storedNumber());
        t = isFraction(value) ? value : 0.0;
    }
    return filter;
}

// A user record, or nothing when it fails the checks; all of its fields are
// read either way.
std::optional<LensFilter> readUserRecord(RecordFields& fields, std::string name)
{
    LensFilter filter;
    filter.name = std::move(name);
    filter.refractiveIndex = fields.number();
    filter.abbeValue = fields.number();
    filter.density = fields.number();
    bool acceptable = filter.refractiveIndex >= kMinUserIndex && filter.refractiveIndex <= kMaxUserIndex
                      && filter.abbeValue >= kMinUserAbbe && filter.abbeValue <= kMaxUserAbbe
                      && filter.density >= kMinUserDensity && filter.density <= kMaxUserDensity;
    for (double& t : filter.transmittance) {
        t = asFraction(fields.number());
        acceptable = acceptable && isFraction(t);
    }
    if (!acceptable)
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

// Opens a file and reads its fields with readRecords(fields, report); a file
// that cannot be opened, or a read error, ends the reading as a read error.
template <class ReadRecords>
LoadReport readFilterFile(const std::filesystem::path& path, ReadRecords readRecords)
{
    LoadReport report;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        report.readError = true;
        return report;
    }
    RecordFields fields(file);
    try {
        readRecords(fields, report);
    } catch (const ReadError&) {
        report.readError = true;
    }
    return report;
}

std::string countText(int count)
{
    return kCountCaption + formatValue(count, "0");
}

}  // namespace

LoadReport loadFilterData(const std::filesystem::path& path, FilterList& list)
{
    return readFilterFile(path, [&list](RecordFields& fields, LoadReport& report) {
        while (!fields.atEnd() && list.size() < kFilterListCapacity) {
            std::string name = fields.text();
            if (name.empty())
                continue;
            list.push_back(readDataRecord(fields, std::move(name)));
            ++report.count;
        }
    });
}

LoadReport loadUserFilters(const std::filesystem::path& path, FilterList& list)
{
    return readFilterFile(path, [&list](RecordFields& fields, LoadReport& report) {
        skipUserHeader(fields);
        while (!fields.atEnd() && list.size() < kFilterListCapacity) {
            std::string name = fields.text();
            if (name.empty())
                continue;
            if (std::optional<LensFilter> filter = readUserRecord(fields, std::move(name))) {
                list.push_back(std::move(*filter));
                ++report.count;
            }
        }
    });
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
