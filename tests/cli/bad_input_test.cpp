#include "cli/utf8_text.h"
#include "tests/cli/calc_runner.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

// kavenda-calc under damaged, special and runaway input: each case ends with
// its documented exit status and a message that says what happened, never
// with a crash, a hang or a failure reported as success.
namespace kavenda::cli {
namespace {

namespace fs = std::filesystem;

const std::string kTestData = KAVENDA_CLI_TEST_DATA;
const std::string kShippedFilters = KAVENDA_SHIPPED_FILTERS;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string readText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A user-file record: name, nd, Abbe value, density, then the 101
// transmittances, the first as given and the others 40 %.
std::string userRecord(const std::string& name, const std::string& first)
{
    std::string text = "\"" + name + "\",1.5,58,1.32," + first;
    for (int i = 1; i < 101; ++i)
        text += ",40";
    return text + "\n";
}

const std::string kUserHeader = "Name,Index,Abbe,Density,780\n";

// A scratch folder for each test.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(fs::temp_directory_path() / ("kavenda_bad_input_" + std::to_string(getpid()) + "_"
                                             + std::to_string(count_++)))
    {
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }

    const fs::path& path() const { return path_; }

    std::string write(const std::string& name, const std::string& text) const
    {
        const fs::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

private:
    static inline int count_ = 0;
    fs::path path_;
};

// A whole run of the program from a shell, for what only a process meets:
// pipes, named pipes, devices, a full disk on its standard streams.
struct ProcessRun {
    int status;
    std::string out;
    std::string err;
};

ProcessRun runShell(const std::string& command, const ScratchFolder& scratch)
{
    const std::string out = (scratch.path() / "stdout").string();
    const std::string err = (scratch.path() / "stderr").string();
    const std::string script = "CALC='" KAVENDA_CALC "' DATA='" + kTestData + "' SHIPPED='" + kShippedFilters
                               + "' TMP='" + scratch.path().string() + "' timeout 120 bash -c '" + command + "' >'"
                               + out + "' 2>'" + err + "'";
    const int wait = std::system(script.c_str());
    return {WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, readText(out), readText(err)};
}

struct ShellCase {
    const char* name;
    const char* command;  // $CALC, $DATA (test data), $SHIPPED (kavenda.dat), $TMP (scratch)
    int status;
    const char* err;  // a part of the error stream, or "" for none at all
};

class WholeRuns : public ::testing::TestWithParam<ShellCase> {};

