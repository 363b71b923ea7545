#pragma once

#include "spectral/lens_filter.h"
#include "spectral/record_outcome.h"
#include "spectral/user_records.h"

#include <optional>

namespace kavenda {

// The filter a whole record of a user file gives, or nothing when the
// record is dropped, the outcome saying why (its fate, fault, field and the
// text found). Every numeric field must be one number and nothing else;
// a record is kept only when 1 <= nd <= 2, 20 <= Abbe value <= 60,
// 1 <= density <= 5 and every transmittance lies in 0 ... 100 %.
//
// Per cent or fractions is decided for the record as a whole: when any of
// its transmittances is above 1 they are all per cent, else all fractions.
// A per cent reading is taken as the decimal it is divided by 100, rounded
// once, so that 73.34 reads exactly as 0.7334 does.
//
// A record written partly in per cent and partly in fractions beyond doubt
// is refused: one with a stretch of readings on one side of 1 whose both
// ends meet readings on the other side smoothly as written (the reading
// above 1 a hundred times its neighbour), where per cent throughout would
// jump a hundredfold within 5 nm and back; or a stretch above 1 over less
// than half of the grid that runs to its end and meets the rest so. A record
// with too few or too many fields gets no filter; one cut short by the end
// of the file is the caller's.
std::optional<LensFilter> readUserFilter(const UserRecordText& text, RecordOutcome& outcome);

}  // namespace kavenda
