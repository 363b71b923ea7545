/*
 * Runs the command-line program on a list of words: help and version, a listing of fields, or one
 * subcommand whose options are parsed and whose report goes through a ReportWriter. Errors become
 * messages in the notes and exit statuses. Usage, calculation and file errors are caught in
 * runWords, output errors in runCalc. The listing of fields runs the subcommand into a sink that
 * keeps only field names and units, then writes them as one table named "fields".
 */
#include "cli/command.h"

#include "common/app_version.h"
#include "common/calc_error.h"

namespace kavenda::cli {
namespace {

// The word that lists the fields of a subcommand instead of running it.
const std::string kFieldsWord = "fields";
const std::string kFieldsSummary = "the tables and fields a subcommand gives, each with its unit";
const std::string kFieldsUsage = "usage: kavenda-calc fields SUBCOMMAND [options]\n\n" + kFieldsSummary
                                 + ", for the options given; --format table|csv|json\n";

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
    text += "  " + kFieldsWord + std::string(14 - kFieldsWord.size(), ' ') + kFieldsSummary + "\n";
    text += "\nEach subcommand takes --format table|csv|json (default table), --table NAME and --help.\n"
            "Every format carries a field in the same unit; 'kavenda-calc fields SUBCOMMAND [options]'\n"
            "lists the tables and fields those options give, each with its unit.\n"
            "\nexit status:\n"
            "  0  done\n"
            "  1  the output could not be written (a full disk, say)\n"
            "  2  the command line is wrong\n"
            "  3  the calculation failed; a message says what failed\n"
            "  4  a file cannot be read, or is larger than its limit\n"
            "  5  a batch in which some records were dropped, failed or not read, or a prescription job\n"
            "     one of whose lenses cannot be made; the others are printed\n"
            "  6  a batch in which no record gave a result\n";
    return text;
}

std::vector<OptionInfo> withCommonOptions(std::vector<OptionInfo> options)
{
    // The common options come after the subcommand's own, so they are listed last in its help.
    options.push_back({"format", "table|csv|json", "output: display patterns, or full precision"});
    options.push_back({"table", "NAME", "print just the table NAME (in CSV one RFC 4180 table with one header row)"});
    options.push_back({"help", "", "show this help"});
    return options;
}

// Collects the fields of every table of a report, each with its unit.
class FieldsSink : public ReportSink {
public:
    int open(const std::string& name, bool, Tally, Record columns) override
    {
        // Columns are kept until a record comes: a table that gets records lists its first
        // record's fields, one with none lists its columns.
        tables_.push_back({name, std::move(columns), false});
        return static_cast<int>(tables_.size()) - 1;
    }

    void add(int section, const Record& record) override
    {
        Table& table = tables_[static_cast<std::size_t>(section)];
        // Only the first record's fields are kept; later records change nothing.
        if (!table.fromRecord)
            table.fields = record;
        table.fromRecord = true;
    }

    void close(int) override {}