TEST_P(WholeRuns, EndWithTheirStatusAndMessage)
{
    const ScratchFolder scratch;
    const ShellCase& c = GetParam();
    const ProcessRun run = runShell(c.command, scratch);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (std::string(c.err).empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_TRUE(contains(run.err, c.err)) << run.err;
    }
    if (c.status >= kUsageStatus && c.status <= kFileStatus) {
        EXPECT_EQ(run.out, "") << "a failed run prints no report";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeRuns,
    ::testing::Values(
        // Read errors where the file is opened.
        ShellCase{"filterFileIsAFolder", "$CALC filter --file $TMP", kFileStatus, "': it is a folder"},
        ShellCase{"filterFileIoError", "$CALC filter --file /proc/self/mem", kFileStatus,
                  "cannot read the filter file '/proc/self/mem': Input/output error"},
        ShellCase{"jobsFileIoError", "$CALC prescription --jobs /proc/self/mem", kFileStatus,
                  "cannot read the jobs file '/proc/self/mem': Input/output error"},
        // Runaway lists end before the first row.
        ShellCase{"heightsFinerThanTheCap", "$CALC lens --heights 0:0:1e-14", kUsageStatus,
                  "--heights would give more than 10000 heights in all"},
        ShellCase{"heightsFarFinerThanTheCap", "$CALC lens --heights 0:0:1e-15", kUsageStatus,
                  "--heights would give more than 10000 heights in all"},
        ShellCase{"heightsOneOverTheCap", "$CALC lens --heights 0:10000:1", kUsageStatus,
                  "--heights would give more than 10000 heights in all"},
        ShellCase{"heightsOfAHugeRange", "$CALC lens --heights -1e308:1e308:1", kUsageStatus,
                  "--heights would give more than 10000 heights in all"},
        ShellCase{"heightsWhereOneStepIsLost", "$CALC lens --heights 1e300:1e300:1", 0, ""},
        // Input without end stops at its limit.
        ShellCase{"jobsWithoutEnd", "$CALC prescription --jobs <(tr \"\\0\" 7 </dev/zero)", kFileStatus,
                  "it is larger than 16 MB"},
        // Text files holding NUL bytes are refused as such, the first one placed.
        ShellCase{"jobsOfZeros", "$CALC prescription --jobs /dev/zero", kFileStatus,
                  "cannot read the jobs file '/dev/zero': it holds a NUL byte on line 1 (byte 1), which a text "
                  "file never holds"},
        // A filter file streams without a size limit; a field without end
        // stops at the field limit. A data file's scrambled fields may hold
        // any byte, NUL among them; a user file is text.
        ShellCase{"filterOfZeros", "$CALC filter --file /dev/zero", kFileStatus,
                  "cannot read the filter file '/dev/zero': a field in it is longer than 1 MB"},
        ShellCase{"userFilterWithoutEnd", "$CALC filter --user --file <(tr \"\\0\" 7 </dev/zero)", kFileStatus,
                  "a field in it is longer than 1 MB"},
        ShellCase{"userFilterOfZeros", "$CALC filter --user --file /dev/zero", kFileStatus,
                  "cannot read the filter file '/dev/zero': it holds a NUL byte on line 1 (byte 1), which a text "
                  "file never holds"},
        ShellCase{"jobsOfRandomBytes", "$CALC prescription --jobs /dev/urandom", kFileStatus,
                  "the jobs file '/dev/urandom'"},
        // More random bytes than the window would read: the first record
        // cannot be read, and a user file's header never ends (its NUL
        // bytes taken out, which it would be refused for first; its first
        // byte a letter, so that it cannot open as UTF-16 does).
        ShellCase{"filterOfRandomBytes", "head -c 20000000 /dev/urandom | $CALC filter --file -", kFileStatus,
                  "cannot read the filter file standard input: record 1 ('"},
        ShellCase{"userFilterOfRandomBytes",
                  "(printf x; head -c 20000000 /dev/urandom) | tr -d \"\\0\" | $CALC filter --user --file -",
                  kFileStatus, "cannot read the filter file standard input: it holds no filter record"},
        ShellCase{"userFilterOfRandomBytesWithNul",
                  "(printf x; head -c 20000000 /dev/urandom) | $CALC filter --user --file -", kFileStatus,
                  "cannot read the filter file standard input: it holds a NUL byte on line "},
        // Pipes and named pipes are read once, in one pass.
        ShellCase{"filterFromAPipe", "$CALC filter --file <(cat $SHIPPED) >/dev/null", 0, ""},
        ShellCase{"filterFromANamedPipe", "mkfifo $TMP/fifo; cat $SHIPPED >$TMP/fifo & $CALC filter --file $TMP/fifo",
                  0, ""},
        ShellCase{"jobsFromStandardInput",
                  "$CALC prescription --jobs /dev/stdin --format csv <$DATA/prescription_jobs.csv >/dev/null", 0, ""},
        // "-" names standard input.
        ShellCase{"jobsFromADash", "$CALC prescription --jobs - --format csv <$DATA/prescription_jobs.csv >/dev/null",
                  0, ""},
        ShellCase{"filterFromADash", "$CALC filter --file - <$SHIPPED >/dev/null", 0, ""},
        ShellCase{"userFiltersFromADash", "cat $DATA/filter_spectra.csv | $CALC filter --user --file - >/dev/null", 0,
                  ""},
        ShellCase{"emptyStandardInput", "$CALC prescription --jobs - </dev/null", kFileStatus,
                  "the jobs file standard input is empty"},
        // A filter file of the other format is a usage error naming the option.
        ShellCase{"userFileWithoutUser", "$CALC filter --file $DATA/filter_spectra.csv", kUsageStatus,
                  "is a user file (its header row ends at the field 780): give it with --user"},
        ShellCase{"dataFileWithUser", "$CALC filter --user --file $SHIPPED", kUsageStatus,
                  "is a lens filter data file, not a user file: give it without --user"},
        // Without --file, the library installed beside the program.
        ShellCase{"filterLibraryBesideTheProgram", "cd $TMP && $CALC filter >/dev/null", 0, ""},
        ShellCase{"filterLibraryMissing", "cp $CALC $TMP/kavenda-calc && $TMP/kavenda-calc filter", kFileStatus,
                  "cannot find the filter library kavenda.dat beside the program or in its program directory"},
        ShellCase{"usageErrorBeforeTheMissingLibrary", "cp $CALC $TMP/kavenda-calc && $TMP/kavenda-calc filter --uv xyz",
                  kUsageStatus, "--uv"},
        // A failed write to a standard stream fails the run.
        ShellCase{"reportOntoAFullDisk", "$CALC materials >/dev/full", kOutputStatus,
                  "kavenda-calc: cannot write the output: No space left on device"},
        ShellCase{"jobsOntoAFullDisk", "$CALC prescription --jobs $DATA/prescription_jobs.csv --format csv >/dev/full",
                  kOutputStatus, "cannot write the output: No space left on device"},
        ShellCase{"notesOntoAFullDisk", "$CALC progressive --point 1e6,0 2>/dev/full >/dev/null", kOutputStatus, ""},
        ShellCase{"usageErrorOntoAFullDisk", "$CALC lens --power two 2>/dev/full", kUsageStatus, ""}),
    rowName);

// A spool area that fills up (here each file may hold 1 KB) ends the run
// with status 1, naming the spool in TMPDIR and the system's reason: in CSV
// the eyes of two jobs fit the spool's buffer and fail only at its final
// flush, in JSON inside a write.
TEST(WholeRun, FullSpoolAreaEndsTheRunNamingTheSpool)
{
    const ScratchFolder scratch;
    for (const std::string format : {"csv", "json"}) {
        SCOPED_TRACE(format);
        const ProcessRun run = runShell(
            "head -n 3 $DATA/prescription_jobs.csv >$TMP/two.csv; set -o pipefail; (ulimit -f 1; trap \"\" XFSZ; "
            "TMPDIR=$TMP exec $CALC prescription --jobs $TMP/two.csv --format " + format + ") | cat >/dev/null",
            scratch);
        EXPECT_EQ(run.status, kOutputStatus) << run.err;
        const std::string start = "kavenda-calc: cannot write the temporary file " + scratch.path().string() + "/kavenda-calc-";
        const std::string end = ": File too large\n";
        EXPECT_EQ(run.err.substr(0, start.size()), start) << run.err;
        EXPECT_EQ(run.err.size(), start.size() + 6 + end.size()) << run.err;
        EXPECT_TRUE(run.err.ends_with(end)) << run.err;
    }
}

// A report that cannot be written stops the batch at once: the bad job at
// the end of the file is never reached, and the failure is the run's only
// line, onto a full disk as into a closed pipe (its signal ignored).
TEST(WholeRun, FailedOutputStopsTheBatchAtOnce)
{
    const ScratchFolder scratch;
    std::string jobs = "rt-sphere\n";
    for (int i = 0; i < 3000; ++i)
        jobs += "1\n";
    scratch.write("jobs.csv", jobs + "bad\n");
    const std::pair<const char*, const char*> cases[] = {
        {"$CALC prescription --jobs $TMP/jobs.csv --format csv >/dev/full", "No space left on device"},
        {"trap \"\" PIPE; $CALC prescription --jobs $TMP/jobs.csv --format csv | head -c 1 >/dev/null; "
         "exit ${PIPESTATUS[0]}",
         "Broken pipe"},
    };
    for (const auto& [command, reason] : cases) {
        SCOPED_TRACE(command);
        const ProcessRun run = runShell(command, scratch);
        EXPECT_EQ(run.status, kOutputStatus);
        EXPECT_EQ(run.err, "kavenda-calc: cannot write the output: " + std::string(reason) + "\n");
    }
}

// A note goes out as its record is read, after the rows written before it:
// on one terminal (here one file for both streams) a dropped job's line
// stands between the rows of the jobs around it.
TEST(WholeRun, NotesFollowTheRowsWrittenBeforeThem)
{
    const ScratchFolder scratch;
    scratch.write("jobs.csv", "rt-sphere\n1\n2\nbad\n4\n");
    const ProcessRun run = runShell(
        "set -o pipefail; $CALC prescription --jobs $TMP/jobs.csv --format csv --table eyes 2>&1 | cut -d , -f 1-3",
        scratch);
    EXPECT_EQ(run.status, kIncompleteStatus) << run.err;
    EXPECT_EQ(run.out, "job,eye,sphere\n1,right,1\n1,left,0\n2,right,2\n2,left,0\n"
                       "job 3: rt-sphere must be a number from -16 to 12, not 'bad'\n4,right,4\n4,left,0\n");
}

// The shipped library read through a pipe rates as the file does.
TEST(WholeRun, PipeReadsAsTheFile)
{
    const ScratchFolder scratch;
    const ProcessRun piped = runShell("$CALC filter --file <(cat $SHIPPED) --format csv", scratch);
    const ProcessRun file = runShell("$CALC filter --file $SHIPPED --format csv", scratch);
    ASSERT_EQ(piped.status, 0) << piped.err;
    const auto rows = [](const std::string& out) { return out.substr(out.find("# filters")); };
    EXPECT_EQ(rows(piped.out), rows(file.out));
}

struct CalcCase {
    const char* name;
    std::vector<std::string> words;  // {file} stands for the case's file
    std::string file;                // its contents
    int status;
    std::string out;  // a part of the output
    std::string err;  // a part of the error stream
};

class BadInput : public ::testing::TestWithParam<CalcCase> {};

TEST_P(BadInput, EndsWithItsStatusAndSaysSo)
{
    const ScratchFolder scratch;
    const CalcCase& c = GetParam();
    const std::string path = scratch.write("input.csv", c.file);
    std::vector<std::string> words = c.words;
    for (std::string& word : words)
        if (word == "{file}")
            word = path;
    const CalcRun run = calc(words);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(contains(run.out, c.out)) << run.out;
    EXPECT_TRUE(contains(run.err, c.err)) << run.err;
    // Nothing the program writes can drive a terminal.
    for (const std::string* text : {&run.out, &run.err})
        EXPECT_FALSE(contains(*text, "\x1b")) << *text;
}

std::string jobs(const std::string& header, int count, const std::string& row)
{
    std::string text = header + "\n";
    for (int i = 0; i < count; ++i)
        text += row + "\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        // Two records of one name and constants: the first holds 101 %, the
        // second is good. The good one is rated as record 2.
        CalcCase{"recordsCreditedByPlace",
                 {"filter", "--user", "--file", "{file}", "--format", "csv"},
                 kUserHeader + userRecord("Twin", "101") + userRecord("Twin", "50"),
                 kIncompleteStatus,
                 "\n2,Twin,1.5,58,1.32,",
                 "record 1 ('Twin'): dropped: the transmittance at 280 nm is 101 %, outside 0 to 100 %\n"},
        // A column too many, before the names: the records fall out of step
        // and none is kept.
        CalcCase{"nothingRated",
                 {"filter", "--user", "--file", "{file}"},
                 "Id," + kUserHeader + "1," + userRecord("Grey", "40") + "2," + userRecord("Brown", "20"),
                 kNothingStatus,
                 "filters\n  (none)\n",
                 " 0 rated, "},
        CalcCase{"headerOnlyJobs", {"prescription", "--jobs", "{file}"}, "rt-sphere\n", kNothingStatus,
                 "jobs\n  (none)\n", ""},
        // Dropped rows cost nothing to compute, and the count still ends the file.
        // Jobs stream one at a time, so their number has no limit.
        CalcCase{"jobsBeyondTheListLimit", {"prescription", "--jobs", "{file}", "--table", "summary", "--format", "csv"},
                 jobs("rt-sphere", 10001, "1"), 0, ",10001,10001,0,0\n", ""},
        // A lone CR ends a line: two jobs of +1.00 and +5.00, not one of +15.00.
        CalcCase{"loneCarriageReturns",
                 {"prescription", "--jobs", "{file}", "--format", "csv"},
                 "rt-sphere\r1\r5\r",
                 0,
                 "\n2,right,5,",
                 ""},
        CalcCase{"crLfLineEnds", {"prescription", "--jobs", "{file}", "--format", "csv"}, "rt-sphere\r\n1\r\n5\r\n",
                 0, "\n2,right,5,", ""},
        // Escape sequences in a cell reach no terminal raw.
        CalcCase{"escapeSequenceInACell",
                 {"prescription", "--jobs", "{file}"},
                 "rt-sphere\n\x1b[2J\x1b]0;owned\x07\n",
                 kNothingStatus,
                 "not '\\x1b[2J\\x1b]0;owned\\x07'",
                 "not '\\x1b[2J\\x1b]0;owned\\x07'"},
        // A spreadsheet runs no formula from a filter's name; numbers stay.
        CalcCase{"formulaInAName",
                 {"filter", "--user", "--file", "{file}", "--format", "csv"},
                 kUserHeader + userRecord("=SUM(A1,A2)", "40"),
                 0,
                 "\n1,\"'=SUM(A1,A2)\",1.5,58,1.32,",
                 ""},
        CalcCase{"formulaAfterAnAt", {"filter", "--user", "--file", "{file}", "--format", "csv"},
                 kUserHeader + userRecord("@SUM(A1)", "40"), 0, "\n1,'@SUM(A1),1.5,58,1.32,", ""},
        CalcCase{"formulaAfterAMinus", {"filter", "--user", "--file", "{file}", "--format", "csv"},
                 kUserHeader + userRecord("-2+3", "40"), 0, "\n1,'-2+3,1.5,58,1.32,", ""},
        CalcCase{"formulaAfterAPlus", {"filter", "--user", "--file", "{file}", "--format", "csv"},
                 kUserHeader + userRecord("+Grey", "40"), 0, "\n1,'+Grey,1.5,58,1.32,", ""},
        CalcCase{"numbersAsTextStay", {"element", "--format", "csv"}, "", 0, ",+3.00,", ""},
        // A number too small for a double is 0.
        CalcCase{"underflowIsZero", {"lens", "--power", "1e-400", "--format", "csv"}, "", 0, "\n0,6,1,", ""},
        CalcCase{"offLensPoint",
                 {"progressive", "--point", "1e6,0"},
                 "",
                 0,
                 "NA",
                 "kavenda-calc progressive: --point 1e6,0 lies off the lens, more than 25 mm from its centre; its "
                 "values read 0 (NA in tables)\n"},
        CalcCase{"tooManyHeights", {"lens", "--height", "1", "--heights", "0:9999:1"}, "", kUsageStatus, "",
                 "--heights would give more than 10000 heights in all"}),
    rowName);

