#pragma once

#include <string>
#include <string_view>

namespace kavenda {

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
    emptyField,      // a numeric field is empty
    notANumber,      // a numeric field of a user record holds something else than one number
    unscramble,      // a stored field unscrambles to a code outside 0 to 255
    companionRange,  // the companion offset lies outside the 16-bit range
    tooLarge,        // a number too large for a double
    outOfRange,      // a value of a user record outside its accepted range
    fieldCount,      // a user record with fewer or more fields than a record has
    mixedScale,      // a user record written partly in per cent and partly in fractions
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
    // The fault is a read error, which ended the reading; the others drop
    // their record alone.
    bool readError = false;
    RecordField field = RecordField::name;
    int sample = 0;      // of a transmittance field, 0 ... 100
    double value = 0.0;  // the value out of range (a transmittance as a fraction); the reading above 1 of a mixed scale
    std::string found;   // the text of a field that is not a number
    int fields = 0;      // the fields a user record holds, its name included
    int besideSample = 0;      // of a mixed scale: the reading at or below 1 beside the one above
    double besideValue = 0.0;
};

// Why a record gave no filter, in words ("nd is 2.1, outside 1 to 2").
std::string faultText(const RecordOutcome& record);

}  // namespace kavenda
