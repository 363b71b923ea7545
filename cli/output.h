#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kavenda::cli {

// The report, or a temporary file that holds part of it, could not be
// written (a full disk, a closed pipe): the run stops at once with exit
// status 1, and the message names what failed and why.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "kavenda-calc: cannot WHAT: " and the system's reason for the error code
// (EIO when the C library left none): "cannot write the output: No space
// left on device".
OutputError outputFailure(const std::string& what, int error);

// Where text goes: the report, or the notes beside it.
class Output {
public:
    virtual ~Output() = default;
    virtual void write(std::string_view text) = 0;
    // Hands on everything written so far.
    virtual void flush() {}
};

// Appends to a text (tests, the fuzzer).
class TextOutput : public Output {
public:
    explicit TextOutput(std::string& text) : text_(text) {}
    void write(std::string_view text) override { text_ += text; }

private:
    std::string& text_;
};

// Writes to a file (standard output or error). The first failed write or
// flush throws OutputError naming the file by `name` ("the output"); the
// file takes nothing after it, since the run is ending.
class FileOutput : public Output {
public:
    FileOutput(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
    void write(std::string_view text) override;
    void flush() override;

private:
    [[noreturn]] void fail();

    std::FILE* file_;
    std::string name_;
    bool failed_ = false;
};

}  // namespace kavenda::cli