// JSON is valid UTF-8 whatever bytes a path or a cell holds: a Latin-1
// name of a file and a cell of stray bytes come out with U+FFFD.
TEST(BadInputJson, IsAlwaysValidUtf8)
{
    const ScratchFolder scratch;
    const std::string path = scratch.write("caf\xE9.csv", "rt-sphere,rt-cylinder\n+1.00,\xFF\xFE\n+2.00,\n");
    const CalcRun run = calc({"prescription", "--jobs", path, "--format", "json"});
    EXPECT_EQ(run.status, kIncompleteStatus) << run.err;
    EXPECT_TRUE(isUtf8(run.out));
    EXPECT_TRUE(contains(run.out, "caf\xEF\xBF\xBD.csv"));
    EXPECT_TRUE(contains(run.out, "not '\xEF\xBF\xBD\xEF\xBF\xBD'"));
    EXPECT_TRUE(contains(run.err, "not '\\xff\\xfe'")) << run.err;
}

// Outside its strings, every bracket of a JSON text is closed, in order.
bool closesEveryBracket(const std::string& json)
{
    std::string open;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            open += c;
        } else if (c == '}' || c == ']') {
            if (open.empty() || open.back() != (c == '}' ? '{' : '['))
                return false;
            open.pop_back();
        }
    }
    return open.empty() && !inString;
}

