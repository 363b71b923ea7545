/*
 * Checks that table and CSV output give each field in the same unit, and that the fields
 * subcommand lists a unit for each field. Each parameterised case runs its command twice, once as
 * a table and once as CSV, both limited to one section. The CSV cells are exact, and each number
 * the table shows must lie within half a unit of its last digit of them. shownNumber reads the
 * leading number and its precision from a table cell. singleRecord reads one-record sections,
 * which are name/value lines rather than columns.
 */
#include "tests/cli/calc_runner.h"
#include "tests/cli/output_rows.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>

namespace kavenda::cli {
namespace {

using kavenda::PrintTo;

std::vector<std::string> withWords(std::vector<std::string> words, const std::vector<std::string>& more)
{
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

// The fields of a one-record table: "  name  value" lines under its title
// (an empty text shows no value).
std::map<std::string, std::string> singleRecord(const std::string& out, const std::string& section)
{
    // The name ends at the first blank after the indentation. The value keeps its inner blanks and
    // unit, as "30.0 mm", and is empty when nothing follows the name.
    std::map<std::string, std::string> values;
    for (const std::string& line : sectionLines(out, section)) {
        const auto nameStart = line.find_first_not_of(' ');
        const auto nameEnd = line.find(' ', nameStart);
        const auto valueStart = line.find_first_not_of(' ', nameEnd);
        values[line.substr(nameStart, nameEnd - nameStart)] =
            valueStart == std::string::npos ? std::string() : line.substr(valueStart);
    }
    return values;
}

// The number a table shows, and half a unit of its last digit.
struct Shown {
    double value;
    double halfStep;
};

std::optional<Shown> shownNumber(const std::string& text)
{
    // Only a leading sign, digits and fraction are read, so a unit after them is ignored. "+0.8%"
    // gives 0.8 with a half step of 0.05; "180" has no fraction, so the length is 0 and the half
    // step is 0.5.
    static const std::regex number(R"(^([-+]?)(\d+)(?:\.(\d+))?)");
    std::smatch match;
    if (!std::regex_search(text, match, number))
        return std::nullopt;  // NA, Sph, yes, a name
    const double value = std::stod(match.str(1) + match.str(2) + (match[3].matched ? "." + match.str(3) : ""));
    return Shown{value, 0.5 * std::pow(10.0, -static_cast<double>(match[3].length()))};
}

// Each field's table text against its CSV value: the same number in the
// same unit, rounded by the table's pattern.
void expectSameUnits(const std::vector<std::string>& command, const std::string& section, bool single)
{
    const CalcRun table = calc(withWords(command, {"--table", section}));
    const CalcRun csv = calc(withWords(command, {"--table", section, "--format", "csv"}));
    ASSERT_EQ(table.status, 0) << table.err;
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The "# section" title is put in front of the CSV text so that fromCsv finds the header row
    // as the section's first line.
    const Rows exact = Rows::fromCsv("# " + section + "\n" + csv.out, section);
    ASSERT_GT(exact.size(), 0u);
    const Rows shown = single ? Rows() : Rows::fromTable(table.out, section);
    // A one-record section is compared as a single row, its table text read by singleRecord rather
    // than as columns.
    ASSERT_EQ(single ? 1u : shown.size(), exact.size());
    int compared = 0;
    for (std::size_t r = 0; r < exact.size(); ++r) {
        const std::map<std::string, std::string> singleText = single ? singleRecord(table.out, section)
                                                                     : std::map<std::string, std::string>{};
        for (const std::string& name : exact.header()) {
            SCOPED_TRACE(section + " row " + std::to_string(r) + " " + name);
            const std::string text = single ? singleText.at(name) : shown.cell(r, name);
            const std::optional<Shown> number = shownNumber(text);
            // Cells that show no number in the table, or whose CSV text holds more than number
            // characters, are skipped.
            if (!number || exact.cell(r, name).find_first_not_of("-+.0123456789e") != std::string::npos)
                continue;
            // The bound is half a step of the shown digits, widened by 1e-9 of it for values
            // rounded exactly on a half. Table "29.9" against CSV 29.906 differs by 0.006, within
            // 0.05.
            EXPECT_NEAR(number->value, exact.number(r, name), number->halfStep * (1.0 + 1e-9)) << text;
            ++compared;
        }
    }
    // At least one field must have been compared, so a section whose names or numbers never match
    // cannot pass with nothing checked.
    EXPECT_GT(compared, 0);
}

struct UnitCase {
    const char* name;
    std::vector<std::string> command;
    std::string section;
    bool single;
};

class FormatUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(FormatUnits, TableAndCsvAgree)
{
    expectSameUnits(GetParam().command, GetParam().section, GetParam().single);
}

// One job shared by the job, right and left cases, each of which checks another section of its
// output.
const std::vector<std::string> kJob = {"prescription", "--rt-sphere", "2", "--lt-sphere", "-2", "--round-eighths",
                                       "no", "--frame-panto", "12", "--rt-add", "2", "--lt-add", "2"};

INSTANTIATE_TEST_SUITE_P(
    Subcommands, FormatUnits,
    ::testing::Values(UnitCase{"lens", {"lens", "--power", "-4", "--front", "2"}, "lens", true},
                      UnitCase{"rays", {"lens", "--height", "15"}, "rays", false},
                      UnitCase{"tscherning", {"tscherning", "--power", "-3"}, "frontCurves", false},
                      UnitCase{"job", kJob, "job", true},
                      UnitCase{"rightEye", kJob, "right", true},
                      UnitCase{"leftEye", kJob, "left", true},
                      UnitCase{"filters", {"filter", "--user", "--file", KAVENDA_CLI_TEST_DATA "/filter_spectra.csv"}, "filters", false},
                      UnitCase{"wavelength",
                               {"filter", "--user", "--file", KAVENDA_CLI_TEST_DATA "/filter_spectra.csv",
                                "--wavelength", "550"},
                               "wavelength", false},
                      UnitCase{"progressive", {"progressive", "--point", "5,-10"}, "points", false},
                      UnitCase{"surface", {"progressive"}, "surface", true},
                      UnitCase{"element", {"element"}, "element", true},
                      UnitCase{"image", {"element", "--object", "-0.5"}, "image", true}),
    rowName);

// The start lens at 15 mm from the axis: the eye turns through 29.9
// degrees, as the window shows, in every format.
TEST(FormatUnits, StartLensRotationInDegrees)
{
    const CalcRun json = calc({"lens", "--table", "rays", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    std::smatch rotation;
    ASSERT_TRUE(std::regex_search(json.out, rotation, std::regex(R"("rotation": ([-0-9.e]+))")));
    // JSON carries the full value, about 29.906, and the table shows the tenth, 29.9. The regex
    // takes the first rotation, which is the first ray row.
    EXPECT_NEAR(std::stod(rotation.str(1)), 29.906, 0.001);
    EXPECT_EQ(Rows::fromTable(calc({"lens", "--table", "rays"}).out, "rays").cell(0, "rotation"), "29.9");
}

// Every field of every table the options give is listed with its unit.
TEST(FieldsListing, NamesEachFieldWithItsUnit)
{
    const CalcRun run = calc({"fields", "prescription", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Rows fields = Rows::fromCsv("# fields\n" + run.out, "fields");
    std::map<std::string, std::string> units;
    // Keys join the table and the field, as in right.tiltPanto.
    for (std::size_t r = 0; r < fields.size(); ++r)
        units[fields.cell(r, "table") + "." + fields.cell(r, "field")] = fields.cell(r, "unit");
    EXPECT_EQ(units["right.tiltPanto"], "deg");
    EXPECT_EQ(units["right.magVer"], "%");
    EXPECT_EQ(units["left.nearPrism"], "prism D");
    EXPECT_EQ(units["left.nearPrismBase"], "");
    EXPECT_EQ(units["job.eyesize"], "mm");
    // operator[] gives an empty text for an unlisted key, so it is the count check below that
    // shows the warnings table's fields are listed.
    EXPECT_EQ(units["warnings.text"], "") << "a table without records still lists its fields";
    EXPECT_EQ(units.count("warnings.field"), 1u);

    const CalcRun help = calc({"fields", "--help"});
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can match only at the start, so the help must open with the usage
    // line.
    EXPECT_EQ(help.out.rfind("usage: kavenda-calc fields SUBCOMMAND", 0), 0u) << help.out;
    EXPECT_NE(calc({"--help"}).out.find("\n  fields        the tables and fields"), std::string::npos);

    const CalcRun unknown = calc({"fields", "lenz"});
    // An unknown subcommand and a missing one both exit with status 2.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(calc({"fields"}).status, 2);
}

}  // namespace
}  // namespace kavenda::cli
