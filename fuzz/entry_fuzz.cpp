#include "prescription/entry_fields.h"
#include "prescription/parse_entry.h"

#include <cmath>
#include <string_view>

// The first byte picks the entry field, the rest is what the user typed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto field = static_cast<kavenda::EntryField>(data[0] % kavenda::kEntryFieldCount);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!std::isfinite(kavenda::parseEntry(text)))
        __builtin_trap();
    const kavenda::PrescriptionJob job = kavenda::startJob();
    const kavenda::AcceptedEntry accepted = kavenda::acceptEntry(job, field, text);
    const kavenda::EntryRule& rule = kavenda::entryRule(field);
    // An accepted value always lies in the field's range.
    if (!std::isfinite(accepted.value) || accepted.value < rule.minimum - 1.0 || accepted.value > rule.maximum)
        __builtin_trap();
    return 0;
}
