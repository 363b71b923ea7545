#pragma once

#include "cli/output.h"
#include "cli/report.h"
#include "cli/spool_file.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavenda::cli {

// Takes the sections of a report as a command computes them: sections are
// opened in output order, records may go to any open section, and a section
// is closed when it has all its records.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    // Returns the section's number for add and close. Columns name the
    // fields of a section that may get no record.
    virtual int open(const std::string& name, bool single = false, Tally tally = Tally::none,
                     Record columns = {}) = 0;
    virtual void add(int section, const Record& record) = 0;
    virtual void close(int section) = 0;
    // What is written from hold() on waits until release(): a command that
    // may yet fail as a whole writes its sections provisionally. A report
    // that ends while held shows nothing that waited.
    virtual void hold() {}
    virtual void release() {}
};

// Writes a whole report into a sink, each section in turn.
void writeReport(ReportSink& sink, const Report& report);

// A report written as it comes, record by record, in one format, with flat
// memory: the section first in output order goes straight to the output;
// sections opened while an earlier one is still open wait in a spool file
// until it closes. A failed write of the output or of a spool throws
// OutputError at once. A table lays out its columns by its first
// kTableLookAhead records; a later cell wider than its column widens its own
// row only. With a table name, that table alone is written: in CSV a plain
// RFC 4180 table with one header row, in JSON its object or array.
class ReportWriter : public ReportSink {
public:
    static constexpr std::size_t kTableLookAhead = 1000;

    ReportWriter(Format format, std::optional<std::string> table, Output& output,
                 SpoolOpener openSpool = openTemporarySpool);
    ~ReportWriter() override;

    int open(const std::string& name, bool single = false, Tally tally = Tally::none,
             Record columns = {}) override;
    void add(int section, const Record& record) override;
    void close(int section) override;
    void hold() override;
    void release() override;

    // Writes what waits and ends the report. Throws UsageError when the
    // table asked for is not among the sections.
    void finish();

    // The exit status the record counts give a batch: 6 when a section of
    // results has none, 5 when a section of failures has some, else 0.
    int batchStatus() const;

private:
    struct Section;
    class Sink;

    void emitWaiting();
    void emitSpool(Section& section);
    void writeStart(Section& section);
    void writeTitle(Section& section);
    void writeEnd(Section& section);
    bool shows(const Section& section) const;

    Format format_;
    std::optional<std::string> table_;
    Output& output_;
    SpoolOpener openSpool_;
    std::vector<std::unique_ptr<Section>> sections_;
    std::size_t emitted_ = 0;  // sections before this one are written
    bool anyShown_ = false;    // a section has been started in the output
    bool held_ = false;
};

}  // namespace kavenda::cli
