/*
 * Runs kavenda-calc's prescription subcommand through calc and checks its table, JSON and CSV
 * output. The checks cover worked numbers, accepted and refused option values, fitting warnings,
 * failed eyes and jobs files. Small local readers each pull values from a section of one format:
 * tableValue for tables, jsonNumber for JSON, csvSection and cells for CSV, beside Rows from
 * output_rows.h. Parameterised suites list option words with the fields they should give, and each
 * test starts its own runs, so no state passes between tests. The exit statuses checked are 0 for
 * success, 2 for refused options, 3 when nothing is computed, 4 for an unreadable jobs file, and
 * kIncompleteStatus when some records give no result.
 */
#include "tests/cli/calc_runner.h"
#include "tests/cli/output_rows.h"
#include "tests/support/case_name.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <sstream>

namespace kavenda::cli {
namespace {

// Radians per degree, used for the cos 20 degrees in the wrap case's box centre.
constexpr double kDegree = 3.14159265358979 / 180.0;

std::string dataFile(const std::string& name)
{
    // KAVENDA_CLI_TEST_DATA is a string literal naming the test data folder, as its joining with
    // other literals below shows.
    return std::string(KAVENDA_CLI_TEST_DATA) + "/" + name;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::vector<std::string> withWords(std::vector<std::string> words, const std::vector<std::string>& more)
{
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

// The shown value of a name in a one-record section of table output.
std::string tableValue(const std::string& out, const std::string& section, const std::string& name)
{
    // The text taken from the newline before the section title starts at the title line, which the
    // first getline drops. Lines are then read up to the blank line that ends the section. The
    // value is the rest of the line, unit included: "30.0 mm" or "Round Oval PRO Frame".
    std::istringstream lines(out.substr(out.find("\n" + section + "\n") + 1));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.empty()) {
        std::istringstream words(line);
        std::string first;
        if (words >> first && first == name) {
            std::string value;
            std::getline(words >> std::ws, value);
            return value;
        }
    }
    return {};
}

// A number of a one-record section of JSON output, at full precision.
double jsonNumber(const std::string& out, const std::string& section, const std::string& name)
{
    // The field must come before the first closing brace after the section's opening, so a field
    // of the same name in a later section is never read.
    const auto start = out.find("\"" + section + "\": {");
    const auto field = out.find("\"" + name + "\": ", start);
    const auto end = out.find('}', start);
    if (start == std::string::npos || field == std::string::npos || field > end)
        return std::nan("");
    // The offset 4 passes the two quotes, the colon and the blank around the name. For pdNear the
    // number starts 10 characters after the field's first quote, and strtod stops at the comma or
    // newline.
    return std::strtod(out.c_str() + field + name.size() + 4, nullptr);
}

// The lines of one section of CSV output: the header row, then the records.
std::vector<std::string> csvSection(const std::string& out, const std::string& section)
{
    // The first getline drops the "# section" title. The header row becomes rows[0], and the
    // records follow until the blank line.
    std::vector<std::string> rows;
    const auto start = out.find("# " + section + "\n");
    if (start == std::string::npos)
        return rows;
    std::istringstream lines(out.substr(start));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.empty())
        rows.push_back(line);
    return rows;
}

std::vector<std::string> cells(const std::string& row)
{
    std::vector<std::string> split;
    std::istringstream stream(row);
    std::string cell;
    // Cells are split at every comma, quoted or not.
    while (std::getline(stream, cell, ','))
        split.push_back(cell);
    // getline yields nothing after a final comma, so "a,b," would give only two cells. This adds
    // the third, empty one.
    if (!row.empty() && row.back() == ',')
        split.emplace_back();
    return split;
}

// The window at start: plano lenses in CR-39 on the round oval frame, PD 32,
// pupils on the datum line, reading level 10, automatic centre thickness.
TEST(PrescriptionCommand, BareFormShowsTheWindowsStartValues)
{
    // The start values for both eyes, read from the table as shown, with units and signs.
    const CalcRun run = calc({"prescription"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* eye : {"right", "left"}) {
        SCOPED_TRACE(eye);
        EXPECT_EQ(tableValue(run.out, eye, "newSphere"), "+0.00");
        EXPECT_EQ(tableValue(run.out, eye, "newCylinder"), "Sph");
        EXPECT_EQ(tableValue(run.out, eye, "newAxis"), "180");
        EXPECT_EQ(tableValue(run.out, eye, "center"), "2.0");
        EXPECT_EQ(tableValue(run.out, eye, "pdNear"), "30.0 mm");
        EXPECT_EQ(tableValue(run.out, eye, "nearLevel"), "-10.1 mm");
        EXPECT_EQ(tableValue(run.out, eye, "nearPrism"), "0.00");
        EXPECT_EQ(tableValue(run.out, eye, "nearPrismBase"), "BU");
        EXPECT_EQ(tableValue(run.out, eye, "magVer"), "+0.8%");
        EXPECT_EQ(tableValue(run.out, eye, "magHor"), "+0.8%");
        EXPECT_EQ(tableValue(run.out, eye, "minimumBlankSize"), "53.5 mm");
        EXPECT_EQ(tableValue(run.out, eye, "aniseikonia"), "0.0%");
        EXPECT_EQ(tableValue(run.out, eye, "tiltPanto"), "0.0°");
    }
    EXPECT_EQ(tableValue(run.out, "job", "frame"), "Round Oval PRO Frame");
    EXPECT_EQ(tableValue(run.out, "job", "material"), "CR-39 Plastic");
    EXPECT_EQ(tableValue(run.out, "job", "readingLevel"), "10 mm");
    EXPECT_TRUE(contains(run.out, "warnings\n  (none)\n"));

    // The worked start values: near PD 29.96 mm, reading point 10.09 mm
    // below the optical centre, magnification 1.0081 in both meridians (an
    // image 0.81 % larger).
    const CalcRun json = calc({"prescription", "--format", "json"});
    // JSON gives the unrounded figures behind the table's 30.0 mm, -10.1 mm and +0.8%.
    EXPECT_NEAR(jsonNumber(json.out, "right", "pdNear"), 29.96, 0.005);
    EXPECT_NEAR(jsonNumber(json.out, "left", "nearLevel"), -10.09, 0.005);
    EXPECT_NEAR(jsonNumber(json.out, "right", "magVer"), 0.81, 0.005);
    EXPECT_NEAR(jsonNumber(json.out, "job", "nearDistance"), 400.0, 1e-12);
}

// One field to check: its section, its name, its value and the allowed distance, which is 0.0 or
// 1e-12 where the value is exact.
struct Expected {
    const char* section;
    const char* name;
    double value;
    double tolerance;
};

// The options are appended to "prescription --format json", and every expected field is read from
// that one run.
struct WorkedJob {
    const char* name;
    std::vector<std::string> options;
    std::vector<Expected> expected;
};

class WorkedJobs : public ::testing::TestWithParam<WorkedJob> {};

TEST_P(WorkedJobs, GiveTheWorkedNumbers)
{
    const CalcRun run = calc(withWords({"prescription", "--format", "json"}, GetParam().options));
    ASSERT_EQ(run.status, 0) << run.err;
    // The failure message carries the section and the name, so it says which field failed.
    for (const Expected& e : GetParam().expected)
        EXPECT_NEAR(jsonNumber(run.out, e.section, e.name), e.value, e.tolerance) << e.section << " " << e.name;
}

// Worked values of the prescription calculation, start values otherwise.
INSTANTIATE_TEST_SUITE_P(
    Jobs, WorkedJobs,
    ::testing::Values(
        // +4.00 both eyes: automatic centre 3.9145 mm (a 1 mm edge by the
        // exact sags over the 26.76 mm blank radius), magnification 1.0877
        // (entrance pupil, +8.77 %) or 1.1389 (centre of rotation, +13.89 %),
        // reading prism 4.50 BU on the eighth grid.
        WorkedJob{"plusFourTraditional",
                  {"--rt-sphere", "4", "--lt-sphere", "+4.00"},
                  {{"right", "center", 3.9145, 0.0005},
                   {"left", "magVer", 8.77, 0.01},
                   {"right", "nearPrism", 4.5, 1e-12}}},
        WorkedJob{"plusFourDynamic",
                  {"--rt-sphere", "4", "--lt-sphere", "4", "--dynamic-mag", "yes"},
                  {{"right", "magHor", 13.89, 0.01}}},
        // Right +2.00, left -2.00, unrounded: reading prisms 2.13 BU and
        // 1.92 BD, imbalance 4.05, aniseikonia +7.0% and -6.6%.
        WorkedJob{"anisometropia",
                  {"--rt-sphere", "2", "--lt-sphere", "-2", "--round-eighths", "no"},
                  {{"right", "nearPrism", 2.13, 0.005},
                   {"left", "nearPrism", 1.92, 0.005},
                   {"right", "imbalance", 4.05, 0.005},
                   {"left", "imbalance", 4.05, 0.005},
                   {"right", "aniseikonia", 7.0, 0.05},
                   {"left", "aniseikonia", -6.6, 0.05}}},
        // +4.00 tilted 10 degrees: by hand 10.854 degrees at the optical
        // centre; +3.9532 -0.1402 x 180 is ordered as -0.12 cylinder.
        WorkedJob{"pantoscopicTilt",
                  {"--rt-sphere", "4", "--lt-sphere", "4", "--frame-panto", "10"},
                  {{"right", "tiltPanto", 10.854, 0.001},
                   {"left", "tiltFace", 0.0, 1e-12},
                   {"right", "newSphere", 4.0, 1e-12},
                   {"left", "newCylinder", -0.12, 1e-12},
                   {"left", "newAxis", 180.0, 0.0}}},
        // The larger add above 2.50 D sets the reading distance: 1000 / 3.
        WorkedJob{"readingAdd",
                  {"--rt-add", "3", "--lt-add", "2"},
                  {{"job", "nearDistance", 1000.0 / 3.0, 1e-9}}},
        // Pupils 4 mm up: the reading point 6.05 mm below optical centres on
        // the datum line, 10.09 mm below optical centres at pupil height.
        WorkedJob{"pupilsAboveDatum",
                  {"--rt-above", "4", "--lt-above", "4"},
                  {{"right", "nearLevel", -6.05, 0.01}}},
        WorkedJob{"pupilsAboveAtPupil",
                  {"--rt-above", "4", "--lt-above", "4", "--oc-at-pupil", "yes"},
                  {{"left", "nearLevel", -10.09, 0.01}, {"left", "ocHeight", 4.0, 1e-12}}},
        // Plano polycarbonate (n 1.586) takes the 1.5 mm minimum.
        WorkedJob{"polycarbonate",
                  {"--material", "Polycarbonate"},
                  {{"right", "center", 1.5, 1e-12}, {"job", "refractiveIndex", 1.586, 1e-12}}},
        // 20 degrees wrap, PD 30: box centre 26 cos 20 + 6 = 30.43 mm from the
        // bridge, 1.9 mm decentration in the lens plane.
        WorkedJob{"wrap",
                  {"--frame-wrap", "20", "--rt-pd", "30", "--lt-pd", "30"},
                  {{"job", "boxCenter", 26.0 * std::cos(20.0 * kDegree) + 6.0, 1e-9},
                   {"right", "decHor", 1.9, 0.05}}},
        // Cat eye, PDs 28 and 30, optical centres at pupil height 4 mm.
        WorkedJob{"catEye",
                  {"--frame", "harlequin cat eye frame", "--rt-pd", "28", "--lt-pd", "30", "--rt-above", "4",
                   "--lt-above", "4", "--oc-at-pupil", "yes"},
                  {{"right", "decHor", 4.0, 0.05},
                   {"right", "decVer", 4.0, 0.05},
                   {"right", "minimumBlankSize", 62.5, 0.05},
                   {"left", "decHor", 2.0, 0.05},
                   {"left", "minimumBlankSize", 58.7, 0.05}}}),
    rowName);

// Minimum blanks with the optical centre at the box centre, by frame.
TEST(PrescriptionCommand, FramesByNameOrRowShowTheirMinimumBlanks)
{
    // Frames are given by row number or by name in any letter case. Row 0 is the start frame, and
    // its 53.5 mm matches the bare form. With the start PDs both eyes have the same blank.
    const struct {
        const char* frame;
        const char* blank;
    } frames[] = {{"0", "53.5 mm"},
                  {"Basic Oval Frame", "52.0 mm"},
                  {"2", "58.4 mm"},
                  {"3", "58.8 mm"},
                  {"ROUNDED RECTANGLE FRAME", "57.1 mm"}};
    for (const auto& f : frames) {
        const CalcRun run = calc({"prescription", "--frame", f.frame});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(tableValue(run.out, "right", "minimumBlankSize"), f.blank) << f.frame;
        EXPECT_EQ(tableValue(run.out, "left", "minimumBlankSize"), f.blank) << f.frame;
    }
}

// used is the value the calculation received, read back from the JSON.
struct EntryCase {
    const char* name;
    std::vector<std::string> options;
    Expected used;
};

class AcceptedEntries : public ::testing::TestWithParam<EntryCase> {};

// Values the window's fields accept, at the precision the field shows.
TEST_P(AcceptedEntries, ReachTheCalculationAsTheFieldShowsThem)
{
    const CalcRun run = calc(withWords({"prescription", "--format", "json"}, GetParam().options));
    ASSERT_EQ(run.status, 0) << run.err;
    const Expected& e = GetParam().used;
    EXPECT_NEAR(jsonNumber(run.out, e.section, e.name), e.value, e.tolerance);
}

// Values are taken as the field shows them: 1.234 as 1.23, axis 0.6 as 1 and 45.6 as 46, "sph" as
// 0, with surrounding blanks trimmed. A tolerance of 0.0 asks for the exact value. A vertex of 0
// is expected to give a rotation distance of 13.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedEntries,
    ::testing::Values(
        EntryCase{"sphereLowestLimit", {"--rt-sphere", "-16"}, {"right", "sphere", -16.0, 0.0}},
        EntryCase{"sphereHighestLimit", {"--lt-sphere", "12"}, {"left", "sphere", 12.0, 0.0}},
        EntryCase{"sphereToTheHundredth", {"--rt-sphere", "1.234"}, {"right", "sphere", 1.23, 1e-15}},
        EntryCase{"axisShownAsOne", {"--rt-axis", "0.6", "--rt-cylinder", "-1"}, {"right", "axis", 1.0, 0.0}},
        EntryCase{"axisToTheDegree", {"--lt-axis=45.6"}, {"left", "axis", 46.0, 0.0}},
        EntryCase{"axisHighestLimit", {"--lt-axis", "180"}, {"left", "axis", 180.0, 0.0}},
        EntryCase{"cylinderAsTheFieldShowsIt", {"--rt-cylinder", "sph"}, {"right", "cylinder", 0.0, 0.0}},
        EntryCase{"blanksAround", {"--rt-cylinder", " -2.00 "}, {"right", "cylinder", -2.0, 0.0}},
        EntryCase{"pdLowestLimit", {"--rt-pd", "22"}, {"right", "pd", 22.0, 0.0}},
        EntryCase{"vertexZero", {"--vert-fit", "0"}, {"job", "rotationDistance", 13.5, 0.0}},
        EntryCase{"vertexHighestLimit", {"--vert-ref", "25"}, {"job", "vertRef", 25.0, 0.0}},
        EntryCase{"readingLevelLowest", {"--reading-level", "5"}, {"job", "readingLevel", 5.0, 0.0}},
        EntryCase{"readingLevelHighest", {"--reading-level", "20"}, {"job", "readingLevel", 20.0, 0.0}},
        EntryCase{"wrapLowestLimit", {"--frame-wrap", "-10"}, {"job", "frameWrap", -10.0, 0.0}}),
    rowName);

// message is a part of the error text, not the whole of it.
struct RefusedCase {
    const char* name;
    std::vector<std::string> options;
    const char* message;
};

class RefusedEntries : public ::testing::TestWithParam<RefusedCase> {};

// What the window's field would refuse is one line naming the option and
// what it accepts, with exit status 2 and no report.
TEST_P(RefusedEntries, ExitTwoNamingTheOptionAndItsRange)
{
    const CalcRun run = calc(withWords({"prescription"}, GetParam().options));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_TRUE(contains(run.err, GetParam().message)) << run.err;
    // The first newline must be the last character. For "x\n" both positions are 1, so the error
    // is one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
}

// A decimal comma, a typed unit, an empty value, nan, inf and a cleared PD all get the option's
// range message. A reading level must also be whole, and a job option given beside --jobs is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEntries,
    ::testing::Values(
        RefusedCase{"sphereAboveRange", {"--rt-sphere", "12.01"},
                    "--rt-sphere must be a number from -16 to 12, not '12.01'"},
        RefusedCase{"sphereBelowRange", {"--lt-sphere", "-16.01"}, "--lt-sphere must be a number from -16 to 12"},
        RefusedCase{"axisShownAsZero", {"--rt-axis", "0.4"}, "--rt-axis must be a number from 1 to 180"},
        RefusedCase{"axisAboveRange", {"--lt-axis", "180.4"}, "--lt-axis must be a number from 1 to 180"},
        RefusedCase{"decimalComma", {"--rt-cylinder", "1,5"}, "--rt-cylinder must be a number from -6 to 6"},
        RefusedCase{"unitTyped", {"--lt-pd", "32mm"}, "--lt-pd must be a number from 22 to 38, not '32mm'"},
        RefusedCase{"emptyValue", {"--eyesize="}, "--eyesize must be a number from 25 to 65"},
        RefusedCase{"clearedPD", {"--rt-pd", "0"}, "--rt-pd must be a number from 22 to 38"},
        RefusedCase{"notANumber", {"--rt-sphere", "nan"}, "--rt-sphere must be a number from -16 to 12"},
        RefusedCase{"infinity", {"--rt-base", "inf"}, "--rt-base must be a number from 0 to 16"},
        RefusedCase{"tiltAboveRange", {"--frame-panto", "20.5"}, "--frame-panto must be a number from -10 to 20"},
        RefusedCase{"readingLevelLow", {"--reading-level", "4"}, "--reading-level must be from 5 to 20"},
        RefusedCase{"readingLevelHigh", {"--reading-level", "21"}, "--reading-level must be from 5 to 20"},
        RefusedCase{"readingLevelWhole", {"--reading-level", "7.5"}, "--reading-level must be from 5 to 20"},
        RefusedCase{"unknownFrame", {"--frame", "5"}, "--frame must be a frame name"},
        RefusedCase{"unknownMaterial", {"--material", "20"}, "--material must be"},
        RefusedCase{"notYesOrNo", {"--oc-at-pupil", "true"}, "--oc-at-pupil must be one of yes|no"},
        RefusedCase{"unknownCompensation", {"--compensation", "fast"},
                    "--compensation must be one of classic|exact"},
        RefusedCase{"calculatedCentre", {"--rt-center", "3"},
                    "--rt-center is calculated while --auto-center is yes"},
        RefusedCase{"jobOptionWithJobsFile", {"--jobs", "jobs.csv", "--lt-axis", "90"},
                    "--lt-axis cannot be given with --jobs"}),
    rowName);

// A plus lens whose front ends before its blank's edge cannot be made: +4.00
// on base 16.00 in CR-39 (a 31.19 mm radius) over the cat eye's 31.23 mm
// blank radius about a decentred optical centre. The plano left lens can:
// both eyes are written, the right one failed with its reason and no
// results, and so are the values between the eyes; some of the job's
// records gave no result, exit status 5.
TEST(PrescriptionCommand, AnEyeThatCannotBeMadeIsWrittenFailedBesideTheOther)
{
    // Frame row 3 is the cat eye, in the order of the frame list in the bad-jobs reasons below.
    // Only the right eye gets the steep base and the plus sphere; the left eye stays plano.
    const std::vector<std::string> job = {"prescription", "--frame", "3", "--rt-pd", "28", "--rt-above", "4",
                                          "--oc-at-pupil", "yes", "--rt-base", "16", "--rt-sphere", "4"};
    const CalcRun table = calc(job);
    // One eye computed and one failed counts as incomplete, not as a failed calculation.
    EXPECT_EQ(table.status, kIncompleteStatus);
    EXPECT_EQ(table.err, "kavenda-calc prescription: the calculation failed: right lens (OD): the front surface "
                         "cannot reach the 31.23 mm blank radius\n");
    // Returns the rest of a field's line with its blanks trimmed. The std::min keeps substr in
    // range when the rest is empty or blank, which gives an empty text. A field absent from the
    // section reads "(missing)".
    const auto value = [&table](const std::string& section, const std::string& field) {
        for (const std::string& line : sectionLines(table.out, section)) {
            std::istringstream words(line);
            std::string name;
            if (words >> name && name == field) {
                std::string rest;
                std::getline(words, rest);
                return rest.substr(std::min(rest.find_first_not_of(' '), rest.size()));
            }
        }
        return std::string("(missing)");
    };
    EXPECT_EQ(value("right", "status"), "failed");
    EXPECT_EQ(value("right", "reason"), "the front surface cannot reach the 31.23 mm blank radius");
    // The failed eye's results show NA, while its inputs keep their given values.
    for (const char* field : {"newSphere", "minimumBlankSize", "center", "aniseikonia"})
        EXPECT_EQ(value("right", field), "NA") << field;
    EXPECT_EQ(value("right", "sphere"), "+4.00") << "the inputs stand";
    EXPECT_EQ(value("left", "status"), "computed");
    EXPECT_EQ(value("left", "newSphere"), "+0.00");
    EXPECT_EQ(value("left", "center"), "2.0");
    // imbalance needs both eyes, so it is NA on the computed left eye as well.
    EXPECT_EQ(value("left", "imbalance"), "NA") << "nothing between the eyes";

    std::vector<std::string> csvJob = job;
    csvJob.insert(csvJob.end(), {"--format", "csv"});
    // CSV leaves the failed eye's results empty, where JSON writes null.
    const Rows csv = Rows::fromCsv(calc(csvJob).out, "right");
    EXPECT_EQ(csv.cell(0, "newSphere"), "");
    EXPECT_EQ(csv.cell(0, "status"), "failed");
    std::vector<std::string> jsonJob = job;
    jsonJob.insert(jsonJob.end(), {"--format", "json"});
    const CalcRun json = calc(jsonJob);
    EXPECT_TRUE(contains(json.out, "\"newSphere\": null")) << json.out;
    EXPECT_TRUE(contains(json.out, "\"reason\": \"the front surface cannot reach the 31.23 mm blank radius\""));
}

// Neither lens made: the calculation failed, exit status 3, nothing written.
TEST(PrescriptionCommand, NeitherEyeMadeExitsThree)
{
    const CalcRun run = calc({"prescription", "--frame", "3", "--oc-at-pupil", "yes", "--rt-pd", "28", "--rt-above",
                              "4", "--rt-base", "16", "--rt-sphere", "4", "--lt-pd", "28", "--lt-above", "4",
                              "--lt-base", "16", "--lt-sphere", "4"});
    // With both eyes failed the status is 3, nothing is written, and both reasons are joined by ";
    // " on one line.
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "kavenda-calc prescription: the calculation failed: right lens (OD): the front surface "
                       "cannot reach the 31.23 mm blank radius; left lens (OS): the front surface cannot reach the "
                       "31.23 mm blank radius\n");
}

