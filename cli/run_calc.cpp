#include "cli/command.h"

#include "common/app_version.h"
#include "common/calc_error.h"

namespace kavenda::cli {
namespace {

constexpr int kUsageStatus = 2;
constexpr int kCalculationStatus = 3;
constexpr int kFileStatus = 4;

std::vector<Command> commands()
{
    return {lensCommand(),        tscherningCommand(), prescriptionCommand(), progressiveCommand(),
            filterCommand(),      elementCommand(),    materialsCommand()};
}

std::string programHelp()
{
    std::string text =
        "usage: kavenda-calc SUBCOMMAND [options]\n"
        "       kavenda-calc --help | --version\n\n"
        "Runs Kavenda's analyses without windows, for tables and batch work.\n"
        "Every option defaults to the window's start value.\n\nsubcommands:\n";
    for (const Command& command : commands())
        text += "  " + command.name + std::string(14 - command.name.size(), ' ') + command.summary + "\n";
    text += "\nEach subcommand takes --format table|csv|json (default table) and --help.\n";
    return text;
}

std::vector<OptionInfo> withCommonOptions(std::vector<OptionInfo> options)
{
    options.push_back({"format", "table|csv|json", "output: display patterns, or full precision"});
    options.push_back({"help", "", "show this help"});
    return options;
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
    for (const Command& command : commands()) {
        if (command.name != words[0])
            continue;
        const std::vector<OptionInfo> options = withCommonOptions(command.options);
        // Notes written before a failure still reach the user, ahead of it.
        std::string notes;
        try {
            const Arguments args({words.begin() + 1, words.end()}, options);
            if (args.has("help")) {
                out += command.summary + "\n\n"
                       + optionHelp("kavenda-calc " + command.name + " [options]", options);
                return 0;
            }
            const int format = readChoice(args, "format", {"table", "csv", "json"}, 0);
            const Report report = command.run(args, notes);
            out += renderReport(report, static_cast<Format>(format));
            err += notes;
            return 0;
        } catch (const UsageError& error) {
            err += notes + "kavenda-calc " + command.name + ": " + error.what() + "\n";
            return kUsageStatus;
        } catch (const CalcError&) {
            err += notes + "Invalid Calculation: Windows encountered an error in the '" + command.routine
                   + "' routine.\n";
            return kCalculationStatus;
        } catch (const FileError& error) {
            err += notes + error.what() + "\n";
            return kFileStatus;
        }
    }
    err += "kavenda-calc: unknown subcommand '" + words[0] + "' (see kavenda-calc --help)\n";
    return kUsageStatus;
}

}  // namespace kavenda::cli
