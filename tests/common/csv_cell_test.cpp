#include "common/csv_cell.h"
#include "common/csv_reader.h"

#include <gtest/gtest.h>
#include <sstream>

namespace kavenda {
namespace {

// Each cell as written, and read back by the reader as the text it was:
// written twice on a line, so that a quote left open would swallow the comma.
TEST(CsvCell, QuotesOnlyWhatNeedsItAndReadsBackAsItWas)
{
    struct Row {
        const char* name;
        std::string text;
        std::string written;
    };
    const Row rows[] = {
        {"plain", "Round Oval PRO Frame", "Round Oval PRO Frame"},
        {"empty", "", ""},
        {"blanks at the ends stay as they are", " 1.5 ", " 1.5 "},
        {"comma", "Grey 15, polarised", "\"Grey 15, polarised\""},
        {"quote doubled", "12\" lens", "\"12\"\" lens\""},
        {"line feed", "two\nlines", "\"two\nlines\""},
        {"carriage return", "two\rlines", "\"two\rlines\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string line;
        appendCsvCell(line, row.text);
        EXPECT_EQ(line, row.written);
        line += ',';
        appendCsvCell(line, row.text);
        std::istringstream stream(line + "\n");
        CsvReader reader(stream);
        const auto record = reader.next();
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(*record, (std::vector<std::string>{row.text, row.text}));
    }
}

}  // namespace
}  // namespace kavenda