// A batch: job 1 with its right lens too steep, job 2 with both, job 3
// sound. Job 1 is written with a row per eye, the right one failed, and
// counts as failed; job 2 gives no rows; exit status 5.
TEST(PrescriptionCommand, JobsFileWritesOneRowPerEyeWithTheFailedEyesReason)
{
    const std::string path = dataFile("prescription_eye_jobs.csv");
    const CalcRun run = calc({"prescription", "--jobs", path, "--format", "csv"});
    EXPECT_EQ(run.status, kIncompleteStatus) << run.err;
    const std::string reason = "the front surface cannot reach the 31.23 mm blank radius";
    // Each failed job's error goes to the terminal prefixed by its number; job 3 writes nothing
    // there.
    EXPECT_EQ(run.err, "job 1: the calculation failed: right lens (OD): " + reason + "\n"
                       "job 2: the calculation failed: right lens (OD): " + reason + "; left lens (OS): " + reason
                           + "\n");
    const Rows eyes = Rows::fromCsv(run.out, "eyes");
    // Four eye rows: two for job 1, none for job 2 and two for job 3.
    ASSERT_EQ(eyes.size(), 4u);
    const std::vector<std::vector<std::string>> expected = {
        {"1", "right", "failed", reason, ""}, {"1", "left", "computed", "", "+0.00"},
        {"3", "right", "computed", "", "-2.00"}, {"3", "left", "computed", "", "-2.00"}};
    for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(eyes.cell(row, "job"), expected[row][0]) << row;
        EXPECT_EQ(eyes.cell(row, "eye"), expected[row][1]) << row;
        EXPECT_EQ(eyes.cell(row, "status"), expected[row][2]) << row;
        EXPECT_EQ(eyes.cell(row, "reason"), expected[row][3]) << row;
        // newSphere is compared as a number because CSV gives full precision, and -2.00 is written
        // as -2, as the rows of the bad-jobs test show.
        if (!expected[row][4].empty())
            EXPECT_EQ(std::stod(eyes.cell(row, "newSphere")), std::stod(expected[row][4])) << row;
        else
            EXPECT_EQ(eyes.cell(row, "newSphere"), "") << row;
    }
    // Job 1's left eye was computed, but a value between the eyes needs both of them.
    EXPECT_EQ(eyes.cell(1, "aniseikonia"), "") << "nothing between the eyes of job 1";
    EXPECT_NE(eyes.cell(3, "aniseikonia"), "");
    const Rows errors = Rows::fromCsv(run.out, "errors");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors.cell(0, "job"), "1");
    // In the errors section the reason lacks the "job 1: " prefix, since the job number has its
    // own column.
    EXPECT_EQ(errors.cell(0, "reason"), "the calculation failed: right lens (OD): " + reason);
    // Row 1 is the summary record under its header. In each summary in this file, the three counts
    // after the record count add up to it: 3 = 1 + 0 + 2, 20 = 20 + 0 + 0 and 8 = 2 + 6 + 0.
    EXPECT_EQ(csvSection(run.out, "summary")[1], path + ",3,1,0,2");
}

