/*
 * Turns command-line words into named value lists, then into checked numbers, choices and material
 * rows. The Arguments constructor checks each word against the OptionInfo list and keeps the
 * values under each name. The read functions ask it with has() and value(). They return their
 * fallback when the option is absent, and otherwise either a value or a UsageError that says what
 * is accepted.
 */
#include "common/option_arguments.h"

#include "common/decimal_number.h"
#include "common/format_value.h"
#include "common/material_catalog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace kavenda {
namespace {

std::string lower(std::string text)
{
    // Casting to unsigned char before std::tolower keeps bytes above 0x7F from reaching it as
    // negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A step as a range message shows it, without the sign a pattern may give it.
std::string stepText(double step, const std::string& pattern)
{
    const std::string shown = formatValue(step, pattern);
    // A pattern that adds a plus sign would make the message read "in steps of +0.2"; only that
    // one leading character is dropped.
    return shown.substr(shown.front() == '+' ? 1 : 0);
}

const OptionInfo* findOption(const std::vector<OptionInfo>& options, const std::string& name)
{
    // A linear search in list order; if two entries share a name, the first one wins.
    for (const OptionInfo& option : options)
        if (option.name == name)
            return &option;
    return nullptr;
}

}  // namespace

Arguments::Arguments(const std::vector<std::string>& words, const std::vector<OptionInfo>& options)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // rfind at position 0 tests for a "--" prefix, so any word without it is refused, even a
        // stray value.
        if (word.rfind("--", 0) != 0)
            throw UsageError("unexpected argument '" + word + "'");
        std::string name = word.substr(2);
        std::string value;
        bool inlineValue = false;
        // The split is at the first '=', so "--x=a=b" gives the name "x" and the value "a=b".
        if (const auto equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            inlineValue = true;
        }
        const OptionInfo* option = findOption(options, name);
        if (!option)
            throw UsageError("unknown option --" + name);
        if (option->valueName.empty()) {
            if (inlineValue)
                throw UsageError("--" + name + " takes no value");
            // A flag is stored as the word "true", which makes has() true for it like any valued
            // option.
            value = "true";
        } else if (!inlineValue) {
            if (i + 1 >= words.size())
                throw UsageError("--" + name + " needs a value: " + option->valueName);
            // The next word is taken as the value whatever it is, so "--a --b" gives a the value
            // "--b".
            value = words[++i];
        }
        // operator[] creates the list on first use, so a non-empty list means the option was given
        // earlier.
        auto& list = values_[name];
        if (!list.empty() && !option->repeatable)
            throw UsageError("--" + name + " is given twice");
        list.push_back(value);
    }
}

std::string Arguments::value(const std::string& name, const std::string& fallback) const
{
    const auto found = values_.find(name);
    // For a repeatable option, this returns the last value given.
    return found == values_.end() ? fallback : found->second.back();
}

const std::vector<std::string>& Arguments::values(const std::string& name) const
{
    // A static empty list lets an absent name return a reference that stays valid.
    static const std::vector<std::string> none;
    const auto found = values_.find(name);
    return found == values_.end() ? none : found->second;
}

double parseNumber(const std::string& name, const std::string& text)
{
    const std::optional<double> number = wholeDecimal(text);
    if (!number)
        throw UsageError("--" + name + ": '" + text + "' is not a number");
    return *number;
}

double readNumber(const Arguments& args, const std::string& name, double fallback, double minimum,
                  double maximum, double step, const std::string& pattern)
{
    if (!args.has(name))
        return fallback;
    const double number = parseNumber(name, args.value(name, ""));
    // The value is counted in steps from the minimum. With minimum 0, step 0.25 and 0.3, steps is
    // 1.2, so the value is off the grid and refused.
    const double steps = step > 0.0 ? (number - minimum) / step : 0.0;
    const bool onGrid = step <= 0.0 || std::fabs(steps - std::round(steps)) < 1e-9;
    // The slack of 1e-12 keeps a decimal that reads back a hair outside an end, such as the
    // maximum itself, from being refused.
    if (number < minimum - 1e-12 || number > maximum + 1e-12 || !onGrid) {
        std::string message = "--" + name + " must be from " + formatValue(minimum, pattern) + " to "
                              + formatValue(maximum, pattern);
        if (step > 0.0)
            message += " in steps of " + stepText(step, pattern);
        throw UsageError(message);
    }
    // The value is snapped to the grid point counted from the minimum rather than kept as typed.
    return step > 0.0 ? minimum + std::round(steps) * step : number;
}

double readNumber(const Arguments& args, const std::string& name, const InputField& field,
                  const std::string& pattern)
{
    const double number = readNumber(args, name, field.start, field.minimum, field.maximum, field.step, pattern);
    // The value of the grid point exactly as the window's slider gives it
    // (0.6 for 3 fifths, where -10 + 53 x 0.2 gives 0.6000000000000014).
    return valueAt(field, positionOf(field, number));
}

std::string rangeText(const InputField& field, const std::string& pattern)
{
    std::string text = formatValue(field.minimum, pattern) + " to " + formatValue(field.maximum, pattern);
    // Leaving out a step of 1 gives "0 to 10" rather than "0 to 10 in 1 steps".
    if (field.step != 1.0)
        text += " in " + stepText(field.step, pattern) + " steps";
    return text;
}

int readChoice(const Arguments& args, const std::string& name, const std::vector<std::string>& choices,
               int fallback)
{
    if (!args.has(name))
        return fallback;
    // Both sides are lowercased, so the match ignores ASCII case. The first matching entry in list
    // order gives the index returned.
    const std::string value = lower(args.value(name, ""));
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (lower(choices[i]) == value)
            return static_cast<int>(i);
    std::string allowed;
    for (const std::string& choice : choices)
        allowed += (allowed.empty() ? "" : "|") + choice;
    throw UsageError("--" + name + " must be one of " + allowed);
}

int readMaterial(const Arguments& args, int fallback)
{
    if (!args.has("material"))
        return fallback;
    const std::string value = args.value("material", "");
    // A name is tried before a number.
    for (int row = 0; row < kMaterialCount; ++row)
        if (lower(std::string(materialCatalog[row].name)) == lower(value))
            return row;
    int row = -1;
    // from_chars accepts no leading '+', no spaces and no trailing text. "-1" parses but fails the
    // range test.
    const auto result = std::from_chars(value.data(), value.data() + value.size(), row);
    if (result.ec == std::errc() && result.ptr == value.data() + value.size() && row >= 0
        && row < kMaterialCount)
        return row;
    throw UsageError("--material must be a catalogue name (see 'kavenda-calc materials') or a row "
                     "number from 0 to 19");
}

}  // namespace kavenda
