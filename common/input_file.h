#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <limits>
#include <memory>
#include <string>

namespace kavenda {

// Why a file was not read to its end.
enum class InputFault {
    none,
    cannotOpen,  // missing, not permitted, ...
    folder,      // the name is a folder
    readFailed,  // the system reported an error while reading (an I/O error)
    tooLarge,    // the file holds more than the byte limit
    longField,   // a reader of the file found a field longer than it keeps (never set by InputFile)
};

// A file the user named, read once from start to end as a stream: a regular
// file, a pipe, a FIFO or a device alike, so that each file is opened once
// and never looked at twice. Reading never throws: a read error, or a file
// that proves longer than its byte limit, ends the stream as if the file
// ended there, and fault() tells which. The memory it takes is one buffer,
// whatever the size of the file.
class InputFile {
public:
    InputFile(const std::filesystem::path& path, std::uint64_t byteLimit);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::istream& stream() { return stream_; }

    InputFault fault() const;
    // The fault in words for a message ("No such file or directory", "it is
    // a folder", "it is larger than 16 MB"); empty without a fault.
    std::string faultText() const;

private:
    class Buffer;
    std::unique_ptr<Buffer> buffer_;
    std::istream stream_;
};

// Byte counts of the limits, written as the user reads them.
inline constexpr std::uint64_t kMebibyte = 1024 * 1024;
// The byte limit of a file read as a stream, whose length costs no memory.
inline constexpr std::uint64_t kNoByteLimit = std::numeric_limits<std::uint64_t>::max();

// "16 MB" for a limit of 16 MiB; plain bytes otherwise.
std::string byteLimitText(std::uint64_t bytes);

}  // namespace kavenda
