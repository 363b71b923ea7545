#include "cli/command.h"

#include "cli/utf8_text.h"
#include "common/app_version.h"
#include "common/calc_error.h"

#include <cerrno>
#include <cstring>

namespace kavenda::cli {
namespace {

// The word that lists the fields of a subcommand instead of running it.
const std::string kFieldsWord = "fields";

std::vector<Command> commands()
{
    return {lensCommand(),        tscherningCommand(), prescriptionCommand(), progressiveCommand(),
            filterCommand(),      elementCommand(),    materialsCommand()};
}

std::string programHelp()
{
    std::string text =
        "usage: kavenda-calc SUBCOMMAND [options]\n"
        "       kavenda-calc fields SUBCOMMAND [options]\n"
        "       kavenda-calc --help | --version\n\n"
        "Runs Kavenda's analyses without windows, for tables and batch work.\n"
        "Every option defaults to the window's start value.\n\nsubcommands:\n";
    for (const Command& command : commands())
        text += "  " + command.name + std::string(14 - command.name.size(), ' ') + command.summary + "\n";
    text += "\nEach subcommand takes --format table|csv|json (default table), --table NAME and --help.\n"
            "Every format carries a field in the same unit; 'kavenda-calc fields SUBCOMMAND [options]'\n"
            "lists the tables and fields those options give, each with its unit.\n"
            "\nexit status:\n"
            "  0  done\n"
            "  1  the output could not be written (a full disk, say)\n"
            "  2  the command line is wrong\n"
            "  3  the calculation failed; a message says what failed\n"
            "  4  a file cannot be read, or is larger than its limit\n"
            "  5  a batch in which some records were dropped, failed or not read; the others are printed\n"
            "  6  a batch in which no record gave a result\n";
    return text;
}

std::vector<OptionInfo> withCommonOptions(std::vector<OptionInfo> options)
{
    options.push_back({"format", "table|csv|json", "output: display patterns, or full precision"});
    options.push_back({"table", "NAME", "print just the table NAME (in CSV one RFC 4180 table with one header row)"});
    options.push_back({"help", "", "show this help"});
    return options;
}

// A batch fails when none of its records gave a result, and is incomplete
// when some gave none; what it did give is printed either way.
int batchStatus(const Report& report)
{
    bool failures = false;
    for (const Section& section : report) {
        if (section.tally == Tally::results && section.records.empty())
            return kNothingStatus;
        failures = failures || (section.tally == Tally::failures && !section.records.empty());
    }
    return failures ? kIncompleteStatus : 0;
}

// The fields of every table of a report, each with its unit: one table.
Section fieldsSection(const Report& report)
{
    Section fields{"fields", {}};
    for (const Section& section : report)
        for (const Field& field : sectionFields(section))
            fields.records.push_back({{"table", section.name}, {"field", std::string(field.name)},
                                      {"unit", std::string(field.unit)}});
    return fields;
}

// The output of a report in its format, or of the one table asked for.
std::string renderOutput(const Report& report, const Arguments& args, Format format)
{
    if (!args.has("table"))
        return renderReport(report, format);
    const std::string name = args.value("table", "");
    std::string names;
    for (const Section& section : report) {
        if (section.name == name)
            return renderSection(section, format);
        names += (names.empty() ? "" : ", ") + section.name;
    }
    throw UsageError("--table must name one of the tables these options give: " + names);
}

const Command* findCommand(const std::vector<Command>& commands, const std::string& name)
{
    for (const Command& command : commands)
        if (command.name == name)
            return &command;
    return nullptr;
}

bool writeAll(std::FILE* file, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

}  // namespace

int runCalc(const std::vector<std::string>& words, std::string& out, std::string& err)
{
    if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        (words.empty() ? err : out) += programHelp();
        return words.empty() ? kUsageStatus : 0;
    }
    if (words[0] == "--version") {
        out += std::string("kavenda-calc ") + programVersion + "\n";
        return 0;
    }
    const bool listFields = words[0] == kFieldsWord;
    if (listFields && words.size() < 2) {
        err += "kavenda-calc fields: name a subcommand, e.g. kavenda-calc fields lens\n";
        return kUsageStatus;
    }
    const std::vector<Command> all = commands();
    const std::string& name = words[listFields ? 1 : 0];
    const Command* command = findCommand(all, name);
    if (!command) {
        err += terminalText("kavenda-calc: unknown subcommand '" + name + "' (see kavenda-calc --help)\n", true);
        return kUsageStatus;
    }
    const std::vector<OptionInfo> options = withCommonOptions(command->options);
    const std::string prefix = "kavenda-calc " + std::string(listFields ? "fields " : "") + command->name;
    // Notes written before a failure still reach the user, ahead of it.
    std::string notes;
    try {
        const Arguments args({words.begin() + (listFields ? 2 : 1), words.end()}, options);
        if (args.has("help")) {
            out += command->summary + "\n\n" + optionHelp(prefix + " [options]", options);
            return 0;
        }
        const auto format = static_cast<Format>(readChoice(args, "format", {"table", "csv", "json"}, 0));
        const Report report = command->run(args, notes);
        out += listFields ? renderSection(fieldsSection(report), format) : renderOutput(report, args, format);
        err += terminalText(notes, true);
        return listFields ? 0 : batchStatus(report);
    } catch (const UsageError& error) {
        err += terminalText(notes + prefix + ": " + error.what() + "\n", true);
        return kUsageStatus;
    } catch (const CalcError& error) {
        err += terminalText(notes + prefix + ": " + calculationFailure(error) + "\n", true);
        return kCalculationStatus;
    } catch (const FileError& error) {
        err += terminalText(notes + error.what() + "\n", true);
        return kFileStatus;
    }
}

std::string calculationFailure(const std::exception& error)
{
    return std::string("the calculation failed: ") + error.what();
}

int writeRun(int status, const std::string& out, const std::string& err, std::FILE* outFile, std::FILE* errFile)
{
    errno = 0;
    const bool outWritten = writeAll(outFile, out);
    const int outError = errno;
    std::string notes = err;
    if (!outWritten)
        notes += std::string("kavenda-calc: cannot write the output: ") + std::strerror(outError) + "\n";
    const bool errWritten = writeAll(errFile, notes);
    if (!outWritten || (!errWritten && status == 0))
        return kOutputStatus;
    return status;
}

}  // namespace kavenda::cli
