/*
 * Turns kavenda-calc's table and CSV text back into cells, so tests can compare fields by column
 * name. sectionLines cuts out the lines under a title, up to the first blank line. Rows builds a
 * header and rows from such a section. For table output it cuts columns at their right-aligned
 * ends; for CSV it reads RFC 4180 quoting. cell looks a column up by its header name and answers a
 * shared "(missing)" text for an unknown column or row rather than failing, and number converts
 * that text with std::stod.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace kavenda::cli {

// Readers of kavenda-calc's table and CSV output for the tests.

inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> split;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        split.push_back(line);
    return split;
}

// The lines of one section of table or CSV output after its title line.
inline std::vector<std::string> sectionLines(const std::string& out, const std::string& title)
{
    // The leading newline lets a title on the very first line match like any other. The skip of
    // title.size() + 2 passes that newline, the title and the title's own newline. For out "job\n
    // a 1\n\nright" and title "job", the section is {"  a 1"}.
    const std::string text = "\n" + out;
    const auto start = text.find("\n" + title + "\n");
    if (start == std::string::npos)
        return {};
    std::vector<std::string> section;
    for (const std::string& line : lines(text.substr(start + title.size() + 2))) {
        if (line.empty())
            break;
        section.push_back(line);
    }
    return section;
}

// A section of output as named columns: the cells of each row by column name.
class Rows {
public:
    const std::string& cell(std::size_t row, const std::string& column) const
    {
        // One static text serves every miss, so the returned reference stays valid. std::stod on
        // it in number throws std::invalid_argument.
        static const std::string missing = "(missing)";
        for (std::size_t i = 0; i < header_.size(); ++i) {
            if (header_[i] == column && row < rows_.size() && i < rows_[row].size())
                return rows_[row][i];
        }
        return missing;
    }

    double number(std::size_t row, const std::string& column) const { return std::stod(cell(row, column)); }
    std::size_t size() const { return rows_.size(); }
    const std::vector<std::string>& header() const { return header_; }

    // Table output: every column right-aligned, so each cell ends where its
    // column's name ends in the header line.
    static Rows fromTable(const std::string& out, const std::string& section)
    {
        Rows rows;
        const std::vector<std::string> text = sectionLines(out, section);
        if (text.empty())
            return rows;
        std::vector<std::size_t> ends;
        const std::string& header = text[0];
        for (std::size_t i = 0; i < header.size(); ++i) {
            // A column ends at a non-blank followed by a blank or by the line's end, and its name
            // runs back to the previous blank. For "  height  rotation" the ends are 8 and 18, and
            // the names are height and rotation.
            if (header[i] != ' ' && (i + 1 == header.size() || header[i + 1] == ' ')) {
                ends.push_back(i + 1);
                const auto start = header.find_last_of(' ', i) + 1;
                rows.header_.push_back(header.substr(start, i + 1 - start));
            }
        }
        for (std::size_t r = 1; r < text.size(); ++r) {
            std::vector<std::string> cells;
            std::size_t from = 0;
            for (const std::size_t end : ends) {
                // Each row is cut at the header's ends, [0,8) then [8,18) in that example, and its
                // leading blanks are dropped. An all-blank slice becomes empty, since erasing from
                // npos clears it.
                std::string cell = text[r].substr(from, end - from);
                cell.erase(0, cell.find_first_not_of(' '));
                cells.push_back(cell);
                from = end;
            }
            rows.rows_.push_back(cells);
        }
        return rows;
    }

    // CSV output, "# section" titled, cells quoted by RFC 4180.
    static Rows fromCsv(const std::string& out, const std::string& section)
    {
        Rows rows;
        const std::vector<std::string> text = sectionLines(out, "# " + section);
        for (std::size_t r = 0; r < text.size(); ++r)
            (r == 0 ? rows.header_ : rows.rows_.emplace_back()) = csvCells(text[r]);
        return rows;
    }

private:
    static std::vector<std::string> csvCells(const std::string& line)
    {
        // Starting with one empty cell makes an empty line one empty cell, and a trailing comma a
        // final empty cell. Inside quotes a doubled quote is one literal quote: "a ""b"",c" is the
        // single cell a "b",c.
        std::vector<std::string> cells(1);
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
                cells.back() += line[++i];
            else if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                cells.emplace_back();
            else
                cells.back() += c;
        }
        return cells;
    }

    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace kavenda::cli