// A jobs file that passes its size limit part way through: the jobs read
// before it stay a whole report in every format, and the run ends with the
// file's status and reason.
TEST(BadInputJobs, FileFailingPartWayLeavesAWholeReport)
{
    const ScratchFolder scratch;
    std::string jobs = "rt-sphere\n+1.00\n+2.00\n";
    const std::string junk(1 << 20, 'x');
    for (int row = 0; row < 17; ++row)
        jobs += junk + "\n";
    const std::string path = scratch.write("jobs.csv", jobs);
    const CalcRun json = calc({"prescription", "--jobs", path, "--format", "json"});
    EXPECT_EQ(json.status, kFileStatus);
    EXPECT_TRUE(contains(json.err, "it is larger than 16 MB"));
    EXPECT_TRUE(contains(json.out, "\"sphere\": 2"));
    EXPECT_TRUE(closesEveryBracket(json.out)) << json.out.substr(json.out.size() > 200 ? json.out.size() - 200 : 0);
    const CalcRun table = calc({"prescription", "--jobs", path});
    EXPECT_EQ(table.status, kFileStatus);
    EXPECT_TRUE(contains(table.out, "\neyes\n")) << "the sections that waited behind the jobs are written";
    EXPECT_TRUE(contains(table.out, "\nerrors\n"));
}

