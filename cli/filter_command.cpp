#include "cli/command.h"

#include "cli/program_files.h"
#include "cli/utf8_text.h"
#include "common/calc_error.h"
#include "spectral/colorimetry.h"
#include "spectral/filter_files.h"
#include "spectral/illuminant.h"
#include "spectral/lens_filter.h"
#include "spectral/transmittance_ratings.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kavenda::cli {
namespace {

// The vernier of the "Analysis by Wavelength" frame steps by 10 nm; here it
// may stand anywhere on a filter's grid.
constexpr double kVernierStep = 10.0;  // nm

const std::vector<std::string> kUvStandards = {"iso", "ansi"};


std::vector<std::string> offeredIlluminants()
{
    std::vector<std::string> codes;
    for (int row = 0; row < kOfferedIlluminantCount; ++row)
        codes.emplace_back(illuminantTable[row].code);
    return codes;
}

std::string choiceList(const std::vector<std::string>& choices)
{
    std::string list;
    for (const std::string& choice : choices)
        list += (list.empty() ? "" : "|") + choice;
    return list;
}

// A filter name as UTF-8 on one line: the bytes themselves when they are
// valid UTF-8, else each byte as its Latin-1 character (a file saved in a
// Western 8-bit code page), as the window shows it. A line break or tab
// inside a quoted name becomes a blank.
std::string nameText(const std::string& name)
{
    const bool utf8 = isUtf8(name);
    std::string text;
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20) {
            text += ' ';
        } else if (code < 0x80 || utf8) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

// The filter library installed with the program.
constexpr char kFilterLibrary[] = "kavenda.dat";

struct FilterOptions {
    std::string path;  // as the user named it, or the installed library
    bool user = false;
    int illuminant = 0;  // row of illuminantTable
    UvStandard standard = UvStandard::isoSolar;
    std::optional<double> wavelength;  // nm
    bool spectra = false;
};

FilterOptions readOptions(const Arguments& args)
{
    FilterOptions options;
    options.user = args.has("user");
    if (options.user && !args.has("file"))
        throw UsageError("--user describes the file given with --file, and no --file is given");
    options.illuminant = readChoice(args, "illuminant", offeredIlluminants(), 0);
    options.standard = readChoice(args, "uv", kUvStandards, 0) == 1 ? UvStandard::ansiMean : UvStandard::isoSolar;
    if (args.has("wavelength"))
        options.wavelength =
            readNumber(args, "wavelength", kFirstWavelength, kFirstWavelength, wavelengthAt(kSampleCount - 1),
                       kVernierStep, "0");
    options.spectra = args.has("spectra");
    // The file is looked for once every option has been read.
    if (args.has("file")) {
        options.path = args.value("file", "");
    } else {
        const std::optional<std::filesystem::path> library = findProgramFile(kFilterLibrary);
        if (!library)
            throw FileError(std::string("kavenda-calc filter: cannot find the filter library ") + kFilterLibrary
                            + " beside the program or in its program directory; name a file with --file");
        options.path = library->string();
    }
    return options;
}

// What became of a record that gave no filter.
enum class Lost { dropped, notRead, failed };

struct LostRecord {
    int number;  // counted from 1 in file order
    std::string name;
    Lost lost;
    std::string reason;
};

struct LoadedFilters {
    FilterList filters;
    std::vector<int> recordNumbers;  // of each filter
    std::vector<LostRecord> lost;
    int records = 0;
    bool readError = false;
};

std::string fileReadPrefix(const std::string& path)
{
    return "kavenda-calc filter: cannot read the filter file " + inputName(path) + ": ";
}

enum class FileKind { unknown, data, user };

// The cells of a line of comma-separated text, quotes taken off, trimmed.
std::vector<std::string> lineCells(const std::string& line)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            cells.emplace_back();
        else if (c != ' ' && c != '\t' && c != '\r')
            cells.back() += c;
    }
    return cells;
}

