/*
 * Holds the six analyses of the main menu in one table and finds an entry by the window it opens.
 */
#include "ui/menu_table.h"

#include <algorithm>

namespace kavenda {

// The button names do not follow the table's order: cmdMenu5 comes before cmdMenu4 because the
// table follows the menu's reading order.
const std::array<MenuEntry, 6> menuTable = {{
    {"cmdMenu1", "Single Vision Lens Form and Optics", WindowId::opticalForm,
     "Kavenda - Optical Analysis", "OPTICAL ANALYSIS"},
    {"cmdMenu2", "Lens Material and Filter Colorimetry", WindowId::spectralForm,
     "Kavenda - Spectral Analysis", "SPECTRAL ANALYSIS"},
    {"cmdMenu3", "Prescription and Lens Tilt Compensation", WindowId::prescriptionForm,
     "Kavenda - Prescription Analysis", "PRESCRIPTION ANALYSIS"},
    {"cmdMenu5", "Thick Lens, Thin Lens, and Mirror Ray Tracing", WindowId::geometricalForm,
     "Kavenda - Geometrical Analysis", "GEOMETRICAL ANALYSIS"},
    {"cmdMenu4", "Best Form Base Curves for Thin Lenses", WindowId::tscherningForm,
     "Kavenda - Tscherning Analysis", "TSCHERNING ANALYSIS"},
    {"cmdMenu6", "Progressive Addition Lens Optics", WindowId::progressiveForm,
     "Kavenda - Progressive Analysis", "PROGRESSIVE ANALYSIS"},
}};

// Searches the six entries in order and returns the first whose window matches; the window must be
// one of them, since reaching the end of the table is not checked.
const MenuEntry& menuEntry(WindowId window)
{
    return *std::find_if(menuTable.begin(), menuTable.end(),
                         [window](const MenuEntry& entry) { return entry.window == window; });
}

}  // namespace kavenda
