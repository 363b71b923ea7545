#pragma once

#include "common/format_value.h"
#include "prescription/entry_fields.h"
#include "prescription/job_adjustment.h"
#include "prescription/job_calculation.h"

#include <string>
#include <vector>

namespace kavenda {

// Stands in for the prescription window: holds the field texts, the list
// rows and the options, runs calcLens on them and, as the window does, writes
// every reported adjustment back into its field (or the reading level).
struct JobRunner {
    PrescriptionJob job = startJob();
    JobInputs inputs = startInputs();
    std::vector<JobAdjustment> reports;  // of the last run, in order
    EyeFailures failures;                // of the last run

    static JobInputs startInputs()
    {
        JobInputs start;
        for (std::size_t i = 0; i < kEntryFieldCount; ++i)
            start.texts[i] = startText(static_cast<EntryField>(i));
        return start;
    }

    // Types a value into a field and leaves it, as a user would.
    JobRunner& set(EntryField field, double value)
    {
        const AcceptedEntry entry = acceptEntry(job, field, formatValue(value, entryRule(field).pattern));
        inputs.texts[static_cast<std::size_t>(field)] = entry.text;
        return *this;
    }

    // The same value into the right-eye field and its left-eye partner.
    JobRunner& setBoth(EntryField rightField, double value)
    {
        set(rightField, value);
        return set(entryFieldOf(Eye::left, rightField), value);
    }

    void run()
    {
        reports.clear();
        failures = calcLens(job, inputs, [this](const JobAdjustment& adjustment) {
            reports.push_back(adjustment);
            applyAdjustment(inputs, adjustment);
        });
    }

    // The warnings of the last run, in the order they were given.
    std::vector<std::string> warnings() const
    {
        std::vector<std::string> texts;
        for (const JobAdjustment& adjustment : reports)
            if (!adjustment.warning.empty())
                texts.push_back(adjustment.warning);
        return texts;
    }

    const std::string& text(EntryField field) const { return inputs.texts[static_cast<std::size_t>(field)]; }
};

}  // namespace kavenda