// What the first line of a filter file shows it to be: a user file's header
// row ends at its field "780"; a data file's first record opens with a line
// of five fields, the name, companion offset, nd, Abbe value and density.
// Only a regular file is looked at ahead of its reading; a pipe is read once.
FileKind fileKind(const std::string& path)
{
    std::error_code error;
    if (path == kStandardInputName || !std::filesystem::is_regular_file(path, error))
        return FileKind::unknown;
    constexpr std::size_t kLookAhead = 64 * 1024;  // bytes, well beyond a header row
    std::ifstream file(path, std::ios::binary);
    std::string line(kLookAhead, '\0');
    file.read(line.data(), static_cast<std::streamsize>(line.size()));
    line.resize(static_cast<std::size_t>(file.gcount()));
    line = line.substr(0, line.find_first_of("\r\n"));
    const std::vector<std::string> cells = lineCells(line);
    constexpr std::size_t kDataFirstLineFields = 5;
    if (std::find(cells.begin(), cells.end(), "780") != cells.end())
        return FileKind::user;
    return cells.size() == kDataFirstLineFields ? FileKind::data : FileKind::unknown;
}

// A file of the other format is a mistake on the command line.
void checkFileKind(const std::string& path, bool user)
{
    const FileKind kind = fileKind(path);
    if (kind == FileKind::user && !user)
        throw UsageError(inputName(path) + " is a user file (its header row ends at the field 780): give it with "
                         "--user");
    if (kind == FileKind::data && user)
        throw UsageError(inputName(path) + " is a lens filter data file, not a user file: give it without --user");
}

// What the loader's record outcomes say, each record credited by its place
// in the file.
void sortRecords(const LoadReport& report, LoadedFilters& loaded)
{
    for (std::size_t i = 0; i < report.records.size(); ++i) {
        const RecordOutcome& record = report.records[i];
        const int number = static_cast<int>(i) + 1;
        if (record.fate == RecordFate::loaded)
            loaded.recordNumbers.push_back(number);
        else
            loaded.lost.push_back({number, record.name,
                                   record.fate == RecordFate::notRead ? Lost::notRead : Lost::dropped,
                                   faultText(record)});
    }
}

LoadedFilters loadFilters(const std::string& path, bool user)
{
    LoadedFilters loaded;
    checkFileKind(path, user);
    const std::filesystem::path opened = inputPath(path);
    // A batch has no list capacity: every record of the file is rated.
    constexpr std::size_t kNoCapacity = std::numeric_limits<std::size_t>::max();
    const LoadReport report = user ? loadUserFilters(opened, loaded.filters, kNoCapacity)
                                   : loadFilterData(opened, loaded.filters, kNoCapacity);
    if (report.fileFault != InputFault::none)
        throw FileError(fileReadPrefix(path) + report.fileFaultText);
    if (report.empty)
        throw FileError(fileReadPrefix(path) + "it is empty");
    if (report.records.empty())
        throw FileError(fileReadPrefix(path) + "it holds no filter record"
                        + (user ? " (the header of a user file ends at its first field \"780\")" : ""));
    loaded.readError = report.readError;
    loaded.records = static_cast<int>(report.records.size());
    sortRecords(report, loaded);
    // Nothing could be read when the file error struck in the first record.
    const RecordOutcome& first = report.records.front();
    if (loaded.filters.empty() && first.fate == RecordFate::dropped && first.fault != RecordFault::outOfRange)
        throw FileError(fileReadPrefix(path) + "record 1 ('" + nameText(first.name) + "'): " + faultText(first));
    return loaded;
}

