/*
 * Writes one CSV cell, quoting it only when it holds a comma, quote, CR or LF.
 */
#include "common/csv_cell.h"

#include <algorithm>

namespace kavenda {

void appendCsvCell(std::string& out, std::string_view text)
{
    const bool quoted =
        std::any_of(text.begin(), text.end(), [](char c) { return c == ',' || c == '"' || c == '\n' || c == '\r'; });
    if (!quoted) {
        out.append(text);
        return;
    }
    out += '"';
    for (const char c : text) {
        // Each quote is doubled: a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace kavenda
