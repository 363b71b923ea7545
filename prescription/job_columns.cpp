/*
 * Builds the names and help texts of every job input, which serve both as command-line options and
 * as jobs-file columns. The eye quantities share one text for both eyes, and entryFieldText maps
 * an EntryField's index onto that table. jobColumns builds the full list once, on first use, from
 * each field's entry rule, then adds the frame, the material and the option switches.
 */
#include "prescription/job_columns.h"

#include "common/format_value.h"
#include "common/shortest_text.h"
#include "prescription/frame_catalog.h"

#include <array>
#include <cctype>
#include <string_view>

namespace kavenda {
namespace {

// Fields are laid out as the right eye's block, then the left eye's, then the job fields; with 8
// per eye the job fields start at 16.
constexpr std::size_t kFirstJobField = 2 * kEyeEntryFieldCount;

// The eight quantities of an eye in table order, then the frame and vertex fields.
constexpr std::array<EntryFieldText, kEyeEntryFieldCount + kEntryFieldCount - kFirstJobField> kFieldTexts = {{
    {"sphere", "D", "D", "refracted sphere"},
    {"cylinder", "D", "D", "refracted cylinder, either sign, Sph for none"},
    {"axis", "DEG", "deg", "cylinder axis"},
    {"add", "D", "D", "near addition"},
    {"pd", "MM", "mm", "monocular distance PD"},
    {"above", "MM", "mm", "pupil centre above the datum line"},
    {"base", "D", "D", "base curve in the material's own index"},
    {"center", "MM", "mm", "centre thickness, entered with --auto-center no"},
    {"framePanto", "DEG", "deg", "pantoscopic tilt of the frame"},
    {"frameWrap", "DEG", "deg", "facial wrap of the frame"},
    {"eyesize", "MM", "mm", "boxed lens width A"},
    {"depth", "MM", "mm", "boxed lens depth B"},
    {"bridge", "MM", "mm", "distance between lenses DBL"},
    {"vertRef", "MM", "mm", "vertex distance of the refraction"},
    {"vertFit", "MM", "mm", "vertex distance of the fitted spectacles"},
}};

std::vector<OptionInfo> makeJobColumns()
{
    std::vector<OptionInfo> specs;
    for (const EntryField field : allEntryFields()) {
        const EntryFieldText& text = entryFieldText(field);
        const EntryRule& rule = entryRule(field);
        const auto index = static_cast<std::size_t>(field);
        // Indices 0 to 7 are the right eye, 8 to 15 the left eye, and the rest name no eye.
        const std::string eye = index < kEyeEntryFieldCount ? "right " : index < kFirstJobField ? "left " : "";
        // A field whose rule has no start value shows "calculated" in place of a default.
        const std::string start = rule.startValue ? startText(field) : "calculated";
        specs.push_back({jobColumnName(field), text.valueName,
                         eye + text.meaning + ", " + shortestText(rule.minimum) + " to " + shortestText(rule.maximum)
                             + " (" + start + ")"});
    }
    std::string frames;
    // Joins the catalogue names with ", ", with no leading separator before the first one.
    for (const FrameShape& frame : frameCatalog)
        frames += (frames.empty() ? "" : ", ") + std::string(frame.name);
    const std::vector<OptionInfo> more = {
        {kFrameColumn, "NAME|ROW", "frame shape, row 0 to 4: " + frames + " (Round Oval PRO Frame)"},
        {kMaterialColumn, "NAME|ROW", "catalogue material (CR-39 Plastic)"},
        {kAutoCenterColumn, "yes|no", "calculate the centre thickness (yes)"},
        {kRoundEighthsColumn, "yes|no", "round the compensated order and reading prism to 0.125 (yes)"},
        {kReadingLevelColumn, "MM",
         "reading point below the pupil, " + rangeText(PrescriptionOptions::readingLevelField, "0") + " whole mm ("
             + formatValue(PrescriptionOptions::readingLevelField.start, "0") + ")"},
        {kOcAtPupilColumn, "yes|no", "optical centres at pupil height, not on the datum line (no)"},
        {kDynamicMagColumn, "yes|no", "magnification for the centre of rotation, not the entrance pupil (no)"},
        {kCompensationColumn, choiceList(PrescriptionOptions::compensationOptions),
         "tilt compensation by the thin-lens tilt factors, or exact by ray tracing the worn lens (classic)"},
    };
    specs.insert(specs.end(), more.begin(), more.end());
    return specs;
}

}  // namespace

const EntryFieldText& entryFieldText(EntryField field)
{
    const auto index = static_cast<std::size_t>(field);
    // Right sphere 0 and left sphere 8 both map to entry 0, and job field 16 maps to 16 - 8 = 8,
    // framePanto.
    return kFieldTexts[index < kFirstJobField ? index % kEyeEntryFieldCount : index - kEyeEntryFieldCount];
}

const std::vector<EntryField>& allEntryFields()
{
    // The list is built once, on the first call, from the enum's values 0 to kEntryFieldCount - 1.
    static const std::vector<EntryField> fields = [] {
        std::vector<EntryField> list;
        for (std::size_t i = 0; i < kEntryFieldCount; ++i)
            list.push_back(static_cast<EntryField>(i));
        return list;
    }();
    return fields;
}

std::string jobColumnName(EntryField field)
{
    constexpr std::string_view kControlPrefix = "txt";
    // Drops the three-letter prefix. A dash goes in only where a capital follows a lowercase
    // letter, so a run of capitals stays in one word: txtRtPD gives r, t, then -p, d.
    const std::string_view control = entryControlName(field).substr(kControlPrefix.size());
    std::string name;
    for (std::size_t i = 0; i < control.size(); ++i) {
        const auto c = static_cast<unsigned char>(control[i]);
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(control[i - 1])))
            name += '-';
        name += static_cast<char>(std::tolower(c));
    }
    return name;
}

const std::vector<std::string>& compensationMethods()
{
    static const std::vector<std::string> methods = choiceWords(PrescriptionOptions::compensationOptions);
    return methods;
}

const std::vector<OptionInfo>& jobColumns()
{
    // Built on the first call and shared after it, so the help texts are assembled only once.
    static const std::vector<OptionInfo> columns = makeJobColumns();
    return columns;
}

}  // namespace kavenda