void checkResultsFinite(const FilterResults& r)
{
    for (const double value :
         {r.shadeNumber, r.luminousTransmittance, r.blueLightTransmittance, r.uvaTransmittance, r.uvbTransmittance,
          r.uvCutoff, r.substrateReflectance, r.mercuryIndex, r.yellownessIndex, r.chromaX, r.chromaY, r.chromaZ,
          r.dominantWavelength, r.excitationPurity, r.locusX, r.locusY, r.whiteX, r.whiteY, r.qRed, r.qYellow,
          r.qGreen, r.qBlue})
        checkFinite(value);
    for (const auto* spectrum : {&r.weightedX, &r.weightedY, &r.weightedZ})
        for (const double value : *spectrum)
            checkFinite(value);
}

Field recordField(int number)
{
    return {"record", double(number), "0"};
}

// The filter's material constants, then its results in the order of
// FilterResults, each by the pattern its label in the window uses.
Record filterRecord(int number, const LensFilter& filter, const FilterResults& r)
{
    return {
        recordField(number),
        {"name", nameText(filter.name)},
        {"refractiveIndex", filter.refractiveIndex, "0.000"},
        {"abbeValue", filter.abbeValue, "0"},
        {"density", filter.density, "0.00", "g/cm3"},
        {"shadeNumber", r.shadeNumber, "0.00"},
        {"category", r.category},
        {"luminousTransmittance", r.luminousTransmittance, "0.0", "%"},
        {"blueLightTransmittance", r.blueLightTransmittance, "0.0", "%"},
        {"uvaTransmittance", r.uvaTransmittance, "0.0", "%"},
        {"uvbTransmittance", r.uvbTransmittance, "0.0", "%"},
        {"uvCutoff", r.uvCutoff, "000", "nm"},
        {"substrateReflectance", r.substrateReflectance, "0.0%", "%"},
        {"mercuryIndex", r.mercuryIndex, "0.000"},
        {"yellownessIndex", r.yellownessIndex, "0.0"},
        {"chromaX", r.chromaX, "0.000"},
        {"chromaY", r.chromaY, "0.000"},
        {"chromaZ", r.chromaZ, "0.000"},
        // On the line of purples there is none, which the window shows as NA.
        {"dominantWavelength", r.dominantWavelength, "0", "nm", !(r.dominantWavelength > 0.0)},
        {"excitationPurity", r.excitationPurity, "0.0", "%"},
        {"locusX", r.locusX, "0.000"},
        {"locusY", r.locusY, "0.000"},
        {"whiteX", r.whiteX, "0.000"},
        {"whiteY", r.whiteY, "0.000"},
        {"qRed", r.qRed, "0.00"},
        {"qYellow", r.qYellow, "0.00"},
        {"qGreen", r.qGreen, "0.00"},
        {"qBlue", r.qBlue, "0.00"},
    };
}

constexpr double kPercent = 100.0;

// The "Analysis by Wavelength" values; fractions shown as percentages. The
// eye-weighted curve starts at 380 nm and reads 0 below.
Record wavelengthRecord(int number, const LensFilter& filter, const FilterResults& r, double wavelength,
                        const Illuminant& illuminant)
{
    const int i = sampleAt(wavelength);
    const double luminous = i >= kFirstVisibleSample
                                ? relativeLuminous(i - kFirstVisibleSample, r.weightedY, illuminant)
                                : 0.0;
    return {
        recordField(number),
        {"name", nameText(filter.name)},
        {"selectedWavelength", wavelength, "000", "nm"},
        {"transmittance", filter.transmittance[i] * kPercent, "0.0", "%"},
        {"relativeLuminous", luminous * kPercent, "0.0", "%"},
        {"indexAtWavelength", indexAtWavelength(filter.refractiveIndex, filter.abbeValue, wavelength), "0.000"},
    };
}

std::vector<Record> spectraRecords(int number, const FilterResults& r)
{
    std::vector<Record> records;
    for (int k = 0; k < kVisibleSampleCount; ++k) {
        records.push_back({
            recordField(number),
            {"wavelength", kFirstVisibleWavelength + kWavelengthStep * k, "0", "nm"},
            {"weightedX", r.weightedX[k], "0.000"},
            {"weightedY", r.weightedY[k], "0.000"},
            {"weightedZ", r.weightedZ[k], "0.000"},
        });
    }
    return records;
}

