/*
 * Writes an adjustment back into the window's inputs, as text in its field's format or as the
 * reading level.
 */
#include "prescription/job_adjustment.h"

#include "common/format_value.h"

namespace kavenda {

void applyAdjustment(JobInputs& inputs, const JobAdjustment& adjustment)
{
    if (adjustment.field)
        inputs.texts[static_cast<std::size_t>(*adjustment.field)] =
            formatValue(adjustment.value, entryRule(*adjustment.field).pattern);
    else
        inputs.options.readingLevel = static_cast<int>(adjustment.value);
}

}  // namespace kavenda
