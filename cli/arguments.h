#pragma once

#include "common/input_field.h"
#include "common/option_arguments.h"

#include <string>
#include <vector>

namespace kavenda::cli {

// The help of an option that sets a field: "DESCRIPTION, MIN to MAX in STEP
// steps (START)", the numbers by the display pattern. A step of 1 goes
// unsaid; a note follows the start value.
std::string fieldHelp(const std::string& description, const InputField& field,
                      const std::string& pattern, const std::string& note = "");

// A list option (heights, powers, points) gives at most this many rows in
// all; the count is checked before any row is computed.
inline constexpr double kMaxListCount = 10000;

// "at most 10000" for the help of a list option.
std::string listLimitText();

// Throws the usage error of an option whose rows would number `count`
// (perhaps far beyond any integer) when that is more than kMaxListCount.
void checkListCount(const std::string& name, const std::string& rows, double count);

// The help text of a subcommand.
std::string optionHelp(const std::string& usage, const std::vector<OptionInfo>& options);

}  // namespace kavenda::cli
