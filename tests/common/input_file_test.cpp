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

// UTF-16, with or without a byte-order mark, in either byte order, gives a
// text reader no byte at all.
TEST_F(InputFileTest, TextInUtf16IsRefusedWhole)
{
    const std::u16string text = u"Name,Index,780\r\n\"Gr\u00fcn\",1.5\r\n";
    std::string little;
    std::string big;
    for (const char16_t c : text) {
        little += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        big += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
    }
    const std::pair<const char*, std::string> rows[] = {
        {"little-endian with a mark", "\xff\xfe" + little}, {"big-endian with a mark", "\xfe\xff" + big},
        {"little-endian", little},                          {"big-endian", big},
    };
    for (const auto& [name, bytes] : rows) {
        SCOPED_TRACE(name);
        InputFile file(write("utf16.csv", bytes), kMebibyte, InputKind::text);
        EXPECT_EQ(readAll(file), "");
        EXPECT_EQ(file.fault(), InputFault::utf16);
        EXPECT_EQ(file.faultText(), "it is written in UTF-16; save it as UTF-8 text");
    }
}

// Text in UTF-8 or Latin-1, digits and a lone letter among them, is text.
TEST_F(InputFileTest, EightBitTextIsNotTakenForUtf16)
{
    for (const std::string& text : {std::string("Gr\xc3\xbcn,1.5\n"), std::string("Gr\xfcn,1.5\n"), std::string("A"),
                                    std::string("\xff")}) {
        InputFile file(write("text.csv", text), kMebibyte, InputKind::text);
        EXPECT_EQ(readAll(file), text);
        EXPECT_EQ(file.fault(), InputFault::none);
    }
}

// A NUL byte ends a text where it stands, placed by line (LF, CR LF and CR
// each end one) and byte, counted from 1, in whatever read chunk it falls.
TEST_F(InputFileTest, NulByteEndsATextAndIsPlaced)
{
    constexpr std::size_t kChunk = 64 * 1024;
    struct Row {
        const char* name;
        std::string before;  // the text before the NUL
        std::uint64_t line;
    };
    const Row rows[] = {
        {"first byte", "", 1},
        {"LF lines", "a\nb\n\nc", 4},
        {"CR LF lines", "a\r\nb\r\n", 3},
        {"CR lines", "a\rb\rc", 3},
        {"in a later chunk", std::string(kChunk + 10, 'x') + "\n", 2},
        {"CR LF across two chunks", std::string(kChunk - 1, 'x') + "\r\n", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InputFile file(write("nul.csv", row.before + std::string(1, '\0') + "after\n"), kMebibyte, InputKind::text);
        EXPECT_EQ(readAll(file), row.before);
        EXPECT_EQ(file.fault(), InputFault::nulByte);
        EXPECT_EQ(file.faultText(), "it holds a NUL byte on line " + std::to_string(row.line) + " (byte "
                                        + std::to_string(row.before.size() + 1) + "), which a text file never holds");
    }
    InputFile bytes(write("nul.bin", std::string("a\0b", 3)), kMebibyte);
    EXPECT_EQ(readAll(bytes), std::string("a\0b", 3)) << "read as bytes, a NUL is a byte";
    EXPECT_EQ(bytes.fault(), InputFault::none);
}

// A fault read ahead with its chunk shows only once the reading reaches
// it, so that a reader can tell the records before it whole.
TEST_F(InputFileTest, FaultShowsWhenTheReadingReachesIt)
{
    InputFile nul(write("nul.csv", std::string("a,b\nc\0", 6)), kMebibyte, InputKind::text);
    std::string line;
    std::getline(nul.stream(), line);
    EXPECT_EQ(line, "a,b");
    EXPECT_EQ(nul.fault(), InputFault::none);
    EXPECT_EQ(nul.faultText(), "");
    EXPECT_EQ(readAll(nul), "c");
    EXPECT_EQ(nul.fault(), InputFault::nulByte);

    InputFile large(write("large.csv", std::string(20, 'x')), 10);
    EXPECT_EQ(large.stream().get(), 'x');
    EXPECT_EQ(large.fault(), InputFault::none);
    EXPECT_EQ(readAll(large).size(), 9u);
    EXPECT_EQ(large.fault(), InputFault::tooLarge);
}

TEST(ByteLimitText, WholeMegabytesOrBytes)
{
    EXPECT_EQ(byteLimitText(16 * kMebibyte), "16 MB");
    EXPECT_EQ(byteLimitText(1500), "1500 bytes");
}

}  // namespace
}  // namespace kavenda
