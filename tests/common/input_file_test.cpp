#include "common/input_file.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kavenda {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed after it.
class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("kavenda_input_" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path write(const std::string& name, const std::string& text)
    {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::string readAll(InputFile& file)
    {
        return std::string(std::istreambuf_iterator<char>(file.stream()), {});
    }

    fs::path folder;
};

TEST_F(InputFileTest, ReadsARegularFileWhole)
{
    const std::string text(200'000, 'x');
    InputFile file(write("plain.txt", text), kMebibyte);
    EXPECT_EQ(readAll(file), text);
    EXPECT_EQ(file.fault(), InputFault::none);
    EXPECT_EQ(file.faultText(), "");
}

// A file of exactly the limit is whole; one byte more is too large, and the
// reading stops at the limit.
TEST_F(InputFileTest, StopsAtTheByteLimit)
{
    InputFile exact(write("exact.txt", std::string(1000, 'a')), 1000);
    EXPECT_EQ(readAll(exact).size(), 1000u);
    EXPECT_EQ(exact.fault(), InputFault::none);

    InputFile longer(write("longer.txt", std::string(1001, 'a')), 1000);
    EXPECT_EQ(readAll(longer).size(), 1000u);
    EXPECT_EQ(longer.fault(), InputFault::tooLarge);
    EXPECT_EQ(longer.faultText(), "it is larger than 1000 bytes");

    // An endless device ends at the limit too.
    InputFile zeros("/dev/zero", 2 * kMebibyte);
    EXPECT_EQ(readAll(zeros).size(), 2 * kMebibyte);
    EXPECT_EQ(zeros.faultText(), "it is larger than 2 MB");
}

// The limit falls at, before and after the end of a read chunk alike.
TEST_F(InputFileTest, ByteLimitHoldsAtEveryPlaceOfAReadChunk)
{
    constexpr std::uint64_t kChunk = 64 * 1024;
    for (const std::uint64_t limit : {kChunk - 1, kChunk, kChunk + 1, 2 * kChunk, 3 * kChunk + 7}) {
        SCOPED_TRACE(limit);
        InputFile exact(write("exact.bin", std::string(limit, 'e')), limit);
        EXPECT_EQ(readAll(exact).size(), limit);
        EXPECT_EQ(exact.fault(), InputFault::none);
        InputFile longer(write("longer.bin", std::string(limit + 1, 'l')), limit);
        EXPECT_EQ(readAll(longer).size(), limit);
        EXPECT_EQ(longer.fault(), InputFault::tooLarge);
    }
}

// Without a byte limit an endless device reads on past any size a limit
// would set; the stream takes one buffer all the while.
TEST_F(InputFileTest, NoByteLimitReadsOnWithoutEnd)
{
    InputFile zeros("/dev/zero", kNoByteLimit);
    std::string chunk(kMebibyte, 'x');
    std::uint64_t total = 0;
    for (int i = 0; i < 20; ++i) {
        zeros.stream().read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        total += static_cast<std::uint64_t>(zeros.stream().gcount());
    }
    EXPECT_EQ(total, 20 * kMebibyte);
    EXPECT_EQ(chunk, std::string(kMebibyte, '\0'));
    EXPECT_EQ(zeros.fault(), InputFault::none);

    const std::string text(300'000, 't');
    InputFile whole(write("whole.txt", text), kNoByteLimit);
    EXPECT_EQ(readAll(whole), text);
    EXPECT_EQ(whole.fault(), InputFault::none);
}

struct FaultCase {
    const char* name;
    std::string path;
    InputFault fault;
    const char* text;
};

class InputFaults : public ::testing::TestWithParam<FaultCase> {};

// What cannot be read ends the stream at once, without an exception.
TEST_P(InputFaults, EndTheStreamWithTheirReason)
{
    InputFile file(GetParam().path, kMebibyte);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file.stream()), {}), "");
    EXPECT_EQ(file.fault(), GetParam().fault);
    EXPECT_EQ(file.faultText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, InputFaults,
    ::testing::Values(FaultCase{"missing", "/no/such/file", InputFault::cannotOpen, "No such file or directory"},
                      FaultCase{"folder", "/", InputFault::folder, "it is a folder"},
                      // The process's own memory at address 0 gives an I/O error.
                      FaultCase{"ioError", "/proc/self/mem", InputFault::readFailed, "Input/output error"}),
    rowName);

// A named pipe is read once, as it is written.
TEST_F(InputFileTest, ReadsANamedPipe)
{
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string text(300'000, 'p');
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << text; });
    InputFile file(fifo, kMebibyte);
    EXPECT_EQ(readAll(file), text);
    writer.join();
    EXPECT_EQ(file.fault(), InputFault::none);
}

TEST(ByteLimitText, WholeMegabytesOrBytes)
{
    EXPECT_EQ(byteLimitText(16 * kMebibyte), "16 MB");
    EXPECT_EQ(byteLimitText(1500), "1500 bytes");
}

}  // namespace
}  // namespace kavenda
