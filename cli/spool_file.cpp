/*
 * Holds report text in an unnamed temporary file and later replays it into an Output.
 * openTemporarySpool creates the file with mkstemp, removes its name at once and wraps the
 * descriptor in a SpoolFile. Callers write to it, then call copyTo, which flushes, rewinds and
 * streams the bytes out. Each failing step throws outputFailure with the path and errno.
 */
#include "cli/spool_file.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace kavenda::cli {
namespace {

// The leading space lets callers write "write" + spoolName(p) and get a spaced message.
std::string spoolName(const std::string& path)
{
    return " the temporary file " + path;
}

}  // namespace

SpoolFile::~SpoolFile()
{
    std::fclose(file_);
}

void SpoolFile::write(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        throw outputFailure("write" + spoolName(path_), errno);
}

void SpoolFile::copyTo(Output& output)
{
    // What the stream still buffers reaches the file here; a full disk may
    // show only now.
    if (std::fflush(file_) != 0)
        throw outputFailure("write" + spoolName(path_), errno);
    if (std::fseek(file_, 0, SEEK_SET) != 0)
        throw outputFailure("read" + spoolName(path_), errno);
    std::array<char, 64 * 1024> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file_)) > 0;)
        output.write(std::string_view(buffer.data(), n));
    if (std::ferror(file_))
        throw outputFailure("read" + spoolName(path_), errno);
}

std::unique_ptr<SpoolFile> openTemporarySpool()
{
    const char* variable = std::getenv("TMPDIR");
    const std::filesystem::path folder = variable && *variable ? variable : "/tmp";
    std::string path = (folder / "kavenda-calc-XXXXXX").string();
    // mkstemp overwrites the six X's in path in place, so path then names the created file.
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0)
        throw outputFailure("create a temporary file in " + folder.string(), errno);
    unlink(path.c_str());
    std::FILE* file = fdopen(descriptor, "w+b");
    if (!file) {
        const int error = errno;
        close(descriptor);
        throw outputFailure("open" + spoolName(path), error);
    }
    return std::make_unique<SpoolFile>(file, path);
}

}  // namespace kavenda::cli
