#include "cli/notes.h"

#include "cli/utf8_text.h"

#include <string>

namespace kavenda::cli {

void Notes::write(std::string_view lines)
{
    report_.flush();
    writeNote(lines);
}

void Notes::writeFailure(const OutputError& error)
{
    // The output that failed may fail again here; its first failure is the
    // one the run reports.
    try {
        report_.flush();
    } catch (const OutputError&) {
    }
    writeNote(std::string(error.what()) + "\n");
}

void Notes::writeNote(std::string_view lines)
{
    // A note that cannot be written leaves the report whole; the run says so
    // in its status.
    try {
        err_.write(terminalText(lines, true));
        err_.flush();
    } catch (const OutputError&) {
        lost_ = true;
    }
}

}  // namespace kavenda::cli