// +12.00 on base 16 tilted 20 degrees, optical centres at the pupils, in a
// 44 x 34 box: the exact order, which the tests' own ray trace of the worn
// lens confirms (exact_compensation_test), beside the classic one; the job
// says which method it used.
TEST(PrescriptionCommand, ExactCompensationBesideTheClassicOrder)
{
    // Rounding to eighths is off, so the expected ordered powers carry four decimals.
    const std::vector<std::string> job = {"prescription", "--rt-sphere", "12", "--lt-sphere", "12", "--rt-base",
                                          "16", "--lt-base", "16", "--frame-panto", "20", "--eyesize", "44",
                                          "--depth", "34", "--oc-at-pupil", "yes", "--round-eighths", "no",
                                          "--format", "json"};
    const CalcRun classic = calc(job);
    const CalcRun exact = calc(withWords(job, {"--compensation", "exact"}));
    ASSERT_EQ(exact.status, 0) << exact.err;
    EXPECT_TRUE(contains(classic.out, "\"compensation\": \"classic\""));
    EXPECT_TRUE(contains(exact.out, "\"compensation\": \"exact\""));
    // The exact order differs from the classic 11.4460 checked at the end.
    EXPECT_NEAR(jsonNumber(exact.out, "right", "newSphere"), 11.6945, 0.0005);
    EXPECT_NEAR(jsonNumber(exact.out, "right", "newCylinder"), -0.9956, 0.0005);
    // The axes mirror between the eyes: 153 on the right and 180 - 153 = 27 on the left. Exact
    // equality works because the axes are whole degrees.
    EXPECT_EQ(jsonNumber(exact.out, "right", "newAxis"), 153.0);
    EXPECT_EQ(jsonNumber(exact.out, "left", "newAxis"), 27.0);
    // The classic fields are the same whichever method orders the lens. Under the classic method
    // the classic sphere is the ordered sphere.
    for (const char* name : {"classicSphere", "classicCylinder", "classicAxis"})
        EXPECT_EQ(jsonNumber(exact.out, "right", name), jsonNumber(classic.out, "right", name)) << name;
    EXPECT_EQ(jsonNumber(classic.out, "left", "classicSphere"), jsonNumber(classic.out, "left", "newSphere"));
    EXPECT_NEAR(jsonNumber(classic.out, "right", "newSphere"), 11.4460, 0.0005);
}

