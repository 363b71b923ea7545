#pragma once

#include "prescription/prescription_job.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kavenda {

// The twenty-three entry fields of a job: eight per eye, then the seven of
// the frame and the vertex distances.
enum class EntryField {
    rtSphere, rtCylinder, rtAxis, rtAdd, rtPD, rtAbove, rtBase, rtCenter,
    ltSphere, ltCylinder, ltAxis, ltAdd, ltPD, ltAbove, ltBase, ltCenter,
    framePanto, frameWrap, eyesize, depth, bridge, vertRef, vertFit,
};

inline constexpr std::size_t kEntryFieldCount = 23;
inline constexpr std::size_t kEyeEntryFieldCount = 8;

// What an entry field accepts and how it shows its value. The right-eye and
// left-eye fields of one quantity share one rule.
struct EntryRule {
    double minimum;                     // lowest accepted value, inclusive
    double maximum;                     // highest accepted value, inclusive
    std::string_view pattern;           // display pattern of formatValue
    std::optional<double> startValue;   // empty: the field starts blank
    // The minimum is checked on the whole number the entry is shown as: an
    // axis typed as 0.6 shows as 001 and counts as 1 degree.
    bool minimumOnShownWhole = false;
};

const EntryRule& entryRule(EntryField field);

// Name of the window's text box that holds the field, e.g. "txtRtSphere".
std::string_view entryControlName(EntryField field);

// The record value that belongs to a field.
double& entryValue(PrescriptionJob& job, EntryField field);
double entryValue(const PrescriptionJob& job, EntryField field);

// The eight fields of one eye in table order (sphere to centre thickness).
std::array<EntryField, kEyeEntryFieldCount> eyeEntryFields(Eye eye);

// The field holding a quantity of an eye, e.g. (left, rtBase) -> ltBase.
EntryField entryFieldOf(Eye eye, EntryField rightEyeField);

// Text a field shows at start: the start value by the field's pattern, or
// nothing for the centre thickness, which the first calculation fills.
std::string startText(EntryField field);

// A job holding every start value, with all results still empty.
PrescriptionJob startJob();

// A field checked when it loses the focus: the value that the next
// calculation will use and the text the field then shows. A value outside the
// field's range is silently replaced by the field's value in the record.
struct AcceptedEntry {
    double value;
    std::string text;
};
AcceptedEntry acceptEntry(const PrescriptionJob& job, EntryField field, std::string_view text);

// The selection made when a field receives the focus, in characters: from the
// first character over the whole text, so that typing replaces the old value.
struct TextSelection {
    std::size_t start;
    std::size_t length;
};
TextSelection selectEntry(std::size_t textLength);

// Everything a calculation reads from the window: the texts of the entry
// fields (indexed by EntryField), the two list rows and the options.
struct JobInputs {
    std::array<std::string, kEntryFieldCount> texts;
    int frameIndex = 0;
    int materialIndex = 0;
    PrescriptionOptions options;

    bool operator==(const JobInputs&) const = default;
};

// Fills the inputs of the job: every field through parseEntry, so a value
// carries only the precision its field shows.
void readJob(PrescriptionJob& job, const JobInputs& inputs);

}  // namespace kavenda
