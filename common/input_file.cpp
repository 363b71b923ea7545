#include "common/input_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <streambuf>

namespace kavenda {
namespace {

// Whether the first bytes of a file are UTF-16: a byte-order mark, or text
// of two bytes a character whose one byte is 0 in at least half of the
// first pairs and whose other byte never is (ASCII written in UTF-16).
bool startsAsUtf16(const char* data, std::size_t size)
{
    const auto byte = [data](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    if (size >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)))
        return true;
    constexpr std::size_t kPairsLooked = 32;
    const std::size_t pairs = std::min(size / 2, kPairsLooked);
    std::size_t firstZero = 0;
    std::size_t secondZero = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const bool first = byte(2 * i) == 0;
        const bool second = byte(2 * i + 1) == 0;
        firstZero += first && !second;
        secondZero += second && !first;
    }
    return pairs > 0
           && ((2 * firstZero >= pairs && secondZero == 0) || (2 * secondZero >= pairs && firstZero == 0));
}

}  // namespace

// Reads the file through the C library, which reports a failed read as an
// error code where the C++ file buffer would throw from deep inside a reader.
class InputFile::Buffer : public std::streambuf {
public:
    Buffer(const std::filesystem::path& path, std::uint64_t byteLimit, InputKind kind)
        : file_(std::fopen(path.c_str(), "rb")), limit_(byteLimit), kind_(kind)
    {
        if (!file_)
            setFault(InputFault::cannotOpen, errno);
    }

    ~Buffer() override
    {
        if (file_)
            std::fclose(file_);
    }

    // A fault shows once the reading has reached the end it made, not when
    // the chunk holding it was read ahead.
    InputFault fault() const { return reachedEnd_ ? fault_ : InputFault::none; }

    std::string faultText() const
    {
        switch (fault()) {
        case InputFault::none:
            return {};
        case InputFault::folder:
            return "it is a folder";
        case InputFault::tooLarge:
            return "it is larger than " + byteLimitText(limit_);
        case InputFault::longField:
            return "a field in it is longer than its reader allows";
        case InputFault::utf16:
            return "it is written in UTF-16; save it as UTF-8 text";
        case InputFault::nulByte:
            return "it holds a NUL byte on line " + std::to_string(nulLine_) + " (byte " + std::to_string(nulByte_)
                   + "), which a text file never holds";
        case InputFault::cannotOpen:
        case InputFault::readFailed:
            break;
        }
        return std::strerror(error_);
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (!file_ || ended_)
            return end();
        // One byte more than the limit allows tells a file of exactly the
        // limit from a longer one.
        const std::uint64_t left = limit_ - delivered_;
        const bool nearLimit = left < data_.size();
        const std::size_t wanted = nearLimit ? static_cast<std::size_t>(left) + 1 : data_.size();
        std::size_t got = std::fread(data_.data(), 1, wanted, file_);
        if (got < wanted) {
            ended_ = true;
            if (std::ferror(file_))
                setFault(errno == EISDIR ? InputFault::folder : InputFault::readFailed, errno);
        }
        if (nearLimit && got == wanted) {
            --got;
            ended_ = true;
            setFault(InputFault::tooLarge, 0);
        }
        if (kind_ == InputKind::text)
            got = checkText(got);
        if (got == 0)
            return end();
        delivered_ += got;
        setg(data_.data(), data_.data(), data_.data() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    int_type end()
    {
        reachedEnd_ = true;
        return traits_type::eof();
    }

    void setFault(InputFault fault, int error)
    {
        fault_ = fault;
        error_ = error;
    }

    // The bytes of a text file's chunk that can be delivered: none of a
    // file in UTF-16, those before a NUL byte, whose place is kept (lines
    // end at LF, CR LF or CR, as the readers take them).
    std::size_t checkText(std::size_t got)
    {
        if (delivered_ == 0 && startsAsUtf16(data_.data(), got)) {
            ended_ = true;
            setFault(InputFault::utf16, 0);
            return 0;
        }
        for (std::size_t i = 0; i < got; ++i) {
            const char c = data_[i];
            if (c == '\0') {
                ended_ = true;
                setFault(InputFault::nulByte, 0);
                nulLine_ = linesEnded_ + 1;
                nulByte_ = delivered_ + i + 1;
                return i;
            }
            linesEnded_ += c == '\r' || (c == '\n' && !afterCarriageReturn_);
            afterCarriageReturn_ = c == '\r';
        }
        return got;
    }

    std::FILE* file_;
    std::uint64_t limit_;
    InputKind kind_;
    std::uint64_t delivered_ = 0;
    std::uint64_t linesEnded_ = 0;
    bool afterCarriageReturn_ = false;
    std::uint64_t nulLine_ = 0;  // counted from 1
    std::uint64_t nulByte_ = 0;  // counted from 1
    bool ended_ = false;
    bool reachedEnd_ = false;
    InputFault fault_ = InputFault::none;
    int error_ = 0;
    std::array<char, 64 * 1024> data_;
};

InputFile::InputFile(const std::filesystem::path& path, std::uint64_t byteLimit, InputKind kind)
    : buffer_(std::make_unique<Buffer>(path, byteLimit, kind)), stream_(buffer_.get())
{
}

InputFile::~InputFile() = default;

InputFault InputFile::fault() const
{
    return buffer_->fault();
}

std::string InputFile::faultText() const
{
    return buffer_->faultText();
}

std::string byteLimitText(std::uint64_t bytes)
{
    if (bytes >= kMebibyte && bytes % kMebibyte == 0)
        return std::to_string(bytes / kMebibyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace kavenda
