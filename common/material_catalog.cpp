/*
 * Holds the one table of lens materials that the header declares; readMaterial matches a
 * command-line value against its names or takes its row numbers.
 */
#include "common/material_catalog.h"

namespace kavenda {

// Each row is name, nd, Abbe value and density in g/cm3. A row's place is the number --material
// accepts, so inserting or moving a row changes what a given number selects.
const std::array<LensMaterial, kMaterialCount> materialCatalog = {{
    {"CR-39 Plastic", 1.499, 58, 1.32},
    {"Polycarbonate", 1.586, 30, 1.20},
    {"Trivex Plastic", 1.527, 44, 1.11},
    {"NXT Plastic", 1.527, 44, 1.11},
    {"Spectralite Plastic", 1.537, 47, 1.21},
    {"High-X Plastic", 1.554, 38, 1.20},
    {"Ormex Plastic", 1.558, 37, 1.23},
    {"Hi-Vex Plastic", 1.560, 46, 1.25},
    {"Tribrid Plastic", 1.607, 41, 1.22},
    {"MR-6 1.6 Plastic", 1.595, 36, 1.34},
    {"MR-8 1.6 Plastic", 1.592, 41, 1.30},
    {"MR-7 1.67 Plastic", 1.658, 32, 1.35},
    {"MR-10 1.67 Plastic", 1.661, 32, 1.37},
    {"Hoya EYRY", 1.700, 36, 1.41},
    {"MR-174 1.74 Plastic", 1.732, 33, 1.47},
    {"Crown Glass", 1.523, 59, 2.54},
    {"Schott 1.6 Glass", 1.601, 44, 2.67},
    {"Schott 1.7 Glass", 1.701, 39, 3.20},
    {"Schott 1.8 Glass", 1.795, 35, 3.60},
    {"Schott 1.9 Glass", 1.886, 31, 4.02},
}};

}  // namespace kavenda
