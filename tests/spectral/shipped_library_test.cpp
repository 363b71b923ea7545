/*
 * Checks the filter library installed with the program against what its entries claim to be. SetUp
 * loads the library with loadFilterData before every test, and rated() rates one entry with
 * calcSpectral, using the first illuminantTable entry and the ISO solar UV weighting. The tests
 * find entries either by exact name through named(), or by scanning the whole list for a name
 * prefix or for companion offsets. Each test then compares the ratings with the range its
 * material, tint category or photochromic pair should give.
 */
#include "spectral/filter_files.h"
#include "spectral/transmittance_ratings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kavenda {
namespace {

// The filter library installed with the program, as its script wrote it.
class ShippedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp stops the test before its body runs, so no test reads a list
        // that half-loaded after a read error.
        report = loadFilterData(KAVENDA_SPECTRAL_DATA, filters);
        ASSERT_FALSE(report.readError);
    }

    // Linear search that returns the first entry with exactly this name, or nullptr when there is
    // none. Callers assert on the result before dereferencing it.
    const LensFilter* named(const std::string& name) const
    {
        for (const LensFilter& filter : filters) {
            if (filter.name == name)
                return &filter;
        }
        return nullptr;
    }

    FilterResults rated(const LensFilter& filter) const
    {
        return calcSpectral(filter, illuminantTable[0], UvStandard::isoSolar);
    }

    FilterList filters;
    LoadReport report;
};

TEST_F(ShippedLibrary, ReadsCleanlyWithRoomForUserFilters)
{
    // The count must lie between 35 and 50, which bounds how many entries the library may hold.
    EXPECT_GE(filters.size(), 35u);
    EXPECT_LE(filters.size(), 50u);
    std::set<std::string> names;
    for (const LensFilter& filter : filters) {
        SCOPED_TRACE(filter.name);
        // std::set::insert returns false in .second when the name is already present, so each
        // duplicate name fails here once.
        EXPECT_TRUE(names.insert(filter.name).second) << "names are unique";
        // Every entry must rate without throwing, not just the entries that later tests pick by
        // name.
        EXPECT_NO_THROW(rated(filter));
        EXPECT_GE(filter.refractiveIndex, 1.4);
        EXPECT_LE(filter.refractiveIndex, 1.9);
    }
}

// UV cut-offs of the clear materials: CR-39 near 355 nm, polycarbonate near
// 380 nm, the high-index plastics from 385 to 400 nm, crown glass passing UVB.
TEST_F(ShippedLibrary, ClearMaterialsHaveTheirUvEdges)
{
    struct Row {
        const char* name;
        double lowest;   // nm
        double highest;  // nm
    };
    const Row rows[] = {
        {"CR-39 Plastic, Clear", 350, 360},       {"Polycarbonate, Clear", 378, 385},
        {"Trivex Plastic, Clear", 385, 400},      {"MR-8 1.6 Plastic, Clear", 385, 400},
        {"MR-7 1.67 Plastic, Clear", 385, 400},   {"MR-174 1.74 Plastic, Clear", 390, 400},
        {"Crown Glass, Clear", 280, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LensFilter* filter = named(row.name);
        ASSERT_NE(filter, nullptr);
        const FilterResults results = rated(*filter);
        EXPECT_GE(results.uvCutoff, row.lowest);
        EXPECT_LE(results.uvCutoff, row.highest);
        // Every clear material must rate as category 0.
        EXPECT_EQ(results.category, "0");
    }
    // This lookup needs no check, because the loop's ASSERT_NE already ended the test if Crown
    // Glass were missing. Its cut-off of 280 to 300 nm lets UVB through.
    EXPECT_GT(rated(*named("Crown Glass, Clear")).uvbTransmittance, 5.0);
}

// Grey, brown and green sun tints in each category, as their names say.
TEST_F(ShippedLibrary, SunTintsCoverEveryCategory)
{
    for (const char* colour : {"Grey", "Brown", "Green"}) {
        std::set<std::string> categories;
        for (const LensFilter& filter : filters) {
            const std::string prefix = std::string(colour) + " Sun Tint, Category ";
            // rfind with position 0 only matches at the start, so this is a starts-with test on
            // the name.
            if (filter.name.rfind(prefix, 0) != 0)
                continue;
            // Takes the one character after the prefix. For example, "Grey Sun Tint, Category 3"
            // gives "3", so only single-digit categories are read.
            const std::string category = filter.name.substr(prefix.size(), 1);
            EXPECT_EQ(rated(filter).category, category) << filter.name;
            EXPECT_LT(rated(filter).uvaTransmittance, 1.0) << filter.name << " blocks UVA";
            categories.insert(category);
        }
        // Each colour must have one tint in every category from 0 to 4.
        EXPECT_EQ(categories, (std::set<std::string>{"0", "1", "2", "3", "4"})) << colour;
    }
}

// Each photochromic lens is a faded entry followed by its activated entry,
// pointing at each other, the activated one darker.
TEST_F(ShippedLibrary, PhotochromicPairsPointAtEachOther)
{
    int pairs = 0;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        // An offset of 0 means the entry has no companion.
        if (filters[i].companionOffset == 0)
            continue;
        SCOPED_TRACE(filters[i].name);
        // The faded entry must point one step forward, so the scan always meets it before its
        // activated partner.
        ASSERT_EQ(filters[i].companionOffset, 1);
        ASSERT_LT(i + 1, filters.size());
        EXPECT_EQ(filters[i + 1].companionOffset, -1);
        EXPECT_NE(filters[i].name.find("(Faded)"), std::string::npos);
        EXPECT_NE(filters[i + 1].name.find("(Activated)"), std::string::npos);
        EXPECT_GT(rated(filters[i]).luminousTransmittance, 80.0);
        EXPECT_LT(rated(filters[i + 1]).luminousTransmittance, 20.0);
        ++pairs;
        // Skips the activated entry, whose offset of -1 would otherwise fail the check for 1
        // above.
        ++i;
    }
    EXPECT_GE(pairs, 2);
}

}  // namespace
}  // namespace kavenda
