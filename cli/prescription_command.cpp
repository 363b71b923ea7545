#include "cli/command.h"

#include "cli/csv_reader.h"
#include "cli/program_files.h"
#include "common/angles.h"
#include "common/calc_error.h"
#include "common/decimal_number.h"
#include "common/format_value.h"
#include "common/input_file.h"
#include "common/material_catalog.h"
#include "prescription/entry_fields.h"
#include "prescription/frame_catalog.h"
#include "prescription/job_calculation.h"
#include "prescription/parse_entry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace kavenda::cli {
namespace {

constexpr std::size_t kFirstJobField = 2 * kEyeEntryFieldCount;

// What the entry fields hold, for the record, the help and the messages: the
// eight quantities of an eye in table order, then the frame and vertex fields.
struct FieldText {
    const char* recordName;
    const char* valueName;  // of the option, in the help
    const char* unit;       // of the record's field
    const char* meaning;
};

constexpr std::array<FieldText, kEyeEntryFieldCount + kEntryFieldCount - kFirstJobField> kFieldTexts = {{
    {"sphere", "D", "D", "refracted sphere"},
    {"cylinder", "D", "D", "refracted cylinder, either sign, Sph for none"},
    {"axis", "DEG", "deg", "cylinder axis"},
    {"add", "D", "D", "near addition"},
    {"pd", "MM", "mm", "monocular distance PD"},
    {"above", "MM", "mm", "pupil centre above the datum line"},
    {"base", "D", "D", "base curve in the material's own index"},
    {"center", "MM", "mm", "centre thickness, entered with --auto-center no"},
    {"framePanto", "DEG", "deg", "pantoscopic tilt of the frame"},
    {"frameWrap", "DEG", "deg", "facial wrap of the frame"},
    {"eyesize", "MM", "mm", "boxed lens width A"},
    {"depth", "MM", "mm", "boxed lens depth B"},
    {"bridge", "MM", "mm", "distance between lenses DBL"},
    {"vertRef", "MM", "mm", "vertex distance of the refraction"},
    {"vertFit", "MM", "mm", "vertex distance of the fitted spectacles"},
}};


// A jobs file is read up to this size; a longer one is a file error. Jobs
// are read, computed and written one at a time, so their count has no limit.
constexpr std::uint64_t kJobsFileLimit = 16 * kMebibyte;

// The option that names the reading level in warnings and in a jobs file.
const std::string kReadingLevelOption = "reading-level";

// The tilt compensation methods, in the order of TiltCompensation.
const std::string kCompensationOption = "compensation";
const std::vector<std::string> kCompensationMethods = {"classic", "exact"};

const std::vector<EntryField>& allEntryFields()
{
    static const std::vector<EntryField> fields = [] {
        std::vector<EntryField> list;
        for (std::size_t i = 0; i < kEntryFieldCount; ++i)
            list.push_back(static_cast<EntryField>(i));
        return list;
    }();
    return fields;
}

const FieldText& fieldText(EntryField field)
{
    const auto index = static_cast<std::size_t>(field);
    return kFieldTexts[index < kFirstJobField ? index % kEyeEntryFieldCount : index - kEyeEntryFieldCount];
}

// An entry as a field of a record, by the entry's own pattern.
Field entryRecordField(const PrescriptionJob& job, EntryField field)
{
    const FieldText& text = fieldText(field);
    return {text.recordName, entryValue(job, field), entryRule(field).pattern, text.unit};
}

bool isCenterField(EntryField field)
{
    return field == EntryField::rtCenter || field == EntryField::ltCenter;
}

// The option of a field is its control's name in words: txtRtSphere is
// --rt-sphere, txtRtPD --rt-pd, txtVertRef --vert-ref.
std::string optionName(EntryField field)
{
    constexpr std::string_view kControlPrefix = "txt";
    const std::string_view control = entryControlName(field).substr(kControlPrefix.size());
    std::string name;
    for (std::size_t i = 0; i < control.size(); ++i) {
        const auto c = static_cast<unsigned char>(control[i]);
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(control[i - 1])))
            name += '-';
        name += static_cast<char>(std::tolower(c));
    }
    return name;
}

