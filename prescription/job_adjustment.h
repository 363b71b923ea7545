#pragma once

#include "prescription/entry_fields.h"

#include <optional>
#include <string>

namespace kavenda {

// An input that a calculation replaced: a fitting check that moved an entry
// to fit the frame (with the warning for the user), or the automatic centre
// thickness (without one). The window shows the new value in its field, or
// on the reading-level slider, as soon as it is reported.
struct JobAdjustment {
    std::optional<EntryField> field;  // empty: the options' reading level
    double value;                     // the new value, unrounded
    std::string warning;              // empty when there is nothing to warn about
};

// Puts an adjustment into the inputs as the window shows it: the field's
// text becomes the new value by the field's pattern, or the options take the
// new reading level. The next calculation reads what the user then sees.
void applyAdjustment(JobInputs& inputs, const JobAdjustment& adjustment);

}  // namespace kavenda
