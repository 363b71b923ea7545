/*
 * Turns a RecordOutcome into the sentence that says why a record of a filter file gave no filter.
 * faultText switches on the fault and builds its words from small helpers: fieldText names the
 * field, rangeText states a user record's accepted range, fieldStart shortens a field that is not
 * a number, and countText compares field counts. Numbers go through std::to_chars, so they read
 * the same in any locale.
 */
#include "spectral/record_outcome.h"

#include "common/shown_text.h"

#include "spectral/lens_filter.h"
#include "spectral/user_filter_ranges.h"

#include <charconv>
#include <cstdio>

namespace kavenda {
namespace {

constexpr double kPercent = 0.01;

// A field that is not a number is shown up to this many bytes: enough for
// any number and its typo, short enough for one line of a message.
constexpr std::size_t kShownFieldBytes = 40;

// A value in a message: at most six significant digits, the point as the
// decimal mark whatever the locale.
std::string valueText(double value)
{
    char buffer[32];
    // General format with six significant digits prints 1.586 as 1.586 and 1234567 as 1.23457e+06.
    // The text is taken from the buffer's start up to the end pointer that to_chars returns.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string wavelengthText(int sample)
{
    return valueText(wavelengthAt(sample)) + " nm";
}

std::string fieldText(const RecordOutcome& record)
{
    switch (record.field) {
    case RecordField::companionOffset:
        return "the companion offset";
    case RecordField::refractiveIndex:
        return "nd";
    case RecordField::abbeValue:
        return "the Abbe value";
    case RecordField::density:
        return "the density";
    case RecordField::transmittance:
        // The transmittance field is the only one that also names a position, its sample turned
        // into a wavelength.
        return "the transmittance at " + wavelengthText(record.sample);
    case RecordField::name:
        break;
    }
    // The name and any value not listed in the switch leave it and end here, so the switch needs
    // no default.
    return "the name";
}

// "is 2.1, outside 1 to 2" for a value of a user record out of its range.
std::string rangeText(const RecordOutcome& record)
{
    const auto range = [](double value, double minimum, double maximum, const std::string& unit) {
        return "is " + valueText(value) + unit + ", outside " + valueText(minimum) + " to " + valueText(maximum)
               + unit;
    };
    switch (record.field) {
    case RecordField::refractiveIndex:
        return range(record.value, kMinUserIndex, kMaxUserIndex, "");
    case RecordField::abbeValue:
        return range(record.value, kMinUserAbbe, kMaxUserAbbe, "");
    case RecordField::density:
        return range(record.value, kMinUserDensity, kMaxUserDensity, " g/cm3");
    case RecordField::transmittance:
        // The value is held as a fraction, so it is scaled to per cent and compared with 0 to 100
        // %: a value of 1.2 reads "is 120 %, outside 0 to 100 %".
        return range(record.value / kPercent, 0.0, 100.0, " %");
    case RecordField::name:
    case RecordField::companionOffset:
        break;
    }
    // Fields with no numeric range get a plain phrase.
    return "is out of range";
}

// The start of a long field, cut before a byte that continues a UTF-8
// character.
std::string_view fieldStart(std::string_view text)
{
    if (text.size() <= kShownFieldBytes)
        return text;
    std::size_t end = kShownFieldBytes;
    // Steps back over continuation bytes (10xxxxxx) so that the cut falls just before a
    // character's first byte. For example, with a two-byte character at bytes 39 and 40, byte 40
    // is a continuation, end drops to 39, and 39 bytes are kept.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string countText(const RecordOutcome& record)
{
    return "it has " + std::to_string(record.fields) + " fields where a record has "
           + std::to_string(kUserRecordFields);
}

}  // namespace

std::string faultText(const RecordOutcome& record)
{
    switch (record.fault) {
    case RecordFault::none:
        return {};
    case RecordFault::cutShort:
        return "the file ends in the middle of this record";
    case RecordFault::emptyField:
        return fieldText(record) + " is empty";
    case RecordFault::notANumber: {
        const std::string_view start = fieldStart(record.found);
        // The closing quote gains an ellipsis only when fieldStart shortened the text, so the
        // reader can tell that more followed.
        return fieldText(record) + " is '" + shownText(start) + (start.size() < record.found.size() ? "...'" : "'")
               + ", not a number";
    }
    case RecordFault::unscramble:
        return fieldText(record) + " cannot be unscrambled";
    case RecordFault::companionRange:
        return "the companion offset lies outside -32768 to 32767";
    case RecordFault::tooLarge:
        return fieldText(record) + " is a number too large to read";
    case RecordFault::outOfRange:
        return fieldText(record) + " " + rangeText(record);
    case RecordFault::fieldCount:
        return countText(record);
    case RecordFault::mixedScale:
        return "it is written partly in per cent and partly in fractions: " + valueText(record.value) + " at "
               + wavelengthText(record.sample) + " beside " + valueText(record.besideValue) + " at "
               + wavelengthText(record.besideSample);
    case RecordFault::fileFault:
        return "the file could not be read beyond this record";
    case RecordFault::listFull:
        return "the filter list holds at most " + std::to_string(kFilterListCapacity) + " filters";
    case RecordFault::afterReadError:
        break;
    }
    // afterReadError leaves the switch and ends here, as does any value not listed.
    return "a file error ended the reading before this record";
}

}  // namespace kavenda
