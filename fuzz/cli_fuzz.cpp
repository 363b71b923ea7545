#include "cli/command.h"
#include "cli/utf8_text.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// kavenda-calc as a whole: an input is its argument words, each ended by a
// NUL byte, then (after a word "@@") the contents of a file that any word
// "@" names. Whatever the words and the file, the run ends with one of the
// documented statuses; JSON output is valid UTF-8; and nothing on either
// stream could drive a terminal.
namespace {

const std::filesystem::path& scratchFile()
{
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kavenda_fuzz_cli_" + std::to_string(getpid()));
    return path;
}

bool hasRawControl(std::string_view text)
{
    for (const char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    std::string_view file;
    for (std::size_t start = 0; start < input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        const std::string_view word = input.substr(start, end - start);
        start = end + 1;
        if (word == "@@") {
            file = start < input.size() ? input.substr(start) : std::string_view();
            break;
        }
        words.emplace_back(word == "@" ? scratchFile().string() : std::string(word));
    }
    if (std::FILE* out = std::fopen(scratchFile().c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }

    std::string out;
    std::string err;
    const int status = kavenda::cli::runCalc(words, out, err);
    if (status < 0 || status > kavenda::cli::kNothingStatus || status == kavenda::cli::kOutputStatus)
        __builtin_trap();
    bool json = false;
    bool csv = false;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        json = json || (words[i] == "--format" && words[i + 1] == "json") || words[i] == "--format=json";
        csv = csv || (words[i] == "--format" && words[i + 1] == "csv") || words[i] == "--format=csv";
    }
    if (json && !kavenda::cli::isUtf8(out))
        __builtin_trap();
    if ((!json && !csv && hasRawControl(out)) || hasRawControl(err))
        __builtin_trap();
    return 0;
}
