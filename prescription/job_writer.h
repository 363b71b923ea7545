#pragma once

#include "prescription/entry_fields.h"

#include <string>
#include <vector>

namespace kavenda {

// A jobs file of the jobs, one row each under a header naming every column
// of jobColumns: each field's value as the calculation reads it from the
// field's text, in the shortest decimal that reads back as the same number
// (a blank cell for a blank field, and for the centre thickness while it is
// calculated), the frame and the material by their names, the options as
// words and the reading level in millimetres. Reading the file back gives
// the same inputs, field texts included. Lines end in LF.
std::string jobsFileText(const std::vector<JobInputs>& jobs);

}  // namespace kavenda