// With the automatic thickness off, an empty centre field holds what the
// automatic run put there, as the field shows it (3.91 mm as 3.9).
TEST(PrescriptionCommand, EnteredCentreThickness)
{
    // Automatic centre is off and the right centre is left empty, so it holds the automatic 3.9145
    // mm of a +4.00 lens at the field's tenth, 3.9.
    const CalcRun run = calc({"prescription", "--rt-sphere", "4", "--lt-sphere", "4", "--auto-center", "no",
                              "--lt-center", "5", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(jsonNumber(run.out, "right", "center"), 3.9, 1e-15);
    EXPECT_NEAR(jsonNumber(run.out, "left", "center"), 5.0, 0.0);
    // The left lens is 5.0 mm thick at the centre against the right's 3.9 mm, both at +4.00.
    EXPECT_GT(jsonNumber(run.out, "left", "magVer"), jsonNumber(run.out, "right", "magVer"))
        << "a thicker plus lens magnifies more";
}

// Eyesize 30, depth 20, bridge 10: the left pupil 5 mm below the datum
// line allows a reading level of 5 mm in the 10 mm half depth; a right PD
// of 38 needs a front radius of |15 + 5 - 38| + 15 = 33 mm, so the base
// curve 16.00 (31.19 mm in CR-39) becomes 499 / 33.5; then the right pupil
// comes down to 10.0 and both PDs in to 2 x 15 + 5 = 35.0.
TEST(PrescriptionCommand, ListsTheFittingWarningsInTheirOrder)
{
    // Half the eyesize of 30 is 15, and half the bridge of 10 is 5; these are the figures in the
    // worked numbers above.
    const CalcRun run = calc({"prescription", "--eyesize", "30", "--depth", "20", "--bridge", "10", "--rt-pd", "38",
                              "--rt-base", "16", "--rt-above", "12", "--lt-above", "-5", "--lt-pd", "36",
                              "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = csvSection(run.out, "warnings");
    // Six rows: the header and five warnings, in the order below, which is not the order in which
    // the options were given.
    ASSERT_EQ(rows.size(), 6u) << run.out;
    EXPECT_EQ(rows[0], "job,field,value,text");
    const struct {
        const char* field;
        double value;
        const char* text;
    } expected[] = {
        {"reading-level", 5.0, "Reading Level modified to fit frame."},
        {"rt-base", 499.0 / 33.5, "Right Base Curve modified to fit frame."},
        {"rt-above", 10.0, "Right Pupil Above modified to fit frame."},
        {"rt-pd", 35.0, "Right Interpupillary Distance modified to fit frame."},
        {"lt-pd", 35.0, "Left Interpupillary Distance modified to fit frame."},
    };
    // cells splits on commas, which is enough here because no warning text contains one. Each row
    // holds the job, field, value and text.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const std::vector<std::string> row = cells(rows[i + 1]);
        ASSERT_EQ(row.size(), 4u) << rows[i + 1];
        EXPECT_EQ(row[0], "1");
        EXPECT_EQ(row[1], expected[i].field);
        // CSV gives the fitted value in full: 499 / 33.5 = 14.8955..., which the table rounds to
        // 14.90.
        EXPECT_NEAR(std::stod(row[2]), expected[i].value, 1e-12) << row[1];
        EXPECT_EQ(row[3], expected[i].text);
    }
    // The results use the fitted inputs.
    const CalcRun table = calc({"prescription", "--eyesize", "30", "--depth", "20", "--bridge", "10", "--rt-pd",
                                "38", "--rt-base", "16", "--rt-above", "12", "--lt-above", "-5", "--lt-pd", "36"});
    EXPECT_EQ(tableValue(table.out, "right", "base"), "14.90");
    EXPECT_EQ(tableValue(table.out, "right", "pd"), "35.0");
    EXPECT_EQ(tableValue(table.out, "left", "pd"), "35.0");
    EXPECT_EQ(tableValue(table.out, "job", "readingLevel"), "5 mm");
    // The warnings table lines up its columns, so the spacing is part of the expected text.
    EXPECT_TRUE(contains(table.out, "1       rt-base 14.90              Right Base Curve modified to fit frame."))
        << table.out;
}

// The single-job words for one row of a jobs file.
std::vector<std::string> rowWords(const std::vector<std::string>& header, const std::vector<std::string>& row)
{
    // The header names are the options without their dashes. Empty cells are left out, so the
    // start value applies, as in the batch. Each row needs at least as many cells as the header.
    std::vector<std::string> words = {"prescription", "--format", "csv"};
    for (std::size_t i = 0; i < header.size(); ++i)
        if (!row[i].empty())
            words.insert(words.end(), {"--" + header[i], row[i]});
    return words;
}

// Twenty prescriptions: every frame, three materials, tilts, adds and options.
TEST(PrescriptionCommand, JobsFileRunsFastWithTheSingleJobNumbers)
{
    const std::string path = dataFile("prescription_jobs.csv");
    // The timing covers the whole calc call for the batch.
    const auto start = std::chrono::steady_clock::now();
    const CalcRun batch = calc({"prescription", "--jobs", path, "--format", "csv"});
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_LT(elapsed.count(), 1.0) << "a second is the limit even under the sanitizers";
    EXPECT_TRUE(batch.err.empty());
    EXPECT_EQ(csvSection(batch.out, "summary")[1], path + ",20,20,0,0");
    const std::vector<std::string> eyes = csvSection(batch.out, "eyes");
    const std::vector<std::string> jobs = csvSection(batch.out, "jobs");
    // The eyes section has a header plus two rows per job, and the jobs section a header plus one
    // row per job.
    ASSERT_EQ(eyes.size(), 1u + 2u * 20u);
    ASSERT_EQ(jobs.size(), 1u + 20u);
    EXPECT_EQ(eyes[0].substr(0, 25), "job,eye,sphere,cylinder,a");

    // Row 0 of the file is the header, and row n is the record of job n.
    std::ifstream file(path);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(file, line);)
        rows.push_back(cells(line));
    // Only some jobs are checked. eyes[0] is the header, so job n's right and left rows are 2n - 1
    // and 2n: rows 7 and 8 for job 4.
    for (const std::size_t job : {1u, 4u, 6u, 14u, 20u}) {
        SCOPED_TRACE("job " + std::to_string(job));
        const CalcRun single = calc(rowWords(rows[0], rows[job]));
        ASSERT_EQ(single.status, 0) << single.err;
        const std::string number = std::to_string(job) + ",";
        // A batch row is the single run's record prefixed with the job number, and for eyes also
        // with the eye, byte for byte.
        EXPECT_EQ(eyes[2 * job - 1], number + "right," + csvSection(single.out, "right")[1]);
        EXPECT_EQ(eyes[2 * job], number + "left," + csvSection(single.out, "left")[1]);
        EXPECT_EQ(jobs[job], number + csvSection(single.out, "job")[1]);
    }
}

// Each bad record is dropped with its reason, on the terminal and in the
// report; the good ones are computed, the blank line is no record.
TEST(PrescriptionCommand, JobsFileDropsBadRecords)
{
    const std::string path = dataFile("prescription_bad_jobs.csv");
    const CalcRun run = calc({"prescription", "--jobs", path, "--format", "csv"});
    const std::string& terminal = run.err;
    ASSERT_EQ(run.status, kIncompleteStatus) << run.err;

    // Batch reasons name the column without dashes, and the axis reason adds how the value was
    // checked. The frame reason lists the names and row numbers it takes.
    const std::vector<std::string> reasons = {
        "job 2: rt-sphere must be a number from -16 to 12, not '+14.00'",
        "job 3: rt-axis must be a number from 1 to 180 (checked on the whole number shown), not '0.4'",
        "job 4: rt-pd must be a number from 22 to 38, not '31.5mm'",
        "job 5: has 5 cells for the 7 columns of the header",
        "job 6: frame must be a frame name (Round Oval PRO Frame, Basic Oval Frame, Aviator Pilot Frame, Harlequin "
        "Cat Eye Frame, Rounded Rectangle Frame) or a row number from 0 to 4",
        "job 7: rt-center is calculated while auto-center is yes; give auto-center no to enter it",
    };
    std::string expectedTerminal;
    for (const std::string& reason : reasons)
        expectedTerminal += reason + "\n";
    EXPECT_EQ(terminal, expectedTerminal);

    const std::vector<std::string> errors = csvSection(run.out, "errors");
    // A header and six dropped records.
    ASSERT_EQ(errors.size(), 7u);
    // This reason holds a comma, so it is quoted; job 5's reason has none and is written bare.
    EXPECT_EQ(errors[1], "2,dropped,\"rt-sphere must be a number from -16 to 12, not '+14.00'\"");
    EXPECT_EQ(errors[4], "5,dropped,has 5 cells for the 7 columns of the header");
    // Eight records: two computed, six dropped and none failed, so 8 = 2 + 6 + 0. The blank line
    // is not counted.
    EXPECT_EQ(csvSection(run.out, "summary")[1], path + ",8,2,6,0");

    // Job 8 is quoted and blank-padded: +3.00, axis 045, Sph, the basic oval.
    const std::vector<std::string> eyes = csvSection(run.out, "eyes");
    // A header and two rows each for jobs 1 and 8.
    ASSERT_EQ(eyes.size(), 5u);
    EXPECT_EQ(eyes[1].substr(0, 20), "1,right,-2,-1,90,0,3");
    // Job 8's padded and quoted cells reach the calculation as plain numbers, so axis 045 becomes
    // 45.
    EXPECT_EQ(eyes[3].substr(0, 20), "8,right,3,0,45,0,33,");
    EXPECT_TRUE(contains(csvSection(run.out, "jobs")[2], "8,Basic Oval Frame,"));
}

// path is the jobs file given, and message is what follows the "kavenda-calc prescription: "
// prefix.
struct FileCase {
    const char* name;
    std::string path;
    const char* message;
};

class JobsFileErrors : public ::testing::TestWithParam<FileCase> {};

TEST_P(JobsFileErrors, ExitFourWithTheFileError)
{
    const CalcRun run = calc({"prescription", "--jobs", GetParam().path});
    // File errors exit with status 4 and write nothing to standard output.
    EXPECT_EQ(run.status, 4);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "kavenda-calc prescription: " + std::string(GetParam().message) + "\n");
}

// In the missing case the end of the message is the system's text for a file that does not exist;
// the other messages are the command's own.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobsFileErrors,
    ::testing::Values(
        FileCase{"missing", dataFile("no_such_jobs.csv"),
                 "cannot read the jobs file '" KAVENDA_CLI_TEST_DATA
                 "/no_such_jobs.csv': No such file or directory"},
        FileCase{"folder", KAVENDA_CLI_TEST_DATA,
                 "cannot read the jobs file '" KAVENDA_CLI_TEST_DATA "': it is a folder"},
        FileCase{"empty", dataFile("prescription_empty.csv"),
                 "the jobs file '" KAVENDA_CLI_TEST_DATA
                 "/prescription_empty.csv' is empty; its first row names the columns"},
        FileCase{"unknownColumn", dataFile("prescription_unknown_column.csv"),
                 "the jobs file '" KAVENDA_CLI_TEST_DATA
                 "/prescription_unknown_column.csv' has the unknown column 'rt-sph' (columns are named as the "
                 "options, e.g. rt-sphere)"}),
    rowName);

