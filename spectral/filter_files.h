#pragma once

#include "common/input_file.h"
#include "spectral/lens_filter.h"
#include "spectral/record_outcome.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kavenda {

// The first line of every message about a filter file that could not be read.
inline constexpr char kFilterFileErrorLine[] = "Windows encountered a file error while loading the lens filter data.";

// The window reads a filter file up to this size; a longer one is a read
// error. The list holds 150 filters, some hundred kilobytes of either format.
inline constexpr std::uint64_t kFilterFileLimit = 16 * kMebibyte;

// A batch streams a filter file of any length, record by record; only a
// field longer than this (an open quote that never closes, bytes without a
// separator) ends its reading with a file fault. The longest field of
// either format is a filter name of some dozens of bytes.
inline constexpr std::size_t kBatchFieldLimit = kMebibyte;

// What one reading of a filter file came to: how many records it named and
// how many filters it gave, whether a read error ended it (the filters given
// before the error stay), and why the file was not read to its end.
struct ReadingSummary {
    int records = 0;  // every record named, loaded or not
    int count = 0;    // the filters given
    bool readError = false;
    // Why the file was not read to its end (it cannot be opened, a read
    // failed, it is over its size limit, a field is over its field limit, it
    // is UTF-16 or holds a NUL byte), with the reason in words.
    InputFault fileFault = InputFault::none;
    std::string fileFaultText;
    bool empty = false;  // not a single byte
};

// What a load of filters into a list did, with what became of every record
// of the file in file order (the loaded ones are the filters appended, in
// the same order). Records after the end of the reading are still named, as
// not read.
struct LoadReport : ReadingSummary {
    std::vector<RecordOutcome> records;
};

enum class FilterFileFormat { data, user };

// How far one reading goes.
struct ReadingLimits {
    std::size_t room;         // filters given before the rest is passed over as not read
    std::uint64_t fileBytes;  // a longer file ends the reading with a file fault
    std::size_t fieldBytes;   // so does a longer field
};

// Takes each record of a file as it is read, in file order: its outcome and,
// when it gave one, its filter (else null). It may move from either.
using RecordVisitor = std::function<void(RecordOutcome& outcome, LensFilter* filter)>;

// Reads a filter file of either format (as loadFilterData and
// loadUserFilters describe them) record by record, handing each to `visit`
// as soon as it is read; the memory it takes is one record, whatever the
// length of the file.
ReadingSummary readFilterFile(const std::filesystem::path& path, FilterFileFormat format,
                              const ReadingLimits& limits, const RecordVisitor& visit);

// Appends the records of the data file kavenda.dat. Each record is 106
// fields: name, companion offset, nd, Abbe value, density (g/cm3) and the
// transmittance at 280, 285, ..., 780 nm. Empty fields between records are
// skipped; the numeric fields may each be plain or scrambled
// (unscrambleField). A transmittance above 1 is a percentage; one that is
// then still above 1, or below 0, reads as 0. Reading stops at the end of the
// file or when the list is full. A missing file, a file that cannot be read
// or is over its size limit, a record cut short, an empty numeric field, a
// field that cannot be unscrambled or a companion offset outside 16 bits is
// a read error, and the record being read is dropped. Its bytes are taken as
// they come: a scrambled field may hold any byte, a NUL among them.
// The list holds at most kFilterListCapacity filters, and the file is read up
// to kFilterFileLimit.
LoadReport loadFilterData(const std::filesystem::path& path, FilterList& list);

// Appends the acceptable records of a user's comma-delimited file. Its header
// fields are skipped up to and including the first field "780"; then come
// records of 105 fields: name, nd, Abbe value, density, transmittance at 280
// ... 780 nm, none of them scrambled, split into records by UserRecords and
// read by readUserFilter. A record that fails its checks is dropped alone,
// its outcome saying why. An empty file, a file that cannot be read (UTF-16
// and NUL bytes among them) and a record cut short by the end of the file
// are read errors. The list's capacity and the size limit are those of
// loadFilterData.
LoadReport loadUserFilters(const std::filesystem::path& path, FilterList& list);

// The filter list a spectral window opens with, and the message to show
// first (empty when the data file read cleanly and gave filters): the file
// error line, the line asking for the file when no filter was read, then
// the file and why it gave none or was not read to its end. When the file
// gives no filter the temporary lens stands in.
struct FilterListStart {
    FilterList filters;
    std::string message;
};
FilterListStart startFilterList(const std::filesystem::path& dataFile);

// The report shown after a user load of `path`: the count appended, after
// the file error line and the file with the reason when a read error ended
// the load; then the records dropped, each with why (the first
// kShownDroppedRecords of them), and those not read.
std::string userLoadMessage(const std::filesystem::path& path, const LoadReport& report);
inline constexpr std::size_t kShownDroppedRecords = 5;

}  // namespace kavenda
