#pragma once

#include <cstddef>
#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kavenda {

// Reads a comma-separated text one record at a time, cells unquoted as
// RFC 4180 quotes them. CR, LF and CR LF all end a line, except inside
// quotes, where they belong to the cell. A line of nothing but blanks is no
// record, and a byte order mark at the start is passed over.
class CsvReader {
public:
    // The cells of a record past the first `keptCells` are counted but not
    // kept, so that a line of a million commas costs no memory.
    explicit CsvReader(std::istream& stream, std::size_t keptCells = std::numeric_limits<std::size_t>::max());

    // The next record, or nothing at the end of the text.
    std::optional<std::vector<std::string>> next();

    // The line, counted from 1, on which the record last returned begins.
    std::size_t recordLine() const { return recordLine_; }

    // How many cells the record last returned has, those not kept included.
    std::size_t cellCount() const { return cellCount_; }

private:
    int peek();
    int take();
    void skipByteOrderMark();
    void endCell(std::vector<std::string>& record, std::string& cell);

    std::streambuf* buffer_;
    std::size_t keptCells_;
    std::size_t cellCount_ = 0;
    bool started_ = false;
    std::string pending_;  // bytes read ahead at the start that were not a byte order mark
    std::size_t linesEnded_ = 0;
    std::size_t recordLine_ = 0;
};

}  // namespace kavenda
