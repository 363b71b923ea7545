#pragma once

#include "spectral/lens_filter.h"

#include <filesystem>
#include <string>

namespace kavenda {

// What a load of filters did: how many filters it appended and whether a read
// error ended it (the filters appended before the error stay).
struct LoadReport {
    int count = 0;
    bool readError = false;
};

// Appends the records of the data file kavenda.dat. Each record is 106
// fields: name, companion offset, nd, Abbe value, density (g/cm3) and the
// transmittance at 280, 285, ..., 780 nm. Empty fields between records are
// skipped; the numeric fields may each be plain or scrambled
// (unscrambleField). A transmittance above 1 is a percentage; one that is
// then still above 1, or below 0, reads as 0. Reading stops at the end of the
// file or when the list is full. A missing file, a record cut short, an empty
// numeric field, a field that cannot be unscrambled or a companion offset
// outside 16 bits is a read error, and the record being read is dropped.
LoadReport loadFilterData(const std::filesystem::path& path, FilterList& list);

// Appends the acceptable records of a user's comma-delimited file. Its header
// fields are skipped up to and including the first field "780"; then come
// records of 105 fields: name, nd, Abbe value, density, transmittance at 280
// ... 780 nm, none of them scrambled. A record is kept only when
// 1 <= nd <= 2, 20 <= Abbe <= 60, 1 <= density <= 5 and every transmittance,
// taken as a percentage when above 1, lies in 0 ... 1; others are dropped
// silently. An empty file or a record cut short is a read error.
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
