/*
 * Writes a report in table, CSV or JSON as a command produces it. Sections sit in sections_ in the
 * order they open. The first unfinished one is direct and writes to the output; later ones write
 * into a spool opened on their first text, and emitWaiting() copies each out once every section
 * before it has closed. With a table name only that section is written, straight out unless hold()
 * is in force, in which case release() copies its spool. Titles of direct sections wait in start
 * until their first text, and tables hold up to kTableLookAhead rows to size their columns.
 */
#include "cli/report_writer.h"

#include "cli/arguments.h"
#include "cli/command.h"

#include <algorithm>
#include <utility>

namespace kavenda::cli {

// Each section is opened, filled and closed before the next is opened.
void writeReport(ReportSink& sink, const Report& report)
{
    for (const Section& section : report) {
        const int number = sink.open(section.name, section.single, section.tally, section.columns);
        for (const Record& record : section.records)
            sink.add(number, record);
        sink.close(number);
    }
}

// One section and where its text goes: straight to the output, or into a
// spool file while an earlier section is still open.
struct ReportWriter::Section {
    std::string name;
    bool single = false;
    Tally tally = Tally::none;
    Record columns;
    // Counts records even for a section that is not shown, since batchStatus() reads it; the JSON
    // and CSV paths also use count == 1 to open the array or write the header.
    std::size_t count = 0;
    // Lets close() ignore a second call, as finish() closes every section.
    bool closed = false;
    bool direct = false;
    // Set once writeStart() has run; a direct CSV section starts only at its first record, so an
    // empty one gets no title.
    bool started = false;
    // The title of a section that goes straight to the output waits for its
    // first text, so that notes written meanwhile stand between sections
    // rather than under a title.
    std::string start;
    // Opened on the first non-empty text of a section that is not direct, and reset once copied to
    // the output.
    std::unique_ptr<SpoolFile> spool;
    // A table's columns: the look-ahead rows until they are laid out.
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> waiting;
    std::vector<std::size_t> widths;
    // Once set, rows print at once by the fixed widths and waiting stays empty.
    bool laidOut = false;
};

// Writes a section's text where it goes.
class ReportWriter::Sink {
public:
    Sink(Section& section, ReportWriter& writer) : section_(section), writer_(writer) {}

    // Empty texts are dropped so that they neither release a pending title nor open a spool.
    void write(std::string_view text)
    {
        if (text.empty())
            return;
        if (section_.direct) {
            writer_.writeTitle(section_);
            writer_.output_.write(text);
            return;
        }
        if (!section_.spool)
            section_.spool = writer_.openSpool_();
        section_.spool->write(text);
    }

private:
    Section& section_;
    ReportWriter& writer_;
};

namespace {

// Each cell is right-aligned to its column: the first follows two spaces, the others one. Widths
// {3,5} and cells {"a","bc"} give "    a    bc". A cell wider than its column, or past the widths,
// is written whole and shifts the rest of its row.
std::string tableRow(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths)
{
    std::string row = " ";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        row += ' ';
        if (i < widths.size() && cells[i].size() < widths[i])
            row.append(widths[i] - cells[i].size(), ' ');
        row += cells[i];
    }
    return row + '\n';
}

std::string nameValueLines(const Record& record)
{
    // Values start two spaces past the longest name: with names "sph" and "axis", every value
    // starts 8 characters into its line.
    std::size_t width = 0;
    for (const Field& field : record)
        width = std::max(width, field.name.size());
    std::string text;
    for (const Field& field : record) {
        text += "  ";
        text += field.name;
        text.append(width - field.name.size() + 2, ' ');
        text += shownText(field);
        text += '\n';
    }
    return text;
}

// Writes the look-ahead rows of a table under its header, the columns as
// wide as their widest cell.
void layOut(std::vector<std::string>& names, std::vector<std::vector<std::string>>& waiting,
            std::vector<std::size_t>& widths, std::string& text)
{
    // Widths start at the header names and grow to the widest cell of the look-ahead rows; cells
    // beyond the header add no width.
    widths.assign(names.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i)
        widths[i] = names[i].size();
    for (const auto& row : waiting)
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    text += tableRow(names, widths);
    for (const auto& row : waiting)
        text += tableRow(row, widths);
    // Clearing the rows frees the look-ahead memory.
    waiting.clear();
}

}  // namespace

