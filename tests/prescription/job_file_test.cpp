#include "common/csv_reader.h"
#include "common/material_catalog.h"
#include "prescription/frame_catalog.h"
#include "prescription/job_columns.h"
#include "prescription/job_file.h"
#include "prescription/job_reader.h"
#include "prescription/job_writer.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kavenda {
namespace {

using kavenda::PrintTo;
namespace fs = std::filesystem;

// The window's inputs after the user typed each value into its field and
// left it: the field shows the accepted text.
JobInputs typedJob(const std::vector<std::pair<EntryField, const char*>>& typed, int frame, int material,
                   const PrescriptionOptions& options)
{
    JobInputs job;
    for (const EntryField field : allEntryFields())
        job.texts[static_cast<std::size_t>(field)] = startText(field);
    for (const auto& [field, text] : typed)
        job.texts[static_cast<std::size_t>(field)] = acceptEntry(startJob(), field, text).text;
    job.frameIndex = frame;
    job.materialIndex = material;
    job.options = options;
    return job;
}

PrescriptionOptions makeOptions(bool autoCenter, bool roundEighths, int readingLevel, bool ocAtPupil,
                                bool dynamicMag, TiltCompensation compensation)
{
    PrescriptionOptions options;
    options.autoCenter = autoCenter;
    options.roundEighths = roundEighths;
    options.readingLevel = readingLevel;
    options.ocAtPupil = ocAtPupil;
    options.dynamicMag = dynamicMag;
    options.compensation = compensation;
    return options;
}

// Every job of a jobs file's text, read as the command line reads it.
std::vector<JobInputs> readAllJobs(const std::string& text)
{
    std::istringstream stream(text);
    CsvReader rows = jobRowReader(stream);
    const std::vector<std::string> columns = readJobColumns(*rows.next());
    std::vector<JobInputs> jobs;
    while (const auto record = rows.next())
        jobs.push_back(readJobRecord(*record, rows.cellCount(), columns));
    return jobs;
}

// The cell in which a job's field is written.
std::string writtenCell(const JobInputs& job, EntryField field)
{
    std::istringstream stream(jobsFileText({job}));
    CsvReader rows(stream);
    const std::vector<std::string> header = *rows.next();
    const std::vector<std::string> cells = *rows.next();
    const auto at = std::find(header.begin(), header.end(), jobColumnName(field));
    return cells.at(static_cast<std::size_t>(at - header.begin()));
}

void expectSameJob(const JobInputs& read, const JobInputs& written)
{
    for (const EntryField field : allEntryFields())
        EXPECT_EQ(read.texts[static_cast<std::size_t>(field)], written.texts[static_cast<std::size_t>(field)])
            << jobColumnName(field);
    EXPECT_EQ(read.frameIndex, written.frameIndex);
    EXPECT_EQ(read.materialIndex, written.materialIndex);
    EXPECT_EQ(read.options.autoCenter, written.options.autoCenter);
    EXPECT_EQ(read.options.roundEighths, written.options.roundEighths);
    EXPECT_EQ(read.options.readingLevel, written.options.readingLevel);
    EXPECT_EQ(read.options.ocAtPupil, written.options.ocAtPupil);
    EXPECT_EQ(read.options.dynamicMag, written.options.dynamicMag);
    EXPECT_EQ(read.options.compensation, written.options.compensation);
}

struct RoundTripCase {
    const char* name;
    JobInputs job;
};

class JobRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Written and read back, every field's text, both lists and every option
// come back as they were.
TEST_P(JobRoundTripTest, ReadsBackWhatWasWritten)
{
    const JobInputs& job = GetParam().job;
    const std::vector<JobInputs> read = readAllJobs(jobsFileText({job}));
    ASSERT_EQ(read.size(), 1u);
    expectSameJob(read[0], job);
}

const std::vector<RoundTripCase> kRoundTrips = {
    {"startJob", typedJob({}, 0, 0, PrescriptionOptions{})},
    {"everyFieldAtItsMinimum",
     typedJob({{EntryField::rtSphere, "-16"}, {EntryField::rtCylinder, "-6"}, {EntryField::rtAxis, "1"},
               {EntryField::rtAdd, "0"}, {EntryField::rtPD, "22"}, {EntryField::rtAbove, "-10"},
               {EntryField::rtBase, "0"}, {EntryField::rtCenter, "1"}, {EntryField::ltSphere, "-16"},
               {EntryField::ltCylinder, "-6"}, {EntryField::ltAxis, "0.5"}, {EntryField::ltPD, "22"},
               {EntryField::ltAbove, "-10"}, {EntryField::ltCenter, "1"}, {EntryField::framePanto, "-10"},
               {EntryField::frameWrap, "-10"}, {EntryField::eyesize, "25"}, {EntryField::depth, "10"},
               {EntryField::bridge, "5"}, {EntryField::vertRef, "0"}, {EntryField::vertFit, "0"}},
              4, kMaterialCount - 1, makeOptions(false, false, 5, true, true, TiltCompensation::exact))},
    {"everyFieldAtItsMaximum",
     typedJob({{EntryField::rtSphere, "12"}, {EntryField::rtCylinder, "6"}, {EntryField::rtAxis, "180"},
               {EntryField::rtAdd, "4"}, {EntryField::rtPD, "38"}, {EntryField::rtAbove, "15"},
               {EntryField::rtBase, "16"}, {EntryField::rtCenter, "20"}, {EntryField::ltSphere, "12"},
               {EntryField::ltCylinder, "6"}, {EntryField::ltAxis, "180"}, {EntryField::ltAdd, "4"},
               {EntryField::ltBase, "16"}, {EntryField::ltCenter, "20"}, {EntryField::framePanto, "20"},
               {EntryField::frameWrap, "25"}, {EntryField::eyesize, "65"}, {EntryField::depth, "60"},
               {EntryField::bridge, "30"}, {EntryField::vertRef, "25"}, {EntryField::vertFit, "25"}},
              2, 7, makeOptions(false, true, 20, false, true, TiltCompensation::classic))},
    // Values that the fields round (1.234 shows +1.23, 0.6 shows 001, 31.46
    // shows 31.5), a plano cylinder shown as Sph and an entered centre
    // thickness left blank.
    {"roundedEntriesAndBlankCentre",
     typedJob({{EntryField::rtSphere, "1.234"}, {EntryField::rtCylinder, "0"}, {EntryField::rtAxis, "0.6"},
               {EntryField::rtPD, "31.46"}, {EntryField::ltSphere, "-2.375"}, {EntryField::ltCylinder, "+0.37"},
               {EntryField::ltAxis, "179.4"}, {EntryField::ltBase, "4.125"}, {EntryField::frameWrap, "-0.05"}},
              1, 3, makeOptions(false, true, 10, true, false, TiltCompensation::exact))},
};

INSTANTIATE_TEST_SUITE_P(Jobs, JobRoundTripTest, ::testing::ValuesIn(kRoundTrips), rowName);

// A value that a field rounds to a zero with a sign (-0.004 shows -0.00, a
// cylinder of 0.004 shows +0.00) is the number zero, written 0 or -0; read
// back, the field shows zero in its own form, as it does when the user
// enters and leaves it again. The number the calculation reads is the same.
TEST(JobsFileText, SignedZeroComesBackInTheFieldsFormForZero)
{
    struct ZeroCase {
        EntryField field;
        const char* typed;
        const char* shown;
        const char* cell;
        const char* reopened;
    };
    for (const ZeroCase& zero : {ZeroCase{EntryField::rtSphere, "-0.004", "-0.00", "-0", "+0.00"},
                                 ZeroCase{EntryField::ltCylinder, "-0.004", "-0.00", "-0", "Sph"},
                                 ZeroCase{EntryField::ltCylinder, "0.004", "+0.00", "0", "Sph"},
                                 ZeroCase{EntryField::frameWrap, "-0.04", "-0.0", "-0", "0.0"}}) {
        SCOPED_TRACE(zero.typed);
        const JobInputs job = typedJob({{zero.field, zero.typed}}, 0, 0, PrescriptionOptions{});
        const auto index = static_cast<std::size_t>(zero.field);
        ASSERT_EQ(job.texts[index], zero.shown);
        EXPECT_EQ(writtenCell(job, zero.field), zero.cell);
        const JobInputs read = readAllJobs(jobsFileText({job}))[0];
        EXPECT_EQ(read.texts[index], zero.reopened);
        PrescriptionJob written = startJob();
        PrescriptionJob reopened = startJob();
        readJob(written, job);
        readJob(reopened, read);
        EXPECT_EQ(entryValue(reopened, zero.field), entryValue(written, zero.field));
    }
}

// A file of twenty jobs: every material, every frame, each job its own row
// in order.
TEST(JobsFileText, EveryFrameAndMaterialInItsOwnRow)
{
    std::vector<JobInputs> jobs;
    for (int row = 0; row < kMaterialCount; ++row) {
        const std::string sphere = std::to_string(row - 10);
        jobs.push_back(typedJob({{EntryField::rtSphere, sphere.c_str()}}, row % static_cast<int>(kFrameCount), row,
                                makeOptions(row % 2 == 0, row % 3 == 0, 5 + row % 16, row % 4 == 0, row % 5 == 0,
                                            row % 2 ? TiltCompensation::exact : TiltCompensation::classic)));
    }
    const std::vector<JobInputs> read = readAllJobs(jobsFileText(jobs));
    ASSERT_EQ(read.size(), jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(materialCatalog[static_cast<std::size_t>(i)].name);
        expectSameJob(read[i], jobs[i]);
    }
}

// The start job as a file, worked by hand from the start values of the
// fields (the centre thickness is calculated, so its cells stay blank) and
// of the options dialog.
TEST(JobsFileText, StartJobInTheCommandLineColumns)
{
    EXPECT_EQ(jobsFileText({typedJob({}, 0, 0, PrescriptionOptions{})}),
              "rt-sphere,rt-cylinder,rt-axis,rt-add,rt-pd,rt-above,rt-base,rt-center,"
              "lt-sphere,lt-cylinder,lt-axis,lt-add,lt-pd,lt-above,lt-base,lt-center,"
              "frame-panto,frame-wrap,eyesize,depth,bridge,vert-ref,vert-fit,"
              "frame,material,auto-center,round-eighths,reading-level,oc-at-pupil,dynamic-mag,compensation\n"
              "0,0,180,0,32,0,6,,0,0,180,0,32,0,6,,0,0,52,42,12,13.5,13.5,"
              "Round Oval PRO Frame,CR-39 Plastic,yes,yes,10,no,no,classic\n");
}

// A field's value is the number its text stands for, whatever the digits
// it shows: "+1.23" is 1.23, written as the shortest text of that double.
TEST(JobsFileText, FieldsAsTheNumbersTheirTextsShow)
{
    const JobInputs job = typedJob({{EntryField::rtSphere, "1.234"}, {EntryField::ltCylinder, "-0.1"},
                                    {EntryField::rtAxis, "0.6"}, {EntryField::ltCenter, "2.25"}},
                                   0, 0, makeOptions(false, true, 10, false, false, TiltCompensation::classic));
    const auto cell = [&job](EntryField field) { return writtenCell(job, field); };
    EXPECT_EQ(cell(EntryField::rtSphere), "1.23");
    EXPECT_EQ(cell(EntryField::ltCylinder), "-0.1");
    EXPECT_EQ(cell(EntryField::rtAxis), "1") << "an axis of 0.6 shows as 001";
    EXPECT_EQ(cell(EntryField::ltCenter), "2.2") << "2.25 shows as 2.2, halves to even";
    EXPECT_EQ(cell(EntryField::rtCenter), "") << "an entered thickness never typed stays blank";
}

// A thickness the calculation filled in while it is automatic is no input:
// written blank, it is calculated again when the job is read.
TEST(JobsFileText, CalculatedCentreThicknessIsLeftToTheCalculation)
{
    JobInputs job = typedJob({}, 0, 0, PrescriptionOptions{});
    job.texts[static_cast<std::size_t>(EntryField::rtCenter)] = "2.0";
    job.texts[static_cast<std::size_t>(EntryField::ltCenter)] = "2.1";
    const JobInputs read = readAllJobs(jobsFileText({job}))[0];
    EXPECT_EQ(read.texts[static_cast<std::size_t>(EntryField::rtCenter)], "");
    EXPECT_EQ(read.texts[static_cast<std::size_t>(EntryField::ltCenter)], "");
    EXPECT_TRUE(read.options.autoCenter);
}

// A folder of fixture files for the readers, removed with the test.
class JobFileFolder {
public:
    JobFileFolder() : path_(fs::temp_directory_path() / ("kavenda_jobs_" + std::to_string(::getpid())))
    {
        fs::create_directories(path_);
    }
    ~JobFileFolder() { fs::remove_all(path_); }

