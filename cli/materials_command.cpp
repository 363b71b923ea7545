/*
 * Builds the materials command, whose whole report is one section listing each catalogue row with
 * its name, refractive index, Abbe value and density.
 */
#include "cli/command.h"

#include "common/material_catalog.h"

namespace kavenda::cli {

Command materialsCommand()
{
    return {
        "materials",
        "the lens material catalogue",
        {},
        wholeReport([](const Arguments&, Notes&) {
            Section rows{"materials", {}};
            for (int row = 0; row < kMaterialCount; ++row) {
                const LensMaterial& m = materialCatalog[row];
                // The row index is printed as a whole number beside the name, the two forms that
                // NAME|ROW material options accept.
                rows.records.push_back({{"row", double(row), "0"},
                                        {"name", std::string(m.name)},
                                        {"refractiveIndex", m.refractiveIndex, "0.000"},
                                        {"abbeValue", m.abbeValue, "0"},
                                        {"density", m.density, "0.00", "g/cm3"}});
            }
            return Report{rows};
        }),
    };
}

}  // namespace kavenda::cli