ReportWriter::ReportWriter(Format format, std::optional<std::string> table, Output& output, SpoolOpener openSpool)
    : format_(format), table_(std::move(table)), output_(output), openSpool_(std::move(openSpool))
{
}

ReportWriter::~ReportWriter() = default;

bool ReportWriter::shows(const Section& section) const
{
    return !table_ || section.name == *table_;
}

int ReportWriter::open(const std::string& name, bool single, Tally tally, Record columns)
{
    auto section = std::make_unique<Section>();
    section->name = name;
    section->single = single;
    section->tally = tally;
    section->columns = std::move(columns);
    // Sections are held by pointer, so the Section a Sink refers to stays in place when the vector
    // grows.
    sections_.push_back(std::move(section));
    Section& opened = *sections_.back();
    if (table_) {
        // With a table name, the shown section goes straight out unless held; CSV writes no title
        // there, keeping the output one plain table.
        opened.direct = shows(opened) && !held_;
        if (shows(opened) && format_ != Format::csv)
            writeStart(opened);
    } else {
        // Without a table name, opening a section may let earlier closed ones out and make the
        // first unwritten one direct.
        emitWaiting();
    }
    // The number is the index into sections_, which add() and close() use.
    return static_cast<int>(sections_.size()) - 1;
}

void ReportWriter::writeStart(Section& section)
{
    section.started = true;
    std::string text;
    switch (format_) {
    case Format::json:
        // Without a table name, the JSON is one object with a key per section: the first key opens
        // it, later keys follow a comma.
        if (!table_)
            text = std::string(anyShown_ ? ",\n" : "{\n") + "  " + jsonText(section.name) + ": ";
        break;
    case Format::csv:
        // CSV sections are divided by a blank line and headed by a "# name" line.
        if (!table_)
            text = std::string(anyShown_ ? "\n" : "") + "# " + section.name + "\n";
        break;
    case Format::table:
        text = std::string(anyShown_ ? "\n" : "") + section.name + "\n";
        break;
    }
    anyShown_ = true;
    // A direct section keeps its title in start until its first non-empty text, so notes written
    // meanwhile come before it; a waiting section's title goes into its spool at once.
    if (section.direct)
        section.start = std::move(text);
    else
        Sink(section, *this).write(text);
}

void ReportWriter::writeTitle(Section& section)
{
    if (!section.start.empty())
        output_.write(std::exchange(section.start, {}));
}

void ReportWriter::add(int number, const Record& record)
{
    Section& section = *sections_[static_cast<std::size_t>(number)];
    // Counted before the shows() check, so batchStatus() sees records of hidden sections too.
    ++section.count;
    if (!shows(section))
        return;
    if (format_ == Format::csv && section.direct && !section.started)
        writeStart(section);
    Sink sink(section, *this);
    switch (format_) {
    case Format::json: {
        // In a full report each section is nested one level inside the outer JSON object.
        const std::string indent = table_ ? "" : "  ";
        if (section.single) {
            sink.write(jsonRecord(record, indent));
            return;
        }
        // The first record opens the array; each later record is preceded by a comma.
        sink.write(section.count == 1 ? "[\n" : ",\n");
        sink.write(indent + "  " + jsonRecord(record, indent + "  "));
        return;
    }
    case Format::csv:
        // The CSV header is taken from the first record's field names.
        if (section.count == 1)
            sink.write(csvHeader(record));
        sink.write(csvRow(record));
        return;
    case Format::table:
        break;
    }
    if (section.single) {
        sink.write(nameValueLines(record));
        return;
    }
    std::vector<std::string> cells;
    cells.reserve(record.size());
    for (const Field& field : record)
        cells.push_back(shownText(field));
    if (section.laidOut) {
        sink.write(tableRow(cells, section.widths));
        return;
    }
    // The header names come from the first record of the table.
    if (section.names.empty())
        for (const Field& field : record)
            section.names.emplace_back(field.name);
    section.waiting.push_back(std::move(cells));
    // At kTableLookAhead rows the widths are fixed and the held rows print, so a table never holds
    // more rows than that.
    if (section.waiting.size() >= kTableLookAhead) {
        std::string text;
        layOut(section.names, section.waiting, section.widths, text);
        section.laidOut = true;
        sink.write(text);
    }
}

