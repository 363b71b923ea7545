/*
 * Writes notes about failed records: the first kFullLines lines in full, the rest only counted for
 * one closing line from finish(). While held, lines queue, with the same cap, and release()
 * replays them through add().
 */
#include "cli/record_notes.h"

namespace kavenda::cli {

void RecordNotes::add(std::string line, std::int64_t records)
{
    if (held_) {
        if (waiting_.size() < kFullLines)
            waiting_.push_back({std::move(line), records});
        else
            notWaiting_ += records;
        return;
    }
    if (written_ < kFullLines) {
        notes_.write(line);
        ++written_;
    } else {
        notWritten_ += records;
    }
}

void RecordNotes::hold()
{
    held_ = true;
}

void RecordNotes::release(std::optional<std::string> first)
{
    held_ = false;
    if (first)
        add(std::move(*first));
    for (Line& line : waiting_)
        add(std::move(line.text), line.records);
    waiting_.clear();
    // Records counted while held join the count only after the queued lines, which may themselves
    // overflow into it.
    notWritten_ += notWaiting_;
    notWaiting_ = 0;
}

void RecordNotes::finish()
{
    if (notWritten_ > 0)
        notes_.write("... " + std::to_string(notWritten_) + " more " + rest_ + ", each listed in the errors table\n");
}

}  // namespace kavenda::cli
