/*
 * Parses CSV straight from the stream's buffer with one byte of lookahead. pending_ replays any
 * bytes read while checking for a byte order mark, and peek and take serve it before the buffer.
 * next gathers cells until an unquoted line end, skips blank lines, and tracks line numbers for
 * messages.
 */
#include "common/csv_reader.h"

#include <string_view>
#include <utility>

namespace kavenda {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

CsvReader::CsvReader(std::istream& stream, std::size_t keptCells) : buffer_(stream.rdbuf()), keptCells_(keptCells) {}

int CsvReader::peek()
{
    // The cast keeps bytes above 0x7F positive, so they never compare equal to the end marker.
    if (!pending_.empty())
        return static_cast<unsigned char>(pending_.front());
    return buffer_->sgetc();
}

int CsvReader::take()
{
    if (pending_.empty())
        return buffer_->sbumpc();
    const int c = static_cast<unsigned char>(pending_.front());
    pending_.erase(0, 1);
    return c;
}

void CsvReader::skipByteOrderMark()
{
    started_ = true;
    std::string lead;
    while (lead.size() < kByteOrderMark.size()
           && buffer_->sgetc() == static_cast<unsigned char>(kByteOrderMark[lead.size()]))
        lead += static_cast<char>(buffer_->sbumpc());
    // A partial match, such as a lone 0xEF, is kept in pending_ so those bytes are still read as
    // text.
    if (lead.size() < kByteOrderMark.size())
        pending_ = lead;
}

void CsvReader::endCell(std::vector<std::string>& record, std::string& cell)
{
    ++cellCount_;
    if (record.size() < keptCells_)
        record.push_back(std::move(cell));
    cell.clear();
}

std::optional<std::vector<std::string>> CsvReader::next()
{
    if (!started_)
        skipByteOrderMark();
    std::vector<std::string> record;
    std::string cell;
    cellCount_ = 0;
    bool quoted = false;
    bool lineHasText = false;
    for (int c = take(); c != kEnd; c = take()) {
        if (quoted) {
            // A CR LF inside quotes counts as one line, on the LF.
            if (c == '\n' || (c == '\r' && peek() != '\n'))
                ++linesEnded_;
            if (c != '"')
                cell += static_cast<char>(c);
            else if (peek() == '"')
                cell += static_cast<char>(take());
            else
                quoted = false;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && peek() == '\n')
                take();
            ++linesEnded_;
            if (lineHasText) {
                endCell(record, cell);
                return record;
            }
            // Blanks gathered on an empty line are dropped.
            record.clear();
            cell.clear();
            cellCount_ = 0;
            continue;
        }
        if (!lineHasText && !isBlank(c) && record.empty())
            recordLine_ = linesEnded_ + 1;
        lineHasText = lineHasText || !isBlank(c);
        // A quote anywhere in a cell starts quoted text, not only at the cell's start.
        if (c == '"')
            quoted = true;
        else if (c == ',')
            endCell(record, cell);
        else
            cell += static_cast<char>(c);
    }
    // At the end of the text, a final line without a line end still yields a record.
    if (!lineHasText)
        return std::nullopt;
    endCell(record, cell);
    return record;
}

}  // namespace kavenda
