#include "cli/command.h"

#include "cli/program_files.h"
#include "cli/record_notes.h"
#include "common/angles.h"
#include "common/calc_error.h"
#include "common/input_file.h"
#include "common/material_catalog.h"
#include "prescription/entry_fields.h"
#include "prescription/frame_catalog.h"
#include "prescription/job_calculation.h"
#include "prescription/job_columns.h"
#include "prescription/job_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace kavenda::cli {
namespace {

constexpr std::size_t kFirstJobField = 2 * kEyeEntryFieldCount;

// An entry as a field of a record, by the entry's own pattern.
Field entryRecordField(const PrescriptionJob& job, EntryField field)
{
    const EntryFieldText& text = entryFieldText(field);
    return {text.recordName, entryValue(job, field), entryRule(field).pattern, text.unit};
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
    EyeFailures failures;
};

// One run of the calculation on the window's start state with the job's
// entries. The job keeps every adjusted input, which the records show. A
// job of which neither eye can be made is a failed calculation.
JobOutcome runJob(const JobInputs& inputs)
{
    JobOutcome outcome;
    outcome.failures = calcLens(outcome.job, inputs, [&outcome](const JobAdjustment& adjustment) {
        if (!adjustment.warning.empty())
            outcome.warnings.push_back(adjustment);
    });
    const EyeFailures& failed = outcome.failures;
    if (failed.right && failed.left)
        throw CalcError(eyeFailureText(Eye::right, *failed.right) + "; " + eyeFailureText(Eye::left, *failed.left));
    checkResultsFinite(outcome.job);
    return outcome;
}

// What the user reads of an eye that could not be made.
std::string eyeFailure(Eye eye, const std::string& reason)
{
    return calculationFailure(CalcError(eyeFailureText(eye, reason)));
}

// A field of a result that the calculation could not give.
Field withoutValue(Field field)
{
    field.value = std::monostate{};
    return field;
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

// The fields of an eye, after those the record holds already. An eye that
// could not be made has no results, and with it the values between the
// eyes have none; its status says so and its reason why.
Record eyeRecord(const JobOutcome& outcome, Eye eye, Record record = {})
{
    const PrescriptionJob& job = outcome.job;
    const EyeJob& e = eyeJob(job, eye);
    const std::optional<std::string>& failure = failureOf(outcome.failures, eye);
    const bool eitherFailed = outcome.failures.right || outcome.failures.left;
    constexpr std::size_t kEyeFields = 34;
    record.reserve(record.size() + kEyeFields);
    // The automatic centre thickness is a result.
    const EntryField center = entryFieldOf(eye, EntryField::rtCenter);
    for (const EntryField field : eyeEntryFields(eye)) {
        const Field entry = entryRecordField(job, field);
        record.push_back(failure && field == center && job.options.autoCenter ? withoutValue(entry) : entry);
    }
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
    const std::vector<std::string_view> betweenEyes = {"aniseikonia", "imbalance", "imbalanceBase"};
    for (const Field& field : results) {
        const bool between = std::find(betweenEyes.begin(), betweenEyes.end(), field.name) != betweenEyes.end();
        record.push_back(failure || (between && eitherFailed) ? withoutValue(field) : field);
    }
    record.push_back({"status", std::string(failure ? "failed" : "computed")});
    record.push_back({"reason", failure.value_or(std::string())});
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
        {"compensation", compensationMethods()[static_cast<std::size_t>(job.options.compensation)]},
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
        {"field", readingLevel ? kReadingLevelColumn : jobColumnName(*adjustment.field)},
        {"value", adjustment.value, readingLevel ? "0" : entryRule(*adjustment.field).pattern,
         readingLevel ? "mm" : entryFieldText(*adjustment.field).unit},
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

// An eye that could not be made counts as a failed record of the run, and
// the user reads why.
Section eyeSection(const JobOutcome& outcome, Eye eye, Notes& notes)
{
    const std::optional<std::string>& failure = failureOf(outcome.failures, eye);
    if (failure)
        notes.write("kavenda-calc prescription: " + eyeFailure(eye, *failure) + "\n");
    return {eye == Eye::right ? "right" : "left", {eyeRecord(outcome, eye)}, true,
            failure ? Tally::failures : Tally::none};
}

Report singleJobReport(const Arguments& args, Notes& notes)
{
    const JobOutcome outcome = runJob(readJobInputs(args));
    Section warnings = warningsSection();
    for (const JobAdjustment& adjustment : outcome.warnings)
        warnings.records.push_back(warningRecord(1, adjustment));
    return {
        Section{"job", {jobRecord(outcome.job)}, true},
        eyeSection(outcome, Eye::right, notes),
        eyeSection(outcome, Eye::left, notes),
        warnings,
    };
}

std::string jobsFilePrefix(const std::string& path)
{
    return "kavenda-calc prescription: the jobs file " + inputName(path) + " ";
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
    JobsReport(ReportSink& sink, Notes& notes)
        : sink_(sink),
          notes_(notes, "jobs dropped or failed"),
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
            sink_.add(eyes_, eyeRecord(outcome, eye, std::move(numberedEye)));
        }
        for (const JobAdjustment& adjustment : outcome.warnings)
            sink_.add(warnings_, warningRecord(number, adjustment));
        for (const Eye eye : {Eye::right, Eye::left})
            if (const std::optional<std::string>& failure = failureOf(outcome.failures, eye))
                addError(number, JobFault::failed, eyeFailure(eye, *failure));
    }

    // A job that was dropped or failed, with a line for the user.
    void addError(int number, JobFault fault, const std::string& reason)
    {
        const bool dropped = fault == JobFault::dropped;
        sink_.add(errors_, errorRecord(number, dropped, reason));
        ++(dropped ? dropped_ : failed_);
        notes_.add("job " + std::to_string(number) + ": " + reason + "\n");
    }

    // The count of the jobs not noted in full, however the reading ends.
    void finishNotes() { notes_.finish(); }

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
    RecordNotes notes_;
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

void jobsFileReport(const Arguments& args, ReportSink& sink, Notes& notes)
{
    for (const OptionInfo& option : jobColumns())
        if (args.has(option.name))
            throw UsageError("--" + option.name + " cannot be given with --jobs; give it as a column of the file");

    const std::string path = args.value("jobs", "");
    InputFile file(inputPath(path), kJobsFileLimit, InputKind::text);
    CsvReader records = jobRowReader(file.stream());
    const std::optional<std::vector<std::string>> header = records.next();
    checkJobsFile(file, path);
    if (!header)
        throw FileError(jobsFilePrefix(path) + "is empty; its first row names the columns");
    std::vector<std::string> columns;
    try {
        columns = readJobColumns(*header);
    } catch (const JobFileError& error) {
        throw FileError(jobsFilePrefix(path) + error.what());
    }

    JobsReport report(sink, notes);
    int number = 0;
    for (std::optional<std::vector<std::string>> record = records.next(); record; record = records.next()) {
        // A row cut by a file fault (a NUL byte, the size limit) is not a job.
        checkJobsFile(file, path);
        ++number;
        try {
            report.add(number, runJob(readJobRecord(*record, records.cellCount(), columns)));
        } catch (const UsageError& error) {
            report.addError(number, JobFault::dropped, error.what());
        } catch (const CalcError& error) {
            report.addError(number, JobFault::failed, calculationFailure(error));
        }
    }
    report.finishNotes();
    checkJobsFile(file, path);
    report.finish(path, number);
}

// One job is computed whole before it is written; a jobs file streams.
void runPrescription(const Arguments& args, ReportSink& sink, Notes& notes)
{
    if (args.has("jobs"))
        jobsFileReport(args, sink, notes);
    else
        writeReport(sink, singleJobReport(args, notes));
}

}  // namespace

Command prescriptionCommand()
{
    std::vector<OptionInfo> options = jobColumns();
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
