#include "common/input_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <streambuf>

namespace kavenda {

// Reads the file through the C library, which reports a failed read as an
// error code where the C++ file buffer would throw from deep inside a reader.
class InputFile::Buffer : public std::streambuf {
public:
    Buffer(const std::filesystem::path& path, std::uint64_t byteLimit)
        : file_(std::fopen(path.c_str(), "rb")), limit_(byteLimit)
    {
        if (!file_)
            setFault(InputFault::cannotOpen, errno);
    }

    ~Buffer() override
    {
        if (file_)
            std::fclose(file_);
    }

    InputFault fault() const { return fault_; }

    std::string faultText() const
    {
        switch (fault_) {
        case InputFault::none:
            return {};
        case InputFault::folder:
            return "it is a folder";
        case InputFault::tooLarge:
            return "it is larger than " + byteLimitText(limit_);
        case InputFault::longField:
            return "a field in it is longer than its reader allows";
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
            return traits_type::eof();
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
        if (got == 0)
            return traits_type::eof();
        delivered_ += got;
        setg(data_.data(), data_.data(), data_.data() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    void setFault(InputFault fault, int error)
    {
        fault_ = fault;
        error_ = error;
    }

    std::FILE* file_;
    std::uint64_t limit_;
    std::uint64_t delivered_ = 0;
    bool ended_ = false;
    InputFault fault_ = InputFault::none;
    int error_ = 0;
    std::array<char, 64 * 1024> data_;
};

InputFile::InputFile(const std::filesystem::path& path, std::uint64_t byteLimit)
    : buffer_(std::make_unique<Buffer>(path, byteLimit)), stream_(buffer_.get())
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
