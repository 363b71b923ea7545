#pragma once

#include "common/option_arguments.h"
#include "prescription/entry_fields.h"

#include <string>
#include <vector>

namespace kavenda {

// What an entry field holds, as a job's record, its option and its column
// name it: the record's field name, the value's name in the help, the unit
// of the record's field and the quantity in words.
struct EntryFieldText {
    const char* recordName;
    const char* valueName;
    const char* unit;
    const char* meaning;
};

const EntryFieldText& entryFieldText(EntryField field);

// The twenty-three entry fields in table order.
const std::vector<EntryField>& allEntryFields();

// The option, and the column of a jobs file, of a field is its control's
// name in words: txtRtSphere is rt-sphere, txtRtPD rt-pd, txtVertRef vert-ref.
std::string jobColumnName(EntryField field);

// The options of a job beside its fields, by the names of their columns.
inline constexpr char kFrameColumn[] = "frame";
inline constexpr char kMaterialColumn[] = "material";
inline constexpr char kAutoCenterColumn[] = "auto-center";
inline constexpr char kRoundEighthsColumn[] = "round-eighths";
inline constexpr char kReadingLevelColumn[] = "reading-level";
inline constexpr char kOcAtPupilColumn[] = "oc-at-pupil";
inline constexpr char kDynamicMagColumn[] = "dynamic-mag";
inline constexpr char kCompensationColumn[] = "compensation";

// The words of a switch, and the tilt compensation methods in the order of
// TiltCompensation.
inline constexpr char kYes[] = "yes";
inline constexpr char kNo[] = "no";
const std::vector<std::string>& compensationMethods();

// Every input of a job, as an option of the command line and a column of a
// jobs file: the fields in table order, then the frame, the material and
// the options, each with its help.
const std::vector<OptionInfo>& jobColumns();

}  // namespace kavenda