const char* lostText(Lost lost)
{
    switch (lost) {
    case Lost::dropped:
        return "dropped";
    case Lost::notRead:
        return "not read";
    case Lost::failed:
        break;
    }
    return "failed";
}

int countLost(const std::vector<LostRecord>& lost, Lost kind)
{
    return static_cast<int>(
        std::count_if(lost.begin(), lost.end(), [kind](const LostRecord& record) { return record.lost == kind; }));
}

// The lines for the error stream: each record that gave no result, with
// one line for a run of records that were not read, then the count of each.
std::string lostNotes(const LoadedFilters& loaded, const std::vector<LostRecord>& lost, const std::string& path,
                      int computed)
{
    if (lost.empty())
        return {};
    std::string notes;
    for (std::size_t i = 0; i < lost.size(); ++i) {
        const LostRecord& record = lost[i];
        if (record.lost != Lost::notRead) {
            notes += "record " + std::to_string(record.number) + " ('" + nameText(record.name) + "'): "
                     + lostText(record.lost) + ": " + record.reason + "\n";
            continue;
        }
        std::size_t last = i;
        while (last + 1 < lost.size() && lost[last + 1].lost == Lost::notRead)
            ++last;
        notes += (last == i ? "record " + std::to_string(record.number)
                            : "records " + std::to_string(record.number) + " to " + std::to_string(lost[last].number))
                 + ": not read: " + record.reason + "\n";
        i = last;
    }
    return notes + inputName(path) + " holds " + std::to_string(loaded.records) + " records: "
           + std::to_string(computed) + " rated, " + std::to_string(countLost(lost, Lost::dropped)) + " dropped, "
           + std::to_string(countLost(lost, Lost::failed)) + " failed, "
           + std::to_string(countLost(lost, Lost::notRead)) + " not read\n";
}

Record settingsRecord(const FilterOptions& options)
{
    return {
        {"file", options.path},
        {"fileFormat", std::string(options.user ? "user" : "data")},
        {"illuminant", std::string(illuminantTable[options.illuminant].code)},
        {"uvStandard", std::string(options.standard == UvStandard::ansiMean ? "ANSI Mean" : "ISO Solar")},
    };
}

// The records of one rated filter.
struct Rating {
    Record filter;
    std::optional<Record> wavelength;
    std::vector<Record> spectra;
};

Rating rate(int number, const LensFilter& filter, const FilterOptions& options)
{
    const Illuminant& illuminant = illuminantTable[options.illuminant];
    const FilterResults results = calcSpectral(filter, illuminant, options.standard);
    checkResultsFinite(results);
    Rating rating{filterRecord(number, filter, results), std::nullopt, {}};
    if (options.wavelength)
        rating.wavelength = wavelengthRecord(number, filter, results, *options.wavelength, illuminant);
    if (options.spectra)
        rating.spectra = spectraRecords(number, results);
    return rating;
}

Record errorRecord(const LostRecord& record)
{
    return {recordField(record.number),
            {"name", nameText(record.name)},
            {"status", std::string(lostText(record.lost))},
            {"reason", record.reason}};
}

// The tables of a run, written filter by filter: the settings, the filters
// with their analysis by wavelength and spectra when asked, then the
// records that gave none and the counts.
class RatingTables {
public:
    RatingTables(ReportSink& sink, const FilterOptions& options) : sink_(sink)
    {
        const int settings = sink.open("settings", true);
        sink.add(settings, settingsRecord(options));
        sink.close(settings);
        filters_ = sink.open("filters", false, Tally::results, filterRecord(0, LensFilter{}, FilterResults{}));
        if (options.wavelength)
            wavelength_ = sink.open("wavelength");
        if (options.spectra)
            spectra_ = sink.open("spectra");
    }

