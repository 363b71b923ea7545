/*
 * Turns jobs into the text of a jobs file: a header row of the names of jobColumns, then one row
 * per job. jobCells gives each entry field's cell, then the frame, the material, the options and
 * the reading level. csvLine joins the cells with commas and ends each row in LF.
 */
#include "prescription/job_writer.h"

#include "common/csv_cell.h"
#include "common/material_catalog.h"
#include "common/shortest_text.h"
#include "prescription/frame_catalog.h"
#include "prescription/job_columns.h"
#include "prescription/parse_entry.h"

namespace kavenda {
namespace {

bool isBlank(const std::string& text)
{
    // An empty text also counts as blank; only spaces and tabs are skipped.
    return text.find_first_not_of(" \t") == std::string::npos;
}

std::string entryCell(const JobInputs& job, EntryField field)
{
    const std::string& text = job.texts[static_cast<std::size_t>(field)];
    // While the centre thickness is calculated automatically, the centre fields hold results, not
    // inputs, so their cells stay empty.
    const bool calculated = job.options.autoCenter && (field == EntryField::rtCenter || field == EntryField::ltCenter);
    if (calculated || isBlank(text))
        return {};
    // Writes the number parseEntry reads, not the typed text: "12abc" becomes 12, and "Sph"
    // becomes 0.
    return shortestText(parseEntry(text));
}

const char* yesNo(bool value)
{
    return value ? kYes : kNo;
}

std::vector<std::string> jobCells(const JobInputs& job)
{
    std::vector<std::string> cells;
    for (const EntryField field : allEntryFields())
        cells.push_back(entryCell(job, field));
    const PrescriptionOptions& options = job.options;
    // The header comes from jobColumns, so these cells must follow the entry fields in the same
    // order that jobColumns names its columns.
    const std::vector<std::string> more = {
        std::string(frameCatalog[static_cast<std::size_t>(job.frameIndex)].name),
        std::string(materialCatalog[job.materialIndex].name),
        yesNo(options.autoCenter),
        yesNo(options.roundEighths),
        shortestText(options.readingLevel),
        yesNo(options.ocAtPupil),
        yesNo(options.dynamicMag),
        compensationMethods()[static_cast<std::size_t>(options.compensation)],
    };
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

std::string csvLine(const std::vector<std::string>& cells)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Every cell but the first is preceded by a comma.
        if (i)
            line += ',';
        appendCsvCell(line, cells[i]);
    }
    return line + '\n';
}

}  // namespace

std::string jobsFileText(const std::vector<JobInputs>& jobs)
{
    std::vector<std::string> names;
    for (const OptionInfo& column : jobColumns())
        names.push_back(column.name);
    // An empty list of jobs still gives the header line.
    std::string text = csvLine(names);
    for (const JobInputs& job : jobs)
        text += csvLine(jobCells(job));
    return text;
}

}  // namespace kavenda
