#pragma once

#include "cli/output.h"

#include <string_view>

namespace kavenda::cli {

// What a run says to the user beside its report (records dropped from a
// file, a point off the lens, the message that ends a failed run), written
// to the error stream as it comes and made safe for a terminal. The report
// is flushed first, so that on one terminal the two streams read in the
// order they were written.
class Notes {
public:
    Notes(Output& report, Output& err) : report_(report), err_(err) {}

    // Whole lines, each ending in a line feed.
    void write(std::string_view lines);
    // The message of a run that ends because its output failed; the report
    // is flushed first as far as it still goes.
    void writeFailure(const OutputError& error);

    // Whether a note could not be written (the error stream on a full disk).
    bool lost() const { return lost_; }

private:
    void writeNote(std::string_view lines);

    Output& report_;
    Output& err_;
    bool lost_ = false;
};

}  // namespace kavenda::cli
