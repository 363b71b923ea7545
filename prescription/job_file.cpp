/*
 * Reads a jobs file whole into memory and parses it as CSV. Each row is checked by a full parse,
 * and for each row that reads, its byte range in the text is kept. inputs later parses just that
 * range again. Rows that fail are counted, and the reasons of the first kKeptReasons of them are
 * kept.
 */
#include "prescription/job_file.h"

#include "common/csv_reader.h"
#include "common/input_file.h"
#include "common/option_arguments.h"
#include "prescription/job_reader.h"

#include <iterator>
#include <sstream>

namespace kavenda {
namespace {

std::string wholeText(const std::filesystem::path& path)
{
    InputFile file(path, kJobsFileLimit, InputKind::text);
    // The whole stream is read before the fault check, so a fault found anywhere in the file
    // rejects all of it.
    std::string text(std::istreambuf_iterator<char>(file.stream()), {});
    if (file.fault() != InputFault::none)
        throw JobFileError("cannot be read: " + file.faultText());
    return text;
}

std::size_t position(std::istream& stream)
{
    // The byte offset of the string stream's read position, taken before and after each row to
    // mark where the row lies in text_.
    return static_cast<std::size_t>(stream.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
}

std::string unreadText(std::size_t line, const std::string& reason)
{
    return "has a job it cannot read on line " + std::to_string(line) + ": " + reason;
}

}  // namespace

JobFile::JobFile(const std::filesystem::path& path) : text_(wholeText(path))
{
    std::istringstream stream(text_);
    CsvReader rows = jobRowReader(stream);
    const std::optional<std::vector<std::string>> header = rows.next();
    if (!header)
        throw JobFileError("is empty; its first row names the columns");
    columns_ = readJobColumns(*header);
    // begin is taken again before each row is read, so each range starts where the previous row
    // ended.
    for (std::size_t begin = position(stream);; begin = position(stream)) {
        const std::optional<std::vector<std::string>> row = rows.next();
        if (!row)
            break;
        const int number = ++jobCount_;
        try {
            readJobRecord(*row, rows.cellCount(), columns_);
            jobs_.push_back({number, begin, position(stream)});
        } catch (const UsageError& error) {
            if (unread_.size() < kKeptReasons)
                unread_.push_back({number, rows.recordLine(), error.what()});
            ++unreadCount_;
        }
    }
    if (jobCount_ == 0)
        throw JobFileError("holds no job; a job is a row after the header");
    // No row could be read here, and at least one row exists, so unread_ holds at least the first
    // reason.
    if (jobs_.empty())
        throw JobFileError(unreadText(unread_.front().line, unread_.front().reason));
}

JobInputs JobFile::inputs(const Job& job) const
{
    std::istringstream stream(text_.substr(job.begin, job.end - job.begin));
    CsvReader rows = jobRowReader(stream);
    // The range was marked around a row that parsed when the file was opened, so next() yields
    // that row again.
    const std::vector<std::string> cells = *rows.next();
    return readJobRecord(cells, rows.cellCount(), columns_);
}

}  // namespace kavenda
