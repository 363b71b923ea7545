#pragma once

#include "common/input_field.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavenda {

// A value the user gave by name, on a command line or in a named column of a
// file, that cannot be taken: the message names the option and what it
// accepts.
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

// Named values, read as "--name value" or "--name=value".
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

// "MIN to MAX in STEP steps" of a field, the numbers by the display pattern;
// a step of 1 goes unsaid.
std::string rangeText(const InputField& field, const std::string& pattern);

// A plain number, with no range. A number too small for a double reads as 0.
double parseNumber(const std::string& name, const std::string& text);

// One of a fixed set of words; returns its position in the list.
int readChoice(const Arguments& args, const std::string& name, const std::vector<std::string>& choices,
               int fallback);

// A catalogue material by its name (any case) or its row number 0 to 19.
int readMaterial(const Arguments& args, int fallback = 0);

}  // namespace kavenda
