/*
 * Maps each of the twenty-three entry fields to its rule, its text box name and its member in the
 * job record, by position alone: indices 0 to 7 are right-eye quantities, 8 to 15 the same
 * quantities for the left eye, and 16 to 22 fields of the whole job. The two fields of one eye
 * quantity share one rule and one member pointer, picked by the index modulo eight, while job
 * fields use the rules after the first eight. acceptEntry, startJob and readJob all reach the
 * record through entryValue, so reads and writes go through the same table lookup.
 */
#include "prescription/entry_fields.h"

#include "common/format_value.h"
#include "common/rounding.h"
#include "prescription/parse_entry.h"

namespace kavenda {
namespace {

// Index of framePanto, the first field that is not an eye field: 16.
constexpr std::size_t kFirstJobField = 2 * kEyeEntryFieldCount;

// One rule per eye quantity (sphere to centre thickness), then one per
// frame and vertex field.
constexpr std::array<EntryRule, kEyeEntryFieldCount + kEntryFieldCount - kFirstJobField> kRules = {{
    {-16.0, 12.0, "+0.00;-0.00", 0.0},        // sphere, D
    {-6.0, 6.0, "+0.00;-0.00;Sph", 0.0},      // cylinder, D
    {1.0, 180.0, "000", 180.0, true},         // axis, degrees
    {0.0, 4.0, "+0.00", 0.0},                 // add, D
    {22.0, 38.0, "0.0", 32.0},                // PD, mm
    {-10.0, 15.0, "0.0", 0.0},                // pupil above the datum line, mm
    {0.0, 16.0, "0.00", 6.0},                 // base curve, D
    {1.0, 20.0, "0.0", std::nullopt},         // centre thickness, mm
    {-10.0, 20.0, "0.0", 0.0},                // pantoscopic tilt, degrees
    {-10.0, 25.0, "0.0", 0.0},                // facial wrap, degrees
    {25.0, 65.0, "0.0", 52.0},                // eyesize A, mm
    {10.0, 60.0, "0.0", 42.0},                // depth B, mm
    {5.0, 30.0, "0.0", 12.0},                 // bridge DBL, mm
    {0.0, 25.0, "0.0", 13.5},                 // refracted vertex distance, mm
    {0.0, 25.0, "0.0", 13.5},                 // fitted vertex distance, mm
}};

// Kept in EntryField order, since entryControlName indexes it directly by the field.
constexpr std::array<std::string_view, kEntryFieldCount> kControlNames = {
    "txtRtSphere", "txtRtCylinder", "txtRtAxis", "txtRtAdd",
    "txtRtPD", "txtRtAbove", "txtRtBase", "txtRtCenter",
    "txtLtSphere", "txtLtCylinder", "txtLtAxis", "txtLtAdd",
    "txtLtPD", "txtLtAbove", "txtLtBase", "txtLtCenter",
    "txtFramePanto", "txtFrameWrap", "txtEyesize", "txtDepth",
    "txtBridge", "txtVertRef", "txtVertFit",
};

// In the order of the eye rules; one table serves both eyes, and eyeJob picks which EyeJob it is
// applied to.
constexpr std::array<double EyeJob::*, kEyeEntryFieldCount> kEyeMembers = {
    &EyeJob::sphere, &EyeJob::cylinder, &EyeJob::axis, &EyeJob::add,
    &EyeJob::pd, &EyeJob::above, &EyeJob::base, &EyeJob::center,
};

// Indexed by field minus 16: vertFit, field 22, takes entry 6.
constexpr std::array<double PrescriptionJob::*, kEntryFieldCount - kFirstJobField> kJobMembers = {
    &PrescriptionJob::framePanto, &PrescriptionJob::frameWrap, &PrescriptionJob::eyesize,
    &PrescriptionJob::depth, &PrescriptionJob::bridge, &PrescriptionJob::vertRef,
    &PrescriptionJob::vertFit,
};

std::size_t indexOf(EntryField field)
{
    return static_cast<std::size_t>(field);
}

bool isEyeField(EntryField field)
{
    return indexOf(field) < kFirstJobField;
}

Eye eyeOf(EntryField field)
{
    // Any index of 8 or more gives left, job fields included, so callers use it only for eye
    // fields.
    return indexOf(field) < kEyeEntryFieldCount ? Eye::right : Eye::left;
}

std::size_t eyeQuantity(EntryField field)
{
    // For example ltBase, 14, gives 14 % 8 = 6, the base quantity.
    return indexOf(field) % kEyeEntryFieldCount;
}

bool isAccepted(const EntryRule& rule, double value)
{
    // Only the lower bound uses the rounded value: an axis of 0.6 rounds to 1 and passes, 0.5
    // rounds half-even to 0 and fails, and 180.4 fails the unrounded upper bound.
    const double low = rule.minimumOnShownWhole ? roundHalfEven(value) : value;
    return low >= rule.minimum && value <= rule.maximum;
}

// The record member of a field, for a const or a mutable job.
template <typename Job>
auto& valueIn(Job& job, EntryField field)
{
    // With a const job, Job deduces as const, so the same body returns a read-only reference.
    if (isEyeField(field))
        return eyeJob(job, eyeOf(field)).*kEyeMembers[eyeQuantity(field)];
    return job.*kJobMembers[indexOf(field) - kFirstJobField];
}

}  // namespace

const EntryRule& entryRule(EntryField field)
{
    // Job fields follow the eight eye rules: framePanto (16) takes kRules[8 + 16 - 16] =
    // kRules[8], and vertFit (22) takes kRules[14].
    return isEyeField(field) ? kRules[eyeQuantity(field)]
                             : kRules[kEyeEntryFieldCount + indexOf(field) - kFirstJobField];
}

std::string_view entryControlName(EntryField field)
{
    return kControlNames[indexOf(field)];
}

double& entryValue(PrescriptionJob& job, EntryField field)
{
    return valueIn(job, field);
}

double entryValue(const PrescriptionJob& job, EntryField field)
{
    return valueIn(job, field);
}

EntryField entryFieldOf(Eye eye, EntryField rightEyeField)
{
    const std::size_t offset = eye == Eye::right ? 0 : kEyeEntryFieldCount;
    // Because the quantity is taken modulo eight, a left-eye field passed as rightEyeField works
    // too: (left, rtBase) gives 6 + 8 = 14, which is ltBase.
    return static_cast<EntryField>(eyeQuantity(rightEyeField) + offset);
}

std::array<EntryField, kEyeEntryFieldCount> eyeEntryFields(Eye eye)
{
    std::array<EntryField, kEyeEntryFieldCount> fields{};
    // Indices 0 to 7 are the right-eye fields, which entryFieldOf shifts to the wanted eye.
    for (std::size_t i = 0; i < kEyeEntryFieldCount; ++i)
        fields[i] = entryFieldOf(eye, static_cast<EntryField>(i));
    return fields;
}

std::string startText(EntryField field)
{
    const EntryRule& rule = entryRule(field);
    // Only the centre thickness has no start value, so it is the only field that starts blank.
    return rule.startValue ? formatValue(*rule.startValue, rule.pattern) : std::string();
}

PrescriptionJob startJob()
{
    PrescriptionJob job;
    for (std::size_t i = 0; i < kEntryFieldCount; ++i) {
        const auto field = static_cast<EntryField>(i);
        // The centre thickness, having no start value, holds 0.0 in the record.
        entryValue(job, field) = entryRule(field).startValue.value_or(0.0);
    }
    return job;
}

AcceptedEntry acceptEntry(const PrescriptionJob& job, EntryField field, std::string_view text)
{
    const EntryRule& rule = entryRule(field);
    double value = parseEntry(text);
    // A rejected entry keeps the record's value, so the text returned shows the old value again.
    if (!isAccepted(rule, value))
        value = entryValue(job, field);
    return {value, formatValue(value, rule.pattern)};
}

TextSelection selectEntry(std::size_t textLength)
{
    return {0, textLength};
}

void readJob(PrescriptionJob& job, const JobInputs& inputs)
{
    // No range check here: each text is parsed as it stands, in EntryField order.
    for (std::size_t i = 0; i < kEntryFieldCount; ++i)
        entryValue(job, static_cast<EntryField>(i)) = parseEntry(inputs.texts[i]);
    job.frameIndex = inputs.frameIndex;
    job.materialIndex = inputs.materialIndex;
    job.options = inputs.options;
}

}  // namespace kavenda