bool sameText(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string plainNumber(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string rangeMessage(EntryField field, const std::string& typed)
{
    const EntryRule& rule = entryRule(field);
    std::string message = "--" + optionName(field) + " must be a number from " + plainNumber(rule.minimum)
                          + " to " + plainNumber(rule.maximum);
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
    const double refused = entryRule(field).maximum + 1.0;
    entryValue(probe, field) = refused;
    const AcceptedEntry entry = acceptEntry(probe, field, text);
    if (entry.value == refused)
        throw UsageError(rangeMessage(field, typed));
    return entry.text;
}

int readFrame(const Arguments& args)
{
    if (!args.has("frame"))
        return 0;
    const std::string value = trimmed(args.value("frame", ""));
    std::string names;
    for (std::size_t row = 0; row < kFrameCount; ++row) {
        if (sameText(frameCatalog[row].name, value))
            return static_cast<int>(row);
        names += (row ? ", " : "") + std::string(frameCatalog[row].name);
    }
    int row = -1;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), row);
    if (result.ec == std::errc() && result.ptr == value.data() + value.size() && row >= 0
        && row < static_cast<int>(kFrameCount))
        return row;
    throw UsageError("--frame must be a frame name (" + names + ") or a row number from 0 to "
                     + std::to_string(kFrameCount - 1));
}

bool readYesNo(const Arguments& args, const std::string& name, bool fallback)
{
    return readChoice(args, name, {"yes", "no"}, fallback ? 0 : 1) == 0;
}

PrescriptionOptions readOptions(const Arguments& args)
{
    const PrescriptionOptions start;
    PrescriptionOptions options;
    options.autoCenter = readYesNo(args, "auto-center", start.autoCenter);
    options.roundEighths = readYesNo(args, "round-eighths", start.roundEighths);
    options.readingLevel = static_cast<int>(
        readNumber(args, kReadingLevelOption, PrescriptionOptions::readingLevelField, "0"));
    options.ocAtPupil = readYesNo(args, "oc-at-pupil", start.ocAtPupil);
    options.dynamicMag = readYesNo(args, "dynamic-mag", start.dynamicMag);
    options.compensation = static_cast<TiltCompensation>(
        readChoice(args, kCompensationOption, kCompensationMethods, static_cast<int>(start.compensation)));
    return options;
}

