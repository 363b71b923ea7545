#include "cli/command.h"

#include "cli/program_files.h"
#include "cli/record_notes.h"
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
#include <utility>
#include <vector>

namespace kavenda::cli {
namespace {

// The vernier of the "Analysis by Wavelength" frame steps by 10 nm; here it
// may stand anywhere on a filter's grid.
constexpr double kVernierStep = 10.0;  // nm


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
    options.standard = static_cast<UvStandard>(readChoice(args, "uv", choiceWords(kUvStandardOptions), 0));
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

Record settingsRecord(const FilterOptions& options)
{
    return {
        {"file", options.path},
        {"fileFormat", std::string(options.user ? "user" : "data")},
        {"illuminant", std::string(illuminantTable[options.illuminant].code)},
        {"uvStandard", std::string(uvStandardChoice(options.standard).caption)},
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

struct LostCounts {
    int dropped = 0;
    int failed = 0;
    int notRead = 0;

    void count(Lost lost) { ++(lost == Lost::dropped ? dropped : lost == Lost::failed ? failed : notRead); }
};

// The tables of a run, written filter by filter: the settings, the filters
// with their analysis by wavelength and spectra when asked, the records that
// gave none, then the counts.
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
        errors_ = sink.open("errors", false, Tally::failures, errorRecord({0, {}, Lost::dropped, {}}));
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

    void add(const LostRecord& record) { sink_.add(errors_, errorRecord(record)); }

    int computed() const { return computed_; }

    void finish(int records, const LostCounts& lost)
    {
        for (const std::optional<int> section : {std::optional<int>(filters_), wavelength_, spectra_})
            if (section)
                sink_.close(*section);
        sink_.close(errors_);
        const int summary = sink_.open("summary", true);
        sink_.add(summary, {
                               {"records", double(records), "0"},
                               {"computed", double(computed_), "0"},
                               {"dropped", double(lost.dropped), "0"},
                               {"failed", double(lost.failed), "0"},
                               {"notRead", double(lost.notRead), "0"},
                           });
        sink_.close(summary);
    }

private:
    ReportSink& sink_;
    int filters_ = 0;
    std::optional<int> wavelength_;
    std::optional<int> spectra_;
    int errors_ = 0;
    int computed_ = 0;
};

// The lines for the error stream, written as the records come: each record
// that gave no result, one line for a run of records that were not read,
// and at the end the count of each. Past the first lines the records are
// only counted.
class LostNotes {
public:
    explicit LostNotes(Notes& notes) : notes_(notes), lines_(notes, "records dropped, failed or not read") {}

    void add(const LostRecord& record)
    {
        if (record.lost == Lost::notRead) {
            if (!run_)
                run_ = RunOfNotRead{record.number, record.number, record.reason};
            run_->last = record.number;
            return;
        }
        endRun();
        lines_.add(line(record));
    }

    // The only filter so far failed: its line and those after it wait until
    // another filter comes (release) or the run fails with it (dropFailure).
    void holdFailure(const LostRecord& record)
    {
        failure_ = line(record);
        lines_.hold();
    }

    void release() { lines_.release(std::exchange(failure_, std::nullopt)); }

    // The run fails with its only filter, whose message replaces its line.
    void dropFailure()
    {
        failure_.reset();
        lines_.release();
    }

    // The last lines however the reading ends: a run of records not read,
    // and the count of the records not noted in full.
    void end()
    {
        endRun();
        lines_.finish();
    }

    void finish(const std::string& path, int records, int computed, const LostCounts& lost)
    {
        end();
        if (lost.dropped + lost.failed + lost.notRead == 0)
            return;
        notes_.write(inputName(path) + " holds " + std::to_string(records) + " records: " + std::to_string(computed)
                     + " rated, " + std::to_string(lost.dropped) + " dropped, " + std::to_string(lost.failed)
                     + " failed, " + std::to_string(lost.notRead) + " not read\n");
    }

private:
    struct RunOfNotRead {
        int first;
        int last;
        std::string reason;
    };

    static std::string line(const LostRecord& record)
    {
        return "record " + std::to_string(record.number) + " ('" + nameText(record.name) + "'): "
               + lostText(record.lost) + ": " + record.reason + "\n";
    }

    void endRun()
    {
        if (!run_)
            return;
        lines_.add((run_->last == run_->first
                        ? "record " + std::to_string(run_->first)
                        : "records " + std::to_string(run_->first) + " to " + std::to_string(run_->last))
                       + ": not read: " + run_->reason + "\n",
                   run_->last - run_->first + 1);
        run_.reset();
    }

    Notes& notes_;
    RecordNotes lines_;
    std::optional<RunOfNotRead> run_;
    std::optional<std::string> failure_;
};

// Rates the records of a filter file as they are read and writes each at
// once, in file order with the records that gave none. A file of one filter
// fails as the window does, before anything is written: the tables are held
// until a filter has been rated or a second one has come, and should the
// only filter fail, the run fails with it and shows none of them.
class FilterBatch {
public:
    FilterBatch(ReportSink& sink, const FilterOptions& options, Notes& notes)
        : sink_(sink), options_(options), lostNotes_(notes)
    {
    }

    void take(RecordOutcome& outcome, LensFilter* filter)
    {
        ++records_;
        if (firstFault_)
            return;
        if (filter) {
            rateInto(records_, *filter);
            return;
        }
        const Lost lost = outcome.fate == RecordFate::notRead ? Lost::notRead : Lost::dropped;
        const bool readError = outcome.readError;
        // Nothing could be read when the file error struck in the first record.
        if (records_ == 1 && readError) {
            firstFault_ = "record 1 ('" + nameText(outcome.name) + "'): " + faultText(outcome);
            return;
        }
        std::string reason = faultText(outcome);
        lose({records_, std::move(outcome.name), lost, std::move(reason)});
    }

    void finish(const ReadingSummary& summary)
    {
        if (summary.fileFault != InputFault::none) {
            showHeld();
            lostNotes_.end();
            throw FileError(fileReadPrefix(options_.path) + summary.fileFaultText);
        }
        if (summary.empty)
            throw FileError(fileReadPrefix(options_.path) + "it is empty");
        if (summary.records == 0)
            throw FileError(fileReadPrefix(options_.path) + "it holds no filter record"
                            + (options_.user ? " (the header of a user file ends at its first field \"780\")" : ""));
        if (firstFault_)
            throw FileError(fileReadPrefix(options_.path) + *firstFault_);
        if (held_ && onlyFailure_) {
            lostNotes_.dropFailure();
            lostNotes_.end();
            throw *onlyFailure_;
        }
        showHeld();
        tables().finish(records_, counts_);
        lostNotes_.finish(options_.path, records_, tables().computed(), counts_);
    }

private:
    // The tables open held, at the first record that can be written.
    RatingTables& tables()
    {
        if (!tables_) {
            sink_.hold();
            held_ = true;
            tables_.emplace(sink_, options_);
        }
        return *tables_;
    }

    // The batch is more than a failing first filter: what waited is shown.
    void showHeld()
    {
        if (!held_)
            return;
        held_ = false;
        sink_.release();
        lostNotes_.release();
        onlyFailure_.reset();
    }

    // One that cannot be calculated is reported and the others go on.
    void rateInto(int number, const LensFilter& filter)
    {
        ++filters_;
        try {
            tables().add(rate(number, filter, options_));
        } catch (const CalcError& error) {
            if (filters_ == 1)
                onlyFailure_ = error;
            else
                showHeld();
            lose({number, filter.name, Lost::failed, calculationFailure(error)});
            return;
        }
        showHeld();
    }

    void lose(const LostRecord& record)
    {
        counts_.count(record.lost);
        tables().add(record);
        // A failure while the tables are held is the only filter's so far:
        // the run may yet fail with it.
        if (held_ && record.lost == Lost::failed)
            lostNotes_.holdFailure(record);
        else
            lostNotes_.add(record);
    }

    ReportSink& sink_;
    const FilterOptions& options_;
    LostNotes lostNotes_;
    std::optional<RatingTables> tables_;
    bool held_ = false;
    std::optional<CalcError> onlyFailure_;  // the first filter's, while no other has come
    std::optional<std::string> firstFault_;
    LostCounts counts_;
    int records_ = 0;
    int filters_ = 0;
};

// Each filter is written as it is rated, and the file is read as a stream:
// its length costs no memory.
void runFilter(const Arguments& args, ReportSink& sink, Notes& notes)
{
    const FilterOptions options = readOptions(args);
    checkFileKind(options.path, options.user);
    FilterBatch batch(sink, options, notes);
    // A batch has no list capacity: every record of the file is rated.
    constexpr ReadingLimits kBatchLimits{std::numeric_limits<std::size_t>::max(), kNoByteLimit, kBatchFieldLimit};
    const ReadingSummary summary =
        readFilterFile(inputPath(options.path), options.user ? FilterFileFormat::user : FilterFileFormat::data,
                       kBatchLimits, [&batch](RecordOutcome& outcome, LensFilter* filter) { batch.take(outcome, filter); });
    batch.finish(summary);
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
             "- reads standard input (none: the installed filter library kavenda.dat); read as a stream, of any "
             "length, with fields of at most "
                 + byteLimitText(kBatchFieldLimit)},
            {"user", "", "FILE is a user's comma-delimited file: a header row ending in 780, then per record the "
                         "name, nd, Abbe value, density and the transmittance at 280, 285, ..., 780 nm, all of a "
                         "record's transmittances in per cent when any is above 1, else all fractions; a record with "
                         "a cell that is not one number, too few or too many fields, or per cent and fractions mixed "
                         "beyond doubt is dropped and named"},
            {"illuminant", illuminants, "CIE standard illuminant (D65)"},
            {"uv", kavenda::choiceList(kUvStandardOptions), "UVA and UVB weighted by the solar spectrum (iso) or as the plain "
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
