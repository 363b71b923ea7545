#include "common/calc_error.h"
#include "progressive/cyl_width.h"
#include "tests/progressive/test_designs.h"

#include <gtest/gtest.h>

namespace kavenda {
namespace {

TEST(CylWidth, RowsOfTheReferencePoints)
{
    struct Case {
        const char* name;
        ProgressiveDesign design;
        double y;
        double width;  // mm
    };
    const Case cases[] = {
        // The window's start-up design reads 15.0 mm at both reference points.
        {"default design at the DRP", design(SurfaceType::volkSpratt, 2.0, 15.0), 5.0, 15.0},
        {"default design at the NRP", design(SurfaceType::volkSpratt, 2.0, 15.0), -10.0, 15.0},
        // A flat surface never reaches 1 D: the search stops at the first
        // step at or past the half-chord, sqrt(625 - 25) = 24.49 mm at
        // y = 5 and 25 mm at y = 0.
        {"flat surface on the DRP row", design(SurfaceType{0}, 2.0, 15.0), 5.0, 49.0},
        {"flat surface on the centre row", design(SurfaceType{0}, 2.0, 15.0), 0.0, 50.0},
        // With no add the offsets of 0.05 and 0.0625 D alone stay under 1 D.
        {"zero add, 5 mm corridor, NRP row", design(SurfaceType::volkSpratt, 0.0, 5.0), 0.0, 50.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(calcCylWidth(c.design, c.y, 1.0), c.width, 1e-9) << c.name;
}

TEST(CylWidth, AThresholdReachedAtTheFirstStepGivesTwoTenths)
{
    // The first point analysed is x = 0.1 mm, never the centre line.
    const ProgressiveDesign d = design(SurfaceType::elephantTrunk, 3.0, 5.0);
    EXPECT_NEAR(calcCylWidth(d, -5.0, 0.0), 0.2, 1e-12);
    EXPECT_NEAR(calcCylWidth(d, -5.0, 0.001), 0.2, 1e-12);
}

TEST(CylWidth, ARowOffTheLensIsACalculationError)
{
    EXPECT_THROW(calcCylWidth(design(SurfaceType::volkSpratt, 2.0, 15.0), -26.0, 1.0), CalcError);
}

}  // namespace
}  // namespace kavenda