    // The listing as one table.
    Section section() const
    {
        Section fields{"fields", {}};
        for (const Table& table : tables_)
            for (const Field& field : table.fields)
                fields.records.push_back({{"table", table.name}, {"field", std::string(field.name)},
                                          {"unit", std::string(field.unit)}});
        return fields;
    }

private:
    struct Table {
        std::string name;
        Record fields;
        bool fromRecord;
    };
    std::vector<Table> tables_;
};

const Command* findCommand(const std::vector<Command>& commands, const std::string& name)
{
    for (const Command& command : commands)
        if (command.name == name)
            return &command;
    return nullptr;
}

// A file that fails part way through a batch still leaves the records
// written before it as a whole report (JSON that parses, tables that end),
// ahead of the file's error. A table asked for that never opened has
// nothing to end.
void endAfterFileError(ReportWriter& writer)
{
    // finish() throws UsageError when the table asked for never opened; that is swallowed so that
    // the file error is the one reported.
    try {
        writer.finish();
    } catch (const UsageError&) {
    }
}

// Runs a command into the writer of its output, or lists its fields.
int runCommand(const Command& command, const Arguments& args, bool listFields, Output& out, Notes& notes)
{
    // The choices are in the order of Format, so index 0 gives the table format as the default.
    const auto format = static_cast<Format>(readChoice(args, "format", {"table", "csv", "json"}, 0));
    if (listFields) {
        FieldsSink fields;
        command.run(args, fields, notes);
        // The table name "fields" matches the one section written next, so that section alone is
        // printed.
        ReportWriter writer(format, "fields", out);
        writeReport(writer, {fields.section()});
        writer.finish();
        return 0;
    }
    std::optional<std::string> table;
    if (args.has("table"))
        table = args.value("table", "");
    ReportWriter writer(format, table, out);
    try {
        command.run(args, writer, notes);
    } catch (const FileError&) {
        endAfterFileError(writer);
        throw;
    }
    // finish() comes before the status, as it may still throw UsageError for a table name that
    // matched nothing.
    writer.finish();
    return writer.batchStatus();
}

// The run of the words, with the messages that end a failed one.
int runWords(const std::vector<std::string>& words, Output& out, Notes& notes)
{
    if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        // With no words, the help goes to the notes and counts as a usage error; help that is
        // asked for goes to the output with status 0.
        if (words.empty())
            notes.write(programHelp());
        else
            out.write(programHelp());
        return words.empty() ? kUsageStatus : 0;
    }
    if (words[0] == "--version") {
        out.write(std::string("kavenda-calc ") + programVersion + "\n");
        return 0;
    }
    const bool listFields = words[0] == kFieldsWord;
    if (listFields && words.size() < 2) {
        notes.write("kavenda-calc fields: name a subcommand, e.g. kavenda-calc fields lens\n");
        return kUsageStatus;
    }
    if (listFields && (words[1] == "--help" || words[1] == "-h")) {
        out.write(kFieldsUsage);
        return 0;
    }
    const std::vector<Command> all = commands();
    // After "fields" the subcommand is the second word.
    const std::string& name = words[listFields ? 1 : 0];
    const Command* command = findCommand(all, name);
    if (!command) {
        notes.write("kavenda-calc: unknown subcommand '" + name + "' (see kavenda-calc --help)\n");
        return kUsageStatus;
    }
    const std::vector<OptionInfo> options = withCommonOptions(command->options);
    const std::string prefix = "kavenda-calc " + std::string(listFields ? "fields " : "") + command->name;
    try {
        // The options are the words after the subcommand's name.
        const Arguments args({words.begin() + (listFields ? 2 : 1), words.end()}, options);
        if (args.has("help")) {
            out.write(command->summary + "\n\n" + optionHelp(prefix + " [options]", options));
            return 0;
        }
        return runCommand(*command, args, listFields, out, notes);
    } catch (const UsageError& error) {
        notes.write(prefix + ": " + error.what() + "\n");
        return kUsageStatus;
    } catch (const CalcError& error) {
        notes.write(prefix + ": " + calculationFailure(error) + "\n");
        return kCalculationStatus;
    } catch (const FileError& error) {
        notes.write(std::string(error.what()) + "\n");
        return kFileStatus;
    }
}

}  // namespace

int runCalc(const std::vector<std::string>& words, std::string& out, std::string& err)
{
    TextOutput output(out);
    TextOutput errors(err);
    return runCalc(words, output, errors);
}

int runCalc(const std::vector<std::string>& words, Output& out, Output& err)
{
    // Notes write through both outputs.
    Notes notes(out, err);
    try {
        const int status = runWords(words, out, notes);
        // The flush is inside the try, so an OutputError it throws also ends with kOutputStatus.
        out.flush();
        // Notes that were lost turn a success into kOutputStatus; a failing status is kept.
        return notes.lost() && status == 0 ? kOutputStatus : status;
    } catch (const OutputError& error) {
        notes.writeFailure(error);
        return kOutputStatus;
    }
}

std::string calculationFailure(const std::exception& error)
{
    return std::string("the calculation failed: ") + error.what();
}

std::function<void(const Arguments&, ReportSink&, Notes&)> wholeReport(
    std::function<Report(const Arguments&, Notes&)> run)
{
    // A command that computes its whole report at once is fed to the sink section by section
    // through writeReport().
    return [run = std::move(run)](const Arguments& args, ReportSink& sink, Notes& notes) {
        writeReport(sink, run(args, notes));
    };
}

}  // namespace kavenda::cli