    void add(const Rating& rating)
    {
        sink_.add(filters_, rating.filter);
        if (rating.wavelength)
            sink_.add(*wavelength_, *rating.wavelength);
        for (const Record& record : rating.spectra)
            sink_.add(*spectra_, record);
        ++computed_;
    }

    int computed() const { return computed_; }

    void finish(const std::vector<LostRecord>& lost, int records)
    {
        for (const std::optional<int> section : {std::optional<int>(filters_), wavelength_, spectra_})
            if (section)
                sink_.close(*section);
        const int errors = sink_.open("errors", false, Tally::failures, errorRecord({0, {}, Lost::dropped, {}}));
        for (const LostRecord& record : lost)
            sink_.add(errors, errorRecord(record));
        sink_.close(errors);
        const int summary = sink_.open("summary", true);
        sink_.add(summary, {
                               {"records", double(records), "0"},
                               {"computed", double(computed_), "0"},
                               {"dropped", double(countLost(lost, Lost::dropped)), "0"},
                               {"failed", double(countLost(lost, Lost::failed)), "0"},
                               {"notRead", double(countLost(lost, Lost::notRead)), "0"},
                           });
        sink_.close(summary);
    }

private:
    ReportSink& sink_;
    int filters_ = 0;
    std::optional<int> wavelength_;
    std::optional<int> spectra_;
    int computed_ = 0;
};

// Each filter is written as it is rated; one that cannot be calculated is
// reported and the others go on. A file of one filter fails as the window
// does, before anything is written.
void runFilter(const Arguments& args, ReportSink& sink, std::string& notes)
{
    const FilterOptions options = readOptions(args);
    const LoadedFilters loaded = loadFilters(options.path, options.user);
    std::optional<Rating> only;
    if (loaded.filters.size() == 1)
        only = rate(loaded.recordNumbers[0], loaded.filters[0], options);
    RatingTables tables(sink, options);
    std::vector<LostRecord> lost = loaded.lost;
    for (std::size_t f = 0; f < loaded.filters.size(); ++f) {
        try {
            tables.add(only ? *only : rate(loaded.recordNumbers[f], loaded.filters[f], options));
        } catch (const CalcError& error) {
            lost.push_back({loaded.recordNumbers[f], loaded.filters[f].name, Lost::failed, calculationFailure(error)});
        }
    }
    std::sort(lost.begin(), lost.end(), [](const LostRecord& a, const LostRecord& b) { return a.number < b.number; });
    notes += lostNotes(loaded, lost, options.path, tables.computed());
    tables.finish(lost, loaded.records);
}

}  // namespace

Command filterCommand()
{
    const std::string illuminants = choiceList(offeredIlluminants());
    return {
        "filter",
        "transmittance ratings and CIE 1931 colorimetry of lens filters, one row per filter of a file",
        {
            {"file", "FILE",
             "the filters to rate: a lens filter data file such as kavenda.dat, or a user file with --user; "
             "- reads standard input (none: the installed filter library kavenda.dat); at most "
                 + byteLimitText(kFilterFileLimit)},
            {"user", "", "FILE is a user's comma-delimited file: a header row ending in 780, then per record the "
                         "name, nd, Abbe value, density and the transmittance at 280, 285, ..., 780 nm"},
            {"illuminant", illuminants, "CIE standard illuminant (D65)"},
            {"uv", choiceList(kUvStandards), "UVA and UVB weighted by the solar spectrum (iso) or as the plain "
                                             "mean (ansi) (iso)"},
            {"wavelength", "NM", "also the window's analysis by wavelength: the transmittance, the relative "
                                 "luminous transmittance and the index at one wavelength, 280 to 780 in steps "
                                 "of 10"},
            {"spectra", "", "also the weighted spectra x-bar S T, y-bar S T and z-bar S T, 380 to 780 nm in 5 nm "
                            "steps"},
        },
        runFilter,
    };
}

}  // namespace kavenda::cli
