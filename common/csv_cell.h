#pragma once

#include <string>
#include <string_view>

namespace kavenda {

// Appends a cell of comma-separated text, quoted as RFC 4180 quotes it when
// it holds a comma, a quote or a line end (a quote inside is doubled), and
// as it is otherwise. CsvReader reads it back as the same text.
void appendCsvCell(std::string& out, std::string_view text);

}  // namespace kavenda