// A NUL byte in a jobs file ends the batch with the file's status, after
// the jobs before it; the row it cut short is not computed as a job.
TEST(BadInputJobs, NulByteEndsTheBatchBeforeTheRowItCuts)
{
    const ScratchFolder scratch;
    const std::string path =
        scratch.write("jobs.csv", std::string("rt-sphere,rt-cylinder\n+1.00,-0.50\n+2.00,-0\0.50\n+3.00,-1\n", 56));
    const CalcRun run = calc({"prescription", "--jobs", path, "--format", "csv"});
    EXPECT_EQ(run.status, kFileStatus);
    EXPECT_TRUE(contains(run.out, "\n1,right,")) << run.out;
    EXPECT_FALSE(contains(run.out, "\n2,")) << run.out;
    EXPECT_TRUE(contains(run.err, "cannot read the jobs file '" + path
                                      + "': it holds a NUL byte on line 3 (byte 43), which a text file never holds"))
        << run.err;
}

// Every list option counts its rows before the first is computed.
TEST(BadInputLists, RepeatedOptionsAreCappedToo)
{
    for (const auto& [command, option] : std::vector<std::pair<std::string, std::string>>{
             {"lens", "--height"}, {"tscherning", "--power"}, {"progressive", "--point"}}) {
        SCOPED_TRACE(option);
        std::vector<std::string> words = {command};
        for (int i = 0; i < 10001; ++i)
            words.insert(words.end(), {option, option == "--point" ? "0,0" : "1"});
        const CalcRun run = calc(words);
        EXPECT_EQ(run.status, kUsageStatus);
        EXPECT_TRUE(contains(run.err, option + " would give more than 10000 ")) << run.err;
        words.resize(1 + 2 * 10000);
        EXPECT_EQ(calc(words).status, 0) << "10000 are allowed";
    }
}

