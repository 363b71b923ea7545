#include "spectral/user_filter_record.h"

#include "spectral/field_reader.h"
#include "spectral/user_filter_ranges.h"

#include <algorithm>
#include <array>
#include <string>

namespace kavenda {
namespace {

// A per cent reading is 10^-2 of a fraction.
constexpr int kPercentPower = -2;
constexpr double kPercent = 100.0;

// Readings agree when neither is more than twice the other.
constexpr double kAgreement = 2.0;

using Samples = std::array<double, kSampleCount>;

void drop(RecordOutcome& outcome, RecordFault fault, RecordField field, int sample = 0)
{
    outcome.fate = RecordFate::dropped;
    outcome.fault = fault;
    outcome.field = field;
    outcome.sample = sample;
}

// One numeric field, scaled by 10^power; nothing, the outcome saying why,
// when it is empty, not a number, or a number too large.
std::optional<double> fieldValue(const std::string& text, RecordField field, int sample, int power,
                                 RecordOutcome& outcome)
{
    const StrictNumber number = readWholeNumber(text, power);
    if (number.isNumber && number.value)
        return number.value;
    if (number.isNumber) {
        drop(outcome, RecordFault::tooLarge, field, sample);
    } else if (text.find_first_not_of(" \t") == std::string::npos) {
        drop(outcome, RecordFault::emptyField, field, sample);
    } else {
        drop(outcome, RecordFault::notANumber, field, sample);
        outcome.found = text;
    }
    return std::nullopt;
}

// Whether readings on either side of 1 at neighbouring wavelengths, the one
// above 1 taken as per cent and the one at or below 1 as a fraction, are of
// a piece (neither more than twice the other).
bool agreeAsWritten(double a, double b)
{
    const double fraction = std::max(a, b) / kPercent;
    const double neighbour = std::min(a, b);
    return neighbour > 0.0 && fraction <= kAgreement * neighbour && neighbour <= kAgreement * fraction;
}

struct MixedScale {
    int sample;  // a reading above 1
    int beside;  // its neighbour at or below 1
};

// The edge between samples i and i + 1 when one reading is above 1 and the
// other is not: the first, the one above 1 named first.
MixedScale edgeAt(const Samples& readings, int i)
{
    return readings[i] > 1.0 ? MixedScale{i, i + 1} : MixedScale{i + 1, i};
}

// A record with readings above 1 is per cent throughout. It mixes in
// fractions beyond doubt when a stretch of its readings on one side of 1
// meets readings on the other side at both of its ends, and each meeting
// runs on smoothly when the reading above 1 is taken as per cent and the
// other as a fraction, as written (each within a factor of 2 of the other
// once divided by 100). Read as per cent throughout such a record would
// jump a hundredfold within 5 nm and back again, which no lens filter does:
// a reading of 45 among readings of 0.44 and 0.46 is 0.45 typed in per cent,
// and one of 0.45 among readings of 45 a fraction typed among per cent. So
// does a stretch above 1 that runs to an end of the grid over less than half
// of it with such a meeting at its other end (92 at 780 nm after 0.91 at
// 775 nm). A real filter's steep edge stays per cent: a UV cut-off meets
// once, and its blocked readings at or below 1 lie far below a hundredth
// of those above, as the readings around a welding shade's band do.
std::optional<MixedScale> mixedScaleAt(const Samples& readings)
{
    for (int first = 0; first < kSampleCount;) {
        const bool above = readings[first] > 1.0;
        int last = first;
        while (last + 1 < kSampleCount && (readings[last + 1] > 1.0) == above)
            ++last;
        const bool before = first > 0 && agreeAsWritten(readings[first - 1], readings[first]);
        const bool after = last + 1 < kSampleCount && agreeAsWritten(readings[last], readings[last + 1]);
        const bool shortAtAnEnd = above && 2 * (last - first + 1) < kSampleCount;
        if (before && (after || (shortAtAnEnd && last + 1 == kSampleCount)))
            return edgeAt(readings, first - 1);
        if (after && shortAtAnEnd && first == 0)
            return edgeAt(readings, last);
        first = last + 1;
    }
    return std::nullopt;
}

// Notes the first value of a user record outside its range.
void checkRange(RecordOutcome& outcome, RecordField field, double value, bool acceptable, int sample = 0)
{
    if (acceptable || outcome.fault != RecordFault::none)
        return;
    drop(outcome, RecordFault::outOfRange, field, sample);
    outcome.value = value;
}

}  // namespace

std::optional<LensFilter> readUserFilter(const UserRecordText& text, RecordOutcome& outcome)
{
    if (text.shape != UserRecordText::Shape::whole) {
        outcome.fate = RecordFate::dropped;
        outcome.fault = RecordFault::fieldCount;
        outcome.fields = text.fields;
        return std::nullopt;
    }
    if (text.name.empty()) {
        drop(outcome, RecordFault::emptyField, RecordField::name);
        return std::nullopt;
    }
    constexpr RecordField kConstants[] = {RecordField::refractiveIndex, RecordField::abbeValue,
                                          RecordField::density};
    std::array<double, 3> constants{};
    for (std::size_t i = 0; i < constants.size(); ++i) {
        const std::optional<double> value = fieldValue(text.values[i], kConstants[i], 0, 0, outcome);
        if (!value)
            return std::nullopt;
        constants[i] = *value;
    }
    Samples readings{};
    Samples percent{};
    for (int i = 0; i < kSampleCount; ++i) {
        const std::string& field = text.values[constants.size() + i];
        const std::optional<double> reading = fieldValue(field, RecordField::transmittance, i, 0, outcome);
        const std::optional<double> scaled =
            reading ? fieldValue(field, RecordField::transmittance, i, kPercentPower, outcome) : std::nullopt;
        if (!scaled)
            return std::nullopt;
        readings[i] = *reading;
        percent[i] = *scaled;
    }

    LensFilter filter;
    filter.refractiveIndex = constants[0];
    filter.abbeValue = constants[1];
    filter.density = constants[2];
    checkRange(outcome, RecordField::refractiveIndex, filter.refractiveIndex,
               filter.refractiveIndex >= kMinUserIndex && filter.refractiveIndex <= kMaxUserIndex);
    checkRange(outcome, RecordField::abbeValue, filter.abbeValue,
               filter.abbeValue >= kMinUserAbbe && filter.abbeValue <= kMaxUserAbbe);
    checkRange(outcome, RecordField::density, filter.density,
               filter.density >= kMinUserDensity && filter.density <= kMaxUserDensity);
    if (outcome.fault != RecordFault::none)
        return std::nullopt;

    const bool inPercent = std::any_of(readings.begin(), readings.end(), [](double t) { return t > 1.0; });
    if (const std::optional<MixedScale> mixed = inPercent ? mixedScaleAt(readings) : std::nullopt) {
        drop(outcome, RecordFault::mixedScale, RecordField::transmittance, mixed->sample);
        outcome.value = readings[mixed->sample];
        outcome.besideSample = mixed->beside;
        outcome.besideValue = readings[mixed->beside];
        return std::nullopt;
    }
    filter.transmittance = inPercent ? percent : readings;
    for (int i = 0; i < kSampleCount; ++i)
        checkRange(outcome, RecordField::transmittance, filter.transmittance[i], isFraction(filter.transmittance[i]),
                   i);
    if (outcome.fault != RecordFault::none)
        return std::nullopt;
    return filter;
}

}  // namespace kavenda
