#pragma once

#include "common/input_file.h"
#include "spectral/lens_filter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kavenda {

// The window reads a filter file up to this size; a longer one is a read
// error. The list holds 150 filters, some hundred kilobytes of either format.
inline constexpr std::uint64_t kFilterFileLimit = 16 * kMebibyte;

// A batch streams a filter file of any length, record by record; only a
// field longer than this (an open quote that never closes, bytes without a
// separator) ends its reading with a file fault. The longest field of
// either format is a filter name of some dozens of bytes.
inline constexpr std::size_t kBatchFieldLimit = kMebibyte;

// What became of one record of a filter file.
enum class RecordFate {
    loaded,   // appended to the list
    dropped,  // read, and given no filter
    notRead,  // passed over: the list was full, or a read error had ended the reading
};

// Why a record gave no filter.
enum class RecordFault {
    none,
    cutShort,        // the file ends inside the record
    emptyField,      // a numeric field of the data file is empty
    unscramble,      // a stored field unscrambles to a code outside 0 to 255
    companionRange,  // the companion offset lies outside the 16-bit range
    tooLarge,        // a number too large for a double
    outOfRange,      // a value of a user record outside its accepted range
    fileFault,       // the file could not be read on (an I/O error, over its size limit)
    listFull,        // the list already held its capacity
    afterReadError,  // a read error ended the reading before this record
};

// The field of a record that a fault names.
enum class RecordField { name, companionOffset, refractiveIndex, abbeValue, density, transmittance };

struct RecordOutcome {
    std::string name;
    RecordFate fate = RecordFate::loaded;
    RecordFault fault = RecordFault::none;
    RecordField field = RecordField::name;
    int sample = 0;      // of a transmittance field, 0 ... 100
    double value = 0.0;  // the value out of range; a transmittance as a fraction
};

// Why a record gave no filter, in words ("nd 2.1 lies outside 1 to 2").
std::string faultText(const RecordOutcome& record);

// What one reading of a filter file came to: how many records it named and
// how many filters it gave, whether a read error ended it (the filters given
// before the error stay), and why the file was not read to its end.
struct ReadingSummary {
    int records = 0;  // every record named, loaded or not
    int count = 0;    // the filters given
    bool readError = false;
    // Why the file was not read to its end (it cannot be opened, a read
    // failed, it is over its size limit, a field is over its field limit),
    // with the reason in words.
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
// a read error, and the record being read is dropped.
// The list holds at most kFilterListCapacity filters, and the file is read up
// to kFilterFileLimit.
LoadReport loadFilterData(const std::filesystem::path& path, FilterList& list);

// Appends the acceptable records of a user's comma-delimited file. Its header
// fields are skipped up to and including the first field "780"; then come
// records of 105 fields: name, nd, Abbe value, density, transmittance at 280
// ... 780 nm, none of them scrambled. A record is kept only when
// 1 <= nd <= 2, 20 <= Abbe <= 60, 1 <= density <= 5 and every transmittance,
// taken as a percentage when above 1, lies in 0 ... 1; others are dropped
// silently. An empty file, a file that cannot be read and a record cut short
// are read errors. The list's capacity and the size limit are those of
// loadFilterData.
LoadReport loadUserFilters(const std::filesystem::path& path, FilterList& list);

// The filter list a spectral window opens with, and the message to show
// first (empty when the data file read cleanly and gave filters). When the
// file gives no filter the temporary lens stands in.
struct FilterListStart {
    FilterList filters;
    std::string message;
};
FilterListStart startFilterList(const std::filesystem::path& dataFile);

// The report shown after a user load: the count appended, after the file
// error line when a read error ended the load.
std::string userLoadMessage(const LoadReport& report);

}  // namespace kavenda
