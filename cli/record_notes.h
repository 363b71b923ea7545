#pragma once

#include "cli/notes.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace kavenda::cli {

// The lines about records of a batch that gave no result, in the notes as
// the records come: the first kFullLines in full, the others only counted,
// with one line for them at the end. However many records fail, the notes
// cost no memory; the errors table lists every one.
class RecordNotes {
public:
    static constexpr std::size_t kFullLines = 100;

    // `rest` says what the last line counts: "jobs dropped or failed".
    RecordNotes(Notes& notes, std::string rest) : notes_(notes), rest_(std::move(rest)) {}

    // A line about `records` records (a run of them may share one line).
    void add(std::string line, std::int64_t records = 1);

    // The lines added from now on wait until release(); those beyond
    // kFullLines are counted only.
    void hold();
    // Writes `first` when given, then the lines that waited, in that order.
    void release(std::optional<std::string> first = std::nullopt);

    // The line that counts the records not written in full, if there are any.
    void finish();

private:
    struct Line {
        std::string text;
        std::int64_t records;
    };

    Notes& notes_;
    std::string rest_;
    std::size_t written_ = 0;
    std::int64_t notWritten_ = 0;  // records
    bool held_ = false;
    std::vector<Line> waiting_;
    std::int64_t notWaiting_ = 0;  // records held beyond kFullLines
};

}  // namespace kavenda::cli
