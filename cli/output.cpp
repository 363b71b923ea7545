/*
 * Builds the messages for failed writes and makes FileOutput stop at its first failed write or
 * flush by throwing.
 */
#include "cli/output.h"

#include <cerrno>
#include <cstring>

namespace kavenda::cli {

OutputError outputFailure(const std::string& what, int error)
{
    // An error code of 0 falls back to EIO, so the message always ends in a reason.
    return OutputError("kavenda-calc: cannot " + what + ": " + std::strerror(error ? error : EIO));
}

void FileOutput::write(std::string_view text)
{
    if (!failed_ && std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        fail();
}

void FileOutput::flush()
{
    if (!failed_ && std::fflush(file_) != 0)
        fail();
}

void FileOutput::fail()
{
    // Set before the throw, so later writes and flushes to this file are skipped and cannot throw
    // again.
    failed_ = true;
    throw outputFailure("write " + name_, errno);
}

}  // namespace kavenda::cli