// The window's fields, lists and options dialog at start, with the job's
// entries typed in.
JobInputs readJobInputs(const Arguments& args)
{
    JobInputs inputs;
    inputs.options = readOptions(args);
    for (const EntryField field : allEntryFields()) {
        const std::string name = optionName(field);
        if (!args.has(name)) {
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

// The calculation leaves no NaN or infinity in a job; were one to slip
// through, it is a failed calculation, never a printed NaN.
void checkResultsFinite(const PrescriptionJob& job)
{
    for (const double value : {job.rotationDistance, job.nearDistance, job.boxHalfWidth, job.halfDepth, job.boxCenter})
        checkFinite(value);
    for (const Eye eye : {Eye::right, Eye::left}) {
        const EyeJob& e = eyeJob(job, eye);
        for (const double value : {e.sphere, e.cylinder, e.axis, e.add, e.pd, e.above, e.base, e.center,
                                   e.frontRadius, e.ocHeight, e.decHor, e.decVer, e.blankRadius, e.newSphere,
                                   e.newCylinder, e.newAxis, e.classicSphere, e.classicCylinder, e.classicAxis,
                                   e.tiltPanto, e.tiltFace, e.pdNear, e.nearLevel, e.nearPrism, e.magVer, e.magHor,
                                   e.aniseikonia, e.imbalance})
            checkFinite(value);
    }
}

struct JobOutcome {
    PrescriptionJob job = startJob();
    std::vector<JobAdjustment> warnings;  // in the order the window shows them
};

// One run of the calculation on the window's start state with the job's
// entries. The job keeps every adjusted input, which the records show.
JobOutcome runJob(const JobInputs& inputs)
{
    JobOutcome outcome;
    calcLens(outcome.job, inputs, [&outcome](const JobAdjustment& adjustment) {
        if (!adjustment.warning.empty())
            outcome.warnings.push_back(adjustment);
    });
    checkResultsFinite(outcome.job);
    return outcome;
}

// A magnification or an aniseikonia as the change of image size, the
// fraction shown as a percentage, as the window shows it.
Field sizeChangeField(std::string_view name, double ratio, std::string_view pattern)
{
    return {name, ratio - 1.0, pattern, "%"};
}

// A vertical prism as its amount and, beside it, its base, up for a
// positive value as the window's "0.00 BU;0.00 BD" shows it.
std::array<Field, 2> prismFields(std::string_view name, std::string_view baseName, double prism,
                                 std::string_view pattern)
{
    return {Field{name, std::fabs(prism), pattern, "prism D"},
            Field{baseName, std::string(prism < 0.0 ? "BD" : "BU")}};
}

// The fields of an eye, after those the record holds already.
Record eyeRecord(const PrescriptionJob& job, Eye eye, Record record = {})
{
    const EyeJob& e = eyeJob(job, eye);
    constexpr std::size_t kEyeFields = 32;
    record.reserve(record.size() + kEyeFields);
    for (const EntryField field : eyeEntryFields(eye))
        record.push_back(entryRecordField(job, field));
    const auto [nearPrism, nearPrismBase] = prismFields("nearPrism", "nearPrismBase", e.nearPrism, "0.00");
    const auto [imbalance, imbalanceBase] = prismFields("imbalance", "imbalanceBase", e.imbalance, "0.0");
    const Record results = {
        {"newSphere", e.newSphere, "+0.00;-0.00", "D"},
        {"newCylinder", e.newCylinder, "+0.00;-0.00;Sph", "D"},
        {"newAxis", e.newAxis, "000", "deg"},
        {"pdNear", e.pdNear, "0.0 mm", "mm"},
        {"nearLevel", e.nearLevel, "0.0 mm", "mm"},
        nearPrism,
        nearPrismBase,
        sizeChangeField("magVer", e.magVer, "+0.0%;-0.0%"),
        sizeChangeField("magHor", e.magHor, "+0.0%;-0.0%"),
        {"minimumBlankSize", 2.0 * e.blankRadius, "0.0 mm", "mm"},
        {"classicSphere", e.classicSphere, "+0.00;-0.00", "D"},
        {"classicCylinder", e.classicCylinder, "+0.00;-0.00;Sph", "D"},
        {"classicAxis", e.classicAxis, "000", "deg"},
        {"tiltPanto", radToDeg(e.tiltPanto), "0.0°", "deg"},
        {"tiltFace", radToDeg(e.tiltFace), "0.0°", "deg"},
        sizeChangeField("aniseikonia", e.aniseikonia, "0.0%"),
        imbalance,
        imbalanceBase,
        {"frontRadius", e.frontRadius, "0.0 mm", "mm"},
        {"ocHeight", e.ocHeight, "0.0 mm", "mm"},
        {"decHor", e.decHor, "0.0 mm", "mm"},
        {"decVer", e.decVer, "0.0 mm", "mm"},
    };
    record.insert(record.end(), results.begin(), results.end());
    return record;
}

// The frame, the material and the options of the job, and the values that
// the calculation derives for both eyes together.
Record jobRecord(const PrescriptionJob& job)
{
    Record record = {
        {"frame", std::string(frameCatalog[static_cast<std::size_t>(job.frameIndex)].name)},
        {"material", std::string(materialCatalog[job.materialIndex].name)},
        {"refractiveIndex", refractiveIndex(job), "0.000"},
    };
    for (std::size_t i = kFirstJobField; i < kEntryFieldCount; ++i)
        record.push_back(entryRecordField(job, static_cast<EntryField>(i)));
    const Record options = {
        {"autoCenter", job.options.autoCenter},
        {"roundEighths", job.options.roundEighths},
        {"readingLevel", double(job.options.readingLevel), "0 mm", "mm"},
        {"ocAtPupil", job.options.ocAtPupil},
        {"dynamicMag", job.options.dynamicMag},
        {"compensation", kCompensationMethods[static_cast<std::size_t>(job.options.compensation)]},
        {"rotationDistance", job.rotationDistance, "0.0 mm", "mm"},
        {"nearDistance", job.nearDistance, "0.0 mm", "mm"},
        {"boxHalfWidth", job.boxHalfWidth, "0.00 mm", "mm"},
        {"halfDepth", job.halfDepth, "0.00 mm", "mm"},
        {"boxCenter", job.boxCenter, "0.00 mm", "mm"},
    };
    record.insert(record.end(), options.begin(), options.end());
    return record;
}

Record warningRecord(int number, const JobAdjustment& adjustment)
{
    const bool readingLevel = !adjustment.field;
    return {
        {"job", double(number), "0"},
        {"field", readingLevel ? kReadingLevelOption : optionName(*adjustment.field)},
        {"value", adjustment.value, readingLevel ? "0" : entryRule(*adjustment.field).pattern,
         readingLevel ? "mm" : fieldText(*adjustment.field).unit},
        {"text", adjustment.warning},
    };
}

// A warnings section, its columns named for a run without warnings.
Section warningsSection()
{
    return {"warnings", {}, false, Tally::none, warningRecord(0, JobAdjustment{})};
}

Record numbered(int number, Record record)
{
    record.insert(record.begin(), Field{"job", double(number), "0"});
    return record;
}

std::vector<OptionInfo> jobOptions()
{
    std::vector<OptionInfo> specs;
    for (const EntryField field : allEntryFields()) {
        const FieldText& text = fieldText(field);
        const EntryRule& rule = entryRule(field);
        const auto index = static_cast<std::size_t>(field);
        const std::string eye = index < kEyeEntryFieldCount ? "right " : index < kFirstJobField ? "left " : "";
        const std::string start = rule.startValue ? startText(field) : "calculated";
        specs.push_back({optionName(field), text.valueName,
                         eye + text.meaning + ", " + plainNumber(rule.minimum) + " to " + plainNumber(rule.maximum)
                             + " (" + start + ")"});
    }
    std::string frames;
    for (const FrameShape& frame : frameCatalog)
        frames += (frames.empty() ? "" : ", ") + std::string(frame.name);
    const std::vector<OptionInfo> more = {
        {"frame", "NAME|ROW", "frame shape, row 0 to 4: " + frames + " (Round Oval PRO Frame)"},
        {"material", "NAME|ROW", "catalogue material (CR-39 Plastic)"},
        {"auto-center", "yes|no", "calculate the centre thickness (yes)"},
        {"round-eighths", "yes|no", "round the compensated order and reading prism to 0.125 (yes)"},
        {kReadingLevelOption, "MM",
         "reading point below the pupil, " + rangeText(PrescriptionOptions::readingLevelField, "0") + " whole mm ("
             + formatValue(PrescriptionOptions::readingLevelField.start, "0") + ")"},
        {"oc-at-pupil", "yes|no", "optical centres at pupil height, not on the datum line (no)"},
        {"dynamic-mag", "yes|no", "magnification for the centre of rotation, not the entrance pupil (no)"},
        {kCompensationOption, "classic|exact",
         "tilt compensation by the thin-lens tilt factors, or exact by ray tracing the worn lens (classic)"},
    };
    specs.insert(specs.end(), more.begin(), more.end());
    return specs;
}

Report singleJobReport(const Arguments& args)
{
    const JobOutcome outcome = runJob(readJobInputs(args));
    Section warnings = warningsSection();
    for (const JobAdjustment& adjustment : outcome.warnings)
        warnings.records.push_back(warningRecord(1, adjustment));
    return {
        Section{"job", {jobRecord(outcome.job)}, true},
        Section{"right", {eyeRecord(outcome.job, Eye::right)}, true},
        Section{"left", {eyeRecord(outcome.job, Eye::left)}, true},
        warnings,
    };
}

std::string jobsFilePrefix(const std::string& path)
{
    return "kavenda-calc prescription: the jobs file " + inputName(path) + " ";
}

// The header names each column by a job option without its dashes.
std::vector<std::string> readHeader(const std::vector<std::string>& cells, const std::vector<OptionInfo>& options,
                                    const std::string& path)
{
    const std::string prefix = jobsFilePrefix(path);
    std::vector<std::string> names;
    for (const std::string& cell : cells) {
        std::string name = trimmed(cell);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const bool known = std::any_of(options.begin(), options.end(),
                                       [&name](const OptionInfo& option) { return option.name == name; });
        if (!known)
            throw FileError(prefix + "has the unknown column '" + cell + "' (columns are named as the options, "
                            "e.g. rt-sphere)");
        if (std::find(names.begin(), names.end(), name) != names.end())
            throw FileError(prefix + "names the column '" + name + "' twice");
        names.push_back(name);
    }
    return names;
}

// A reason for a record of the file, which names columns without dashes.
std::string columnReason(std::string message)
{
    for (auto dashes = message.find("--"); dashes != std::string::npos; dashes = message.find("--", dashes))
        message.erase(dashes, 2);
    return message;
}

JobInputs readJobRecord(const std::vector<std::string>& cells, const std::vector<std::string>& columns,
                        const std::vector<OptionInfo>& options)
{
    if (cells.size() != columns.size())
        throw UsageError("has " + std::to_string(cells.size()) + " cells for the " + std::to_string(columns.size())
                         + " columns of the header");
    std::vector<std::string> words;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (trimmed(cells[i]).empty())
            continue;
        words.push_back("--" + columns[i]);
        words.push_back(cells[i]);
    }
    return readJobInputs(Arguments(words, options));
}

// A record that could not be read, or a job whose calculation failed.
enum class JobFault { dropped, failed };

Record errorRecord(int number, bool dropped, const std::string& reason)
{
    return {{"job", double(number), "0"}, {"status", std::string(dropped ? "dropped" : "failed")}, {"reason", reason}};
}

// The report of a jobs file, written job by job: the jobs go straight to
// the output, the eyes, warnings and errors follow them.
class JobsReport {
public:
    JobsReport(ReportSink& sink, std::string& notes)
        : sink_(sink),
          notes_(notes),
          jobs_(sink.open("jobs", false, Tally::results)),
          eyes_(sink.open("eyes")),
          warnings_(sink.open("warnings", false, Tally::none, warningRecord(0, JobAdjustment{}))),
          errors_(sink.open("errors", false, Tally::failures, errorRecord(0, true, {})))
    {
    }

    void add(int number, const JobOutcome& outcome)
    {
        sink_.add(jobs_, numbered(number, jobRecord(outcome.job)));
        for (const Eye eye : {Eye::right, Eye::left}) {
            Record numberedEye = {{"job", double(number), "0"},
                                  {"eye", std::string(eye == Eye::right ? "right" : "left")}};
            sink_.add(eyes_, eyeRecord(outcome.job, eye, std::move(numberedEye)));
        }
        for (const JobAdjustment& adjustment : outcome.warnings)
            sink_.add(warnings_, warningRecord(number, adjustment));
    }

    // A job that was dropped or failed, with a line for the user.
    void addError(int number, JobFault fault, const std::string& reason)
    {
        const bool dropped = fault == JobFault::dropped;
        sink_.add(errors_, errorRecord(number, dropped, reason));
        ++(dropped ? dropped_ : failed_);
        notes_ += "job " + std::to_string(number) + ": " + reason + "\n";
    }

    void finish(const std::string& path, int read)
    {
        for (const int section : {jobs_, eyes_, warnings_, errors_})
            sink_.close(section);
        const int summary = sink_.open("summary", true);
        sink_.add(summary, {
                               {"file", path},
                               {"read", double(read), "0"},
                               {"computed", double(read - dropped_ - failed_), "0"},
                               {"dropped", double(dropped_), "0"},
                               {"failed", double(failed_), "0"},
                           });
        sink_.close(summary);
    }

private:
    ReportSink& sink_;
    std::string& notes_;
    int jobs_;
    int eyes_;
    int warnings_;
    int errors_;
    int dropped_ = 0;
    int failed_ = 0;
};

// The reading of a jobs file ends with its own message when the file fails
// or grows beyond its limits.
void checkJobsFile(const InputFile& file, const std::string& path)
{
    if (file.fault() != InputFault::none)
        throw FileError("kavenda-calc prescription: cannot read the jobs file " + inputName(path) + ": "
                        + file.faultText());
}

void jobsFileReport(const Arguments& args, ReportSink& sink, std::string& notes)
{
    const std::vector<OptionInfo> options = jobOptions();
    for (const OptionInfo& option : options)
        if (args.has(option.name))
            throw UsageError("--" + option.name + " cannot be given with --jobs; give it as a column of the file");

    const std::string path = args.value("jobs", "");
    InputFile file(inputPath(path), kJobsFileLimit);
    CsvReader records(file.stream());
    const std::optional<std::vector<std::string>> header = records.next();
    checkJobsFile(file, path);
    if (!header)
        throw FileError(jobsFilePrefix(path) + "is empty; its first row names the columns");
    const std::vector<std::string> columns = readHeader(*header, options, path);

    JobsReport report(sink, notes);
    int number = 0;
    for (std::optional<std::vector<std::string>> record = records.next(); record; record = records.next()) {
        ++number;
        try {
            report.add(number, runJob(readJobRecord(*record, columns, options)));
        } catch (const UsageError& error) {
            report.addError(number, JobFault::dropped, columnReason(error.what()));
        } catch (const CalcError& error) {
            report.addError(number, JobFault::failed, calculationFailure(error));
        }
    }
    checkJobsFile(file, path);
    report.finish(path, number);
}

// One job is computed whole before it is written; a jobs file streams.
void runPrescription(const Arguments& args, ReportSink& sink, std::string& notes)
{
    if (args.has("jobs"))
        jobsFileReport(args, sink, notes);
    else
        writeReport(sink, singleJobReport(args));
}

}  // namespace

Command prescriptionCommand()
{
    std::vector<OptionInfo> options = jobOptions();
    options.push_back({"jobs", "FILE.csv",
                       "one job per row instead (- reads standard input); the header row names the columns as the "
                       "options above without the dashes, and a column not given takes the start value; job N is "
                       "the Nth row after the header, and a bad one is dropped with its reason; each job is "
                       "written as it is computed; at most " + byteLimitText(kJobsFileLimit)});
    return {
        "prescription",
        "tilt-compensated order, frame fitting, near vision and magnification of a spectacle job",
        options,
        runPrescription,
    };
}

}  // namespace kavenda::cli