    fs::path write(const std::string& name, const std::string& text) const
    {
        const fs::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct BadFileCase {
    const char* name;
    std::string text;
    std::string reason;
};

class BadJobFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadJobFileTest, SaysWhatIsWrongWithTheLineAndColumn)
{
    const JobFileFolder folder;
    const fs::path file = folder.write("jobs.csv", GetParam().text);
    try {
        const JobFile jobs(file);
        FAIL() << "read without an error";
    } catch (const JobFileError& error) {
        EXPECT_EQ(error.what(), GetParam().reason);
    }
}

const std::vector<BadFileCase> kBadFiles = {
    {"empty", "", "is empty; its first row names the columns"},
    {"blankLinesOnly", "\n  \r\n\t\n", "is empty; its first row names the columns"},
    {"unknownColumn", "rt-sphere,colour\n1,red\n",
     "has the unknown column 'colour' (columns are named as the options, e.g. rt-sphere)"},
    {"columnNamedTwice", "rt-sphere,RT-Sphere\n1,2\n", "names the column 'rt-sphere' twice"},
    {"headerOnly", "rt-sphere,frame\n", "holds no job; a job is a row after the header"},
    {"valueOutOfRange", "rt-sphere,lt-sphere\n+13,1\n",
     "has a job it cannot read on line 2: rt-sphere must be a number from -16 to 12, not '+13'"},
    {"valueNotANumber", "rt-pd\n31.5mm\n",
     "has a job it cannot read on line 2: rt-pd must be a number from 22 to 38, not '31.5mm'"},
    // The job starts on line 4, after a quoted header cell that holds a line
    // break (trimmed off the name) and a blank line.
    {"lineCountedAcrossQuotedAndBlankLines", "\"\r\nframe\",lt-axis\n\n\"Basic Oval Frame\",0\n",
     "has a job it cannot read on line 4: lt-axis must be a number from 1 to 180 (checked on the whole "
     "number shown), not '0'"},
    {"cellsShort", "rt-sphere,lt-sphere\n1\n",
     "has a job it cannot read on line 2: has 1 cells for the 2 columns of the header"},
    {"centreWhileCalculated", "rt-center\n4\n",
     "has a job it cannot read on line 2: rt-center is calculated while auto-center is yes; give "
     "auto-center no to enter it"},
    {"unknownFrame", "frame\nOctagon\n",
     "has a job it cannot read on line 2: frame must be a frame name (Round Oval PRO Frame, Basic Oval Frame, "
     "Aviator Pilot Frame, Harlequin Cat Eye Frame, Rounded Rectangle Frame) or a row number from 0 to 4"},
    {"unknownMaterial", "material\nGlass\n",
     "has a job it cannot read on line 2: material must be a catalogue name (see 'kavenda-calc materials') or "
     "a row number from 0 to 19"},
    {"readingLevelOffItsGrid", "reading-level\n7.5\n",
     "has a job it cannot read on line 2: reading-level must be from 5 to 20 in steps of 1"},
    {"unknownCompensation", "compensation\nbest\n",
     "has a job it cannot read on line 2: compensation must be one of classic|exact"},
    {"dashesOfTheUsersValueStay", "rt-sphere\n--5\n",
     "has a job it cannot read on line 2: rt-sphere must be a number from -16 to 12, not '--5'"},
    // Cells past any header's length are counted, not kept.
    {"cellsBeyondAnyHeader", "rt-sphere\n" + std::string(100000, ',') + "\n",
     "has a job it cannot read on line 2: has 100001 cells for the 1 columns of the header"},
    // A value longer than any a job takes is quoted in part, with its length.
    {"runawayNumber", "rt-sphere\n" + std::string(100000, '1') + "\n",
     "has a job it cannot read on line 2: rt-sphere must be a number from -16 to 12, not '" + std::string(64, '1')
         + "...' (100000 bytes)"},
    // The cut falls before a character that would straddle it.
    {"runawayColumnName", "rt-sphere," + std::string(63, 'x') + "\xC3\xA9y\n1,2\n",
     "has the unknown column '" + std::string(63, 'x') + "...' (66 bytes) (columns are named as the options, "
     "e.g. rt-sphere)"},
    // A NUL byte is named with its place, not taken for the end of a value.
    {"nulByte", std::string("rt-sphere\n+2\0" "00\n", 16),
     "cannot be read: it holds a NUL byte on line 2 (byte 13), which a text file never holds"},
    {"utf16", std::string("\xff\xfer\0t\0-\0s\0p\0h\0e\0r\0e\0\n\0" "1\0\n\0", 26),
     "cannot be read: it is written in UTF-16; save it as UTF-8 text"},
};

INSTANTIATE_TEST_SUITE_P(Files, BadJobFileTest, ::testing::ValuesIn(kBadFiles), rowName);

TEST(JobFile, MissingFolderAndOversizedFilesCannotBeRead)
{
    const JobFileFolder folder;
    const auto reason = [](const fs::path& path) -> std::string {
        try {
            const JobFile jobs(path);
        } catch (const JobFileError& error) {
            return error.what();
        }
        return "read";
    };
    EXPECT_EQ(reason(folder.path() / "none.csv"), "cannot be read: No such file or directory");
    EXPECT_EQ(reason(folder.path()), "cannot be read: it is a folder");
    // A good job, then blank lines up to one byte past the limit.
    const std::string job = "rt-sphere\n1\n";
    const fs::path large = folder.write("large.csv", job + std::string(kJobsFileLimit + 1 - job.size(), '\n'));
    EXPECT_EQ(reason(large), "cannot be read: it is larger than 16 MB");
    EXPECT_EQ(reason(folder.write("limit.csv", job + std::string(kJobsFileLimit - job.size(), '\n'))), "read")
        << "a file of exactly the limit is read";
}

// A header may name every column once; one cell more, past all of them, is
// still seen.
TEST(JobFile, HeaderOfEveryColumnAndOneMore)
{
    const JobFileFolder folder;
    std::string header;
    for (const OptionInfo& column : jobColumns())
        header += column.name + ",";
    try {
        const JobFile jobs(folder.write("jobs.csv", header + "rt-sphere\n"));
        FAIL() << "read without an error";
    } catch (const JobFileError& error) {
        EXPECT_STREQ(error.what(), "names the column 'rt-sphere' twice");
    }
}

// Every row after the header is a job, numbered from 1 as kavenda-calc
// numbers them; the jobs that can be read come back each as its own row
// reads, the others with their line and reason.
TEST(JobFile, SeveralJobsAreReadEachFromItsRowAndBadOnesPassedOver)
{
    const JobFileFolder folder;
    const JobFile file(folder.write("jobs.csv", "\xEF\xBB\xBFrt-sphere,frame\r\n1.5,1\r\n\r\nbad,row,too,long\r\n"
                                                "-2,\"Basic Oval Frame\"\n+14,0\n\"3\",\"2\""));
    EXPECT_EQ(file.jobCount(), 5);
    ASSERT_EQ(file.jobs().size(), 3u);
    EXPECT_EQ(file.jobs()[0].number, 1);
    EXPECT_EQ(file.jobs()[1].number, 3);
    EXPECT_EQ(file.jobs()[2].number, 5);
    const JobInputs first = file.inputs(file.jobs()[0]);
    EXPECT_EQ(first.texts[static_cast<std::size_t>(EntryField::rtSphere)], "+1.50");
    EXPECT_EQ(first.frameIndex, 1);
    const JobInputs third = file.inputs(file.jobs()[1]);
    EXPECT_EQ(third.texts[static_cast<std::size_t>(EntryField::rtSphere)], "-2.00");
    EXPECT_EQ(third.frameIndex, 1);
    const JobInputs fifth = file.inputs(file.jobs()[2]);
    EXPECT_EQ(fifth.texts[static_cast<std::size_t>(EntryField::rtSphere)], "+3.00");
    EXPECT_EQ(fifth.frameIndex, 2);
    EXPECT_EQ(file.unreadCount(), 2);
    ASSERT_EQ(file.unreadJobs().size(), 2u);
    EXPECT_EQ(file.unreadJobs()[0].number, 2);
    EXPECT_EQ(file.unreadJobs()[0].line, 4u);
    EXPECT_EQ(file.unreadJobs()[0].reason, "has 4 cells for the 2 columns of the header");
    EXPECT_EQ(file.unreadJobs()[1].number, 4);
    EXPECT_EQ(file.unreadJobs()[1].line, 6u);
}

// The jobs are read as the command line reads them, one after another:
// every job of a long file comes back as a file of that row alone gives it.
TEST(JobFile, EachJobReadsAsItsRowAlone)
{
    const JobFileFolder folder;
    const std::string header = "rt-sphere,lt-cylinder,frame,material,compensation\n";
    std::string rows;
    for (int i = 0; i < 40; ++i)
        rows += std::to_string(-8 + 0.25 * i) + "," + (i % 3 ? "-0.5" : "") + "," + std::to_string(i % 5) + ","
                + std::to_string(i % 20) + "," + (i % 2 ? "exact" : "classic") + "\n";
    const JobFile file(folder.write("jobs.csv", header + rows));
    ASSERT_EQ(file.jobs().size(), 40u);
    std::istringstream lines(rows);
    std::string line;
    for (const JobFile::Job& job : file.jobs()) {
        std::getline(lines, line);
        const JobFile alone(folder.write("one.csv", header + line + "\n"));
        EXPECT_EQ(file.inputs(job), alone.inputs(alone.jobs().front())) << line;
    }
}

// Unread jobs beyond the first few are counted, not kept.
TEST(JobFile, ReasonsOfManyUnreadJobsAreCappedAndCounted)
{
    const JobFileFolder folder;
    std::string text = "rt-sphere\n";
    for (int i = 0; i < 1000; ++i)
        text += "99\n";
    text += "1\n";
    const JobFile file(folder.write("jobs.csv", text));
    EXPECT_EQ(file.jobCount(), 1001);
    EXPECT_EQ(file.unreadCount(), 1000);
    EXPECT_EQ(file.unreadJobs().size(), JobFile::kKeptReasons);
    ASSERT_EQ(file.jobs().size(), 1u);
    EXPECT_EQ(file.jobs()[0].number, 1001);
}

}  // namespace
}  // namespace kavenda