// However many records a batch loses, the first hundred are noted in full
// as they come and the rest in one count, while the errors table and the
// summary hold every one.
TEST(BadInputNotes, FirstHundredInFullThenACount)
{
    const ScratchFolder scratch;
    std::string jobs = "rt-sphere\n";
    for (int i = 0; i < 250; ++i)
        jobs += "x\n";
    jobs += "1\n";
    std::string filters = kUserHeader;
    for (int i = 0; i < 150; ++i)
        filters += userRecord("Hot", "101");
    filters += userRecord("Grey", "40");
    const std::string filterPath = scratch.write("filters.csv", filters);
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::string fullLine;  // each of the first hundred
        std::string rest;      // the lines after them
        int errors;
        std::string summary;
    };
    const Case cases[] = {
        {"jobs",
         {"prescription", "--jobs", scratch.write("jobs.csv", jobs), "--format", "csv"},
         ": rt-sphere must be a number from -16 to 12, not 'x'\n",
         "... 150 more jobs dropped or failed, each listed in the errors table\n",
         250,
         ",251,1,250,0"},
        {"filters",
         {"filter", "--user", "--file", filterPath, "--format", "csv"},
         " ('Hot'): dropped: the transmittance at 280 nm is 101 %, outside 0 to 100 %\n",
         "... 50 more records dropped, failed or not read, each listed in the errors table\n'" + filterPath
             + "' holds 151 records: 1 rated, 150 dropped, 0 failed, 0 not read\n",
         150,
         "151,1,150,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalcRun run = calc(c.words);
        EXPECT_EQ(run.status, kIncompleteStatus) << run.err.substr(0, 500);
        std::string expected;
        for (int n = 1; n <= 100; ++n)
            expected += (c.name == std::string("jobs") ? "job " : "record ") + std::to_string(n) + c.fullLine;
        EXPECT_EQ(run.err, expected + c.rest);
        const std::size_t errors = run.out.find("# errors\n");
        const std::size_t summary = run.out.find("# summary\n");
        ASSERT_NE(summary, std::string::npos);
        const std::string errorRows = run.out.substr(errors, summary - errors);
        EXPECT_EQ(std::count(errorRows.begin(), errorRows.end(), '\n'), c.errors + 3)
            << "its name, its header, a row for each, a blank line";
        EXPECT_TRUE(contains(run.out.substr(summary), c.summary + "\n")) << run.out.substr(summary);
    }
}

TEST(BadInputHelp, DocumentsTheExitStatusesAndLimits)
{
    const std::string top = calc({"--help"}).out;
    for (const char* line : {"  1  the output could not be written", "  4  a file cannot be read, or is larger",
                             "  5  a batch in which some records were dropped, failed or not read",
                             "  6  a batch in which no record gave a result"})
        EXPECT_TRUE(contains(top, line)) << line;
    EXPECT_TRUE(contains(calc({"prescription", "--help"}).out, "at most 16 MB"));
    EXPECT_TRUE(contains(calc({"filter", "--help"}).out, "read as a stream, of any length, with fields of at most 1 MB"));
    EXPECT_TRUE(contains(calc({"lens", "--help"}).out, "at most 10000 heights in all"));
}

}  // namespace
}  // namespace kavenda::cli
