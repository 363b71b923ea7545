#pragma once

#include "common/input_field.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavenda::cli {

// A command line the user got wrong: the message names the option and what
// it accepts. Exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OptionInfo {
    std::string name;  // without the leading "--"
    std::string valueName;  // empty for a flag
    std::string help;
    bool repeatable = false;
};

// The options of one subcommand, read as "--name value" or "--name=value".
class Arguments {
public:
    Arguments(const std::vector<std::string>& words, const std::vector<OptionInfo>& options);

    bool has(const std::string& name) const { return values_.count(name) > 0; }
    std::string value(const std::string& name, const std::string& fallback) const;
    const std::vector<std::string>& values(const std::string& name) const;

private:
    std::map<std::string, std::vector<std::string>> values_;
};

// A number in a window's range and on its slider's grid (step 0 for any value).
double readNumber(const Arguments& args, const std::string& name, double fallback, double minimum,
                  double maximum, double step, const std::string& pattern);

// A number for a field of an engine's input record: in its range, on its
// grid, its start value when the option is not given. It is the value the
// window's slider gives for the same grid point, to the last bit.
double readNumber(const Arguments& args, const std::string& name, const InputField& field,
                  const std::string& pattern);

// The help of an option that sets a field: "DESCRIPTION, MIN to MAX in STEP
// steps (START)", the numbers by the display pattern. A step of 1 goes
// unsaid; a note follows the start value.
std::string fieldHelp(const std::string& description, const InputField& field,
                      const std::string& pattern, const std::string& note = "");

// "MIN to MAX in STEP steps" of a field, as fieldHelp writes it.
std::string rangeText(const InputField& field, const std::string& pattern);

// A plain number, with no range. A number too small for a double reads as 0.
double parseNumber(const std::string& name, const std::string& text);

// A list option (heights, powers, points) gives at most this many rows in
// all; the count is checked before any row is computed.
inline constexpr double kMaxListCount = 10000;

// "at most 10000" for the help of a list option.
std::string listLimitText();

// Throws the usage error of an option whose rows would number `count`
// (perhaps far beyond any integer) when that is more than kMaxListCount.
void checkListCount(const std::string& name, const std::string& rows, double count);

// One of a fixed set of words; returns its position in the list.
int readChoice(const Arguments& args, const std::string& name, const std::vector<std::string>& choices,
               int fallback);

// A catalogue material by its name (any case) or its row number 0 to 19.
int readMaterial(const Arguments& args, int fallback = 0);

// The help text of a subcommand.
std::string optionHelp(const std::string& usage, const std::vector<OptionInfo>& options);

}  // namespace kavenda::cli
