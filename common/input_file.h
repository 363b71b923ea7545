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
    utf16,       // a text file written in UTF-16, with or without a byte-order mark
    nulByte,     // a text file holding a NUL byte
};

// What a file is read as. The readers of comma-separated files take 8-bit
// text (ASCII, UTF-8 or a code page such as Latin-1). UTF-16 and NUL bytes
// are refused by name there, so that no reader takes a UTF-16 file's every
// other byte for a character or stops its message short at a NUL.
enum class InputKind {
    bytes,
    text,
};

// A file the user named, read once from start to end as a stream: a regular
// file, a pipe, a FIFO or a device alike, so that each file is opened once
// and never looked at twice. Reading never throws: a read error, or a file
// that proves longer than its byte limit, ends the stream as if the file
// ended there, and fault() tells which once the reading has reached that
// end (a record read before it is whole). Read as text, a file in UTF-16
// gives no byte at all, and one holding a NUL byte ends just before it. The
// memory it takes is one buffer, whatever the size of the file.
class InputFile {
public:
    InputFile(const std::filesystem::path& path, std::uint64_t byteLimit, InputKind kind = InputKind::bytes);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::istream& stream() { return stream_; }

    InputFault fault() const;
    // The fault in words for a message ("No such file or directory", "it is
    // a folder", "it is larger than 16 MB", "it holds a NUL byte on line 3
    // (byte 120)..."); empty without a fault.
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