void ReportWriter::writeEnd(Section& section)
{
    std::string text;
    switch (format_) {
    case Format::json:
        // An empty section prints [] whether single or not; an array with records closes on its
        // own line, and a single record's object is already complete.
        if (!section.single || section.count == 0)
            text = section.count == 0 ? "[]" : "\n" + std::string(table_ ? "" : "  ") + "]";
        // With a table name that one value is the whole output, so it ends with a newline.
        if (table_)
            text += "\n";
        break;
    case Format::csv:
        // An empty table asked for by name still gets a header from its columns, when it has any.
        if (table_ && section.count == 0 && !section.columns.empty())
            text = csvHeader(section.columns);
        break;
    case Format::table:
        if (section.count == 0)
            text = "  (none)\n";
        else if (!section.single && !section.laidOut)
            layOut(section.names, section.waiting, section.widths, text);
        break;
    }
    Sink(section, *this).write(text);
}

void ReportWriter::close(int number)
{
    Section& section = *sections_[static_cast<std::size_t>(number)];
    if (section.closed)
        return;
    section.closed = true;
    if (!shows(section))
        return;
    // The end goes out, and with the section finished, the sections after it may now be written.
    if (table_ || section.direct) {
        writeEnd(section);
        emitWaiting();
        return;
    }
    // A waiting section keeps its end with its text.
    writeEnd(section);
}

void ReportWriter::hold()
{
    held_ = true;
}

// With a table name the one shown section goes straight to the output from
// here on; else the sections whose turn has come are written.
void ReportWriter::release()
{
    held_ = false;
    if (!table_) {
        emitWaiting();
        return;
    }
    for (const auto& section : sections_) {
        if (shows(*section) && !section->direct) {
            section->direct = true;
            // Copying the spool writes the text the section gathered while held, title first.
            emitSpool(*section);
        }
    }
}

// The text a section has so far, from its spool.
void ReportWriter::emitSpool(Section& section)
{
    if (!section.spool)
        return;
    // The title goes out before the spooled text; resetting the spool frees its file.
    writeTitle(section);
    section.spool->copyTo(output_);
    section.spool.reset();
}

// Writes the sections whose turn has come: each closed one in full, then the
// first open one's text so far, after which it goes straight to the output.
void ReportWriter::emitWaiting()
{
    // With a table name, the shown section handles its own output; while held, nothing leaves.
    if (table_ || held_)
        return;
    while (emitted_ < sections_.size()) {
        Section& section = *sections_[emitted_];
        // An open direct section stops the walk, as the sections after it must keep waiting.
        if (section.direct && !section.closed)
            return;
        if (!section.direct) {
            section.direct = true;
            // An empty CSV section gets no title here; if it later gets a record, add() starts it.
            if (format_ != Format::csv || section.count > 0)
                writeStart(section);
            emitSpool(section);
            if (!section.closed)
                return;
        }
        // Only a closed section is passed, so emitted_ never moves past an open one.
        ++emitted_;
    }
}

void ReportWriter::finish()
{
    // Closing every section writes the end of any still open; closed ones are skipped.
    for (std::size_t i = 0; i < sections_.size(); ++i)
        close(static_cast<int>(i));
    if (table_) {
        // A table name that matches no section throws, after the closes, listing the names that
        // were there.
        if (std::none_of(sections_.begin(), sections_.end(), [this](const auto& s) { return shows(*s); })) {
            std::string names;
            for (const auto& section : sections_)
                names += (names.empty() ? "" : ", ") + section->name;
            throw UsageError("--table must name one of the tables these options give: " + names);
        }
        return;
    }
    emitWaiting();
    // The outer JSON object closes; with no section shown it is still an empty object.
    if (format_ == Format::json)
        output_.write(anyShown_ ? "\n}\n" : "{\n}\n");
}

int ReportWriter::batchStatus() const
{
    bool failures = false;
    for (const auto& section : sections_) {
        // A results section with no records gives 6 at once, ahead of any failures: 0 results and
        // 3 failures give 6.
        if (section->tally == Tally::results && section->count == 0)
            return kNothingStatus;
        failures = failures || (section->tally == Tally::failures && section->count > 0);
    }
    return failures ? kIncompleteStatus : 0;
}

}  // namespace kavenda::cli
