/*
 * Builds the help texts of kavenda-calc's options and the usage error for list options that would
 * give too many rows. Numbers are written through formatValue display patterns.
 */
#include "cli/arguments.h"

#include "common/format_value.h"

namespace kavenda::cli {

std::string listLimitText()
{
    return "at most " + formatValue(kMaxListCount, "0");
}

void checkListCount(const std::string& name, const std::string& rows, double count)
{
    // The negated comparison also rejects a NaN count, because any comparison with NaN is false.
    if (!(count <= kMaxListCount))
        throw UsageError("--" + name + " would give more than " + formatValue(kMaxListCount, "0") + " " + rows
                         + " in all");
}

std::string fieldHelp(const std::string& description, const InputField& field,
                      const std::string& pattern, const std::string& note)
{
    return description + ", " + rangeText(field, pattern) + " (" + formatValue(field.start, pattern)
           + note + ")";
}

std::string optionHelp(const std::string& usage, const std::vector<OptionInfo>& options)
{
    std::string text = "usage: " + usage + "\n\noptions:\n";
    for (const OptionInfo& option : options) {
        std::string left = "  --" + option.name + (option.valueName.empty() ? "" : " " + option.valueName);
        // Pads the option name to column 28 so the help texts line up. A name of 28 characters or
        // more puts its help on the next line, indented 28 spaces.
        if (left.size() < 28)
            left += std::string(28 - left.size(), ' ');
        else
            left += "\n" + std::string(28, ' ');
        text += left + option.help + "\n";
    }
    return text;
}

}  // namespace kavenda::cli