// Every format carries the window's units: magnification as the change of
// size in percent, tilts in degrees, prisms as an amount with its base
// beside it. JSON and CSV give them at full precision.
TEST(PrescriptionCommand, FormatsOfOneJob)
{
    // +4.00 both eyes: magnification 1.0877 (1.08771), an image 8.8% larger.
    const std::vector<std::string> plusFour = {"prescription", "--rt-sphere", "4", "--lt-sphere", "4"};
    // 8.771 % at the table's tenth reads +8.8%.
    EXPECT_EQ(tableValue(calc(plusFour).out, "left", "magHor"), "+8.8%");
    EXPECT_NEAR(jsonNumber(calc(withWords(plusFour, {"--format", "json"})).out, "left", "magHor"), 8.771, 0.001);

    // Right +2.00, left -2.00: reading prisms 2.13 BU and 1.92 BD.
    const CalcRun prisms = calc({"prescription", "--rt-sphere", "2", "--lt-sphere", "-2", "--round-eighths", "no",
                                 "--format", "json"});
    // Searched over the whole output, this matches the right eye's BU; the left eye's BD is
    // searched only from the left eye's own heading on.
    EXPECT_TRUE(contains(prisms.out, "\"nearPrismBase\": \"BU\"")) << prisms.out;
    EXPECT_NEAR(jsonNumber(prisms.out, "left", "nearPrism"), 1.92, 0.005);
    EXPECT_TRUE(contains(prisms.out.substr(prisms.out.find("\"left\"")), "\"nearPrismBase\": \"BD\""));
    EXPECT_TRUE(contains(prisms.out.substr(prisms.out.find("\"left\"")), "\"imbalanceBase\": \"BD\""));

    // Tilted 10 degrees: 10.854 degrees at the optical centre (by hand).
    const std::vector<std::string> job = withWords(plusFour, {"--frame-panto", "10"});
    const CalcRun table = calc(job);
    // 10.854 degrees at the table's tenth, with its degree sign.
    EXPECT_EQ(tableValue(table.out, "right", "tiltPanto"), "10.9°");

    const CalcRun json = calc(withWords(job, {"--format", "json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    // The 13 characters are the opening brace, a newline, two blanks, "job" in quotes, a colon, a
    // blank, a brace and a newline, so the job section comes first.
    EXPECT_EQ(json.out.substr(0, 13), "{\n  \"job\": {\n");
    for (const char* part : {"\n  \"right\": {\n", "\n  \"left\": {\n", "\n  \"warnings\": []\n",
                             "\"frame\": \"Round Oval PRO Frame\"", "\"autoCenter\": true", "\"newCylinder\": -0.12"})
        EXPECT_TRUE(contains(json.out, part)) << part;
    EXPECT_NEAR(jsonNumber(json.out, "right", "tiltPanto"), 10.854, 0.001);

    const CalcRun csv = calc(withWords(job, {"--format", "csv"}));
    // The whole right-eye header: inputs first, then results, then status and reason.
    EXPECT_EQ(csvSection(csv.out, "right")[0],
              "sphere,cylinder,axis,add,pd,above,base,center,newSphere,newCylinder,newAxis,pdNear,nearLevel,"
              "nearPrism,nearPrismBase,magVer,magHor,minimumBlankSize,classicSphere,classicCylinder,classicAxis,"
              "tiltPanto,tiltFace,aniseikonia,imbalance,imbalanceBase,frontRadius,ocHeight,decHor,decVer,status,"
              "reason");
    EXPECT_EQ(csvSection(csv.out, "job")[0].substr(0, 30), "frame,material,refractiveIndex");
    // CSV writes no warnings section when there are no warnings, where the table shows (none) and
    // JSON an empty list.
    EXPECT_TRUE(csvSection(csv.out, "warnings").empty()) << "no section without records";
    // No format writes nan or inf for any value.
    for (const std::string& out : {table.out, json.out, csv.out}) {
        EXPECT_FALSE(contains(out, "nan"));
        EXPECT_FALSE(contains(out, "inf"));
    }
}

TEST(PrescriptionCommand, JsonOfAJobsFile)
{
    const CalcRun run = calc({"prescription", "--jobs", dataFile("prescription_jobs.csv"), "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A jobs file in JSON gives jobs and eyes lists whose records carry their job numbers, empty
    // warnings and errors lists, and a summary with computed 20.
    for (const char* part : {"\n  \"jobs\": [\n    {\n      \"job\": 1,", "\n  \"eyes\": [\n    {\n      \"job\": 1,\n"
                                                                          "      \"eye\": \"right\",",
                             "\n  \"warnings\": []", "\n  \"errors\": []", "\n  \"summary\": {\n", "\"computed\": 20"})
        EXPECT_TRUE(contains(run.out, part)) << part;
    EXPECT_FALSE(contains(run.out, "nan"));
}

TEST(PrescriptionCommand, HelpNamesTheOptionsAfterTheFields)
{
    const CalcRun run = calc({"prescription", "--help"});
    EXPECT_EQ(run.status, 0);
    // The help shows each option with the value word it takes: D, DEG, MM, a name or row, a
    // choice, or a file.
    for (const char* option : {"--rt-sphere D", "--lt-axis DEG", "--rt-pd MM", "--frame-panto DEG", "--eyesize MM",
                               "--vert-ref MM", "--frame NAME|ROW", "--reading-level MM",
                             "--compensation classic|exact", "--jobs FILE.csv"})
        EXPECT_TRUE(contains(run.out, option)) << option;
}

}  // namespace
}  // namespace kavenda::cli
