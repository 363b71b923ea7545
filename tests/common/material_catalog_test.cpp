/*
 * Checks the lens material table at fixed rows near its start, middle and end. It also checks that
 * two trade names are kept as separate rows with identical figures, that an index displays with
 * three decimals, and that every row passes physical bounds.
 */
#include "common/format_value.h"
#include "common/material_catalog.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

TEST(MaterialCatalog, StartsWithCr39AndEndsWithTheGlasses)
{
    EXPECT_EQ(materialCatalog[0].name, "CR-39 Plastic");
    EXPECT_DOUBLE_EQ(materialCatalog[0].refractiveIndex, 1.499);
    EXPECT_DOUBLE_EQ(materialCatalog[0].abbeValue, 58);
    EXPECT_DOUBLE_EQ(materialCatalog[0].density, 1.32);
    EXPECT_EQ(materialCatalog[14].name, "MR-174 1.74 Plastic");
    EXPECT_EQ(materialCatalog[15].name, "Crown Glass");
    EXPECT_DOUBLE_EQ(materialCatalog[19].refractiveIndex, 1.886);
    EXPECT_DOUBLE_EQ(materialCatalog[19].density, 4.02);
}

TEST(MaterialCatalog, TwoTradeNamesOfOneMaterialStayTwoRows)
{
    const LensMaterial& trivex = materialCatalog[2];
    const LensMaterial& nxt = materialCatalog[3];
    EXPECT_EQ(trivex.name, "Trivex Plastic");
    EXPECT_EQ(nxt.name, "NXT Plastic");
    // Exact equality rather than DOUBLE_EQ: the two rows must hold bit-identical figures, not
    // merely close ones.
    EXPECT_EQ(trivex.refractiveIndex, nxt.refractiveIndex);
    EXPECT_EQ(trivex.abbeValue, nxt.abbeValue);
    EXPECT_EQ(trivex.density, nxt.density);
}

TEST(MaterialCatalog, IndicesShowWithThreeDecimals)
{
    EXPECT_EQ(materialCatalog[7].name, "Hi-Vex Plastic");
    // The "0.000" pattern keeps the trailing zero, so an index stored as 1.56 shows as "1.560".
    EXPECT_EQ(formatValue(materialCatalog[7].refractiveIndex, "0.000"), "1.560");
}

// Physical plausibility of every row: spectacle materials lie between 1.49
// and 1.9 in index, carry whole Abbe values, and glasses are the dense rows.
TEST(MaterialCatalog, EveryRowIsAPlausibleLensMaterial)
{
    for (int row = 0; row < kMaterialCount; ++row) {
        const LensMaterial& m = materialCatalog[row];
        SCOPED_TRACE(std::string(m.name));
        EXPECT_GE(m.refractiveIndex, 1.49);
        EXPECT_LE(m.refractiveIndex, 1.9);
        // A value equals its floor only when it is whole, so 58.5 would fail here.
        EXPECT_EQ(m.abbeValue, std::floor(m.abbeValue));
        // Rows below 15 must not exceed 2.0 and rows from 15 on must exceed it, so one misplaced
        // dense row fails on both sides of the split.
        EXPECT_EQ(m.density > 2.0, row >= 15);
    }
}

}  // namespace
}  // namespace kavenda
