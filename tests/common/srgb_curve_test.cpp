#include "common/srgb_curve.h"

#include <gtest/gtest.h>

namespace kavenda {
namespace {

// Worked by hand: ((v + 0.055) / 1.055)^2.4 above v = 0.04045, v / 12.92
// below it.
TEST(SrgbCurve, LinearLightOfEncodedValues)
{
    struct Row {
        const char* name;
        double encoded;
        double linear;
    };
    const Row rows[] = {
        {"black", 0.0, 0.0},
        {"straight segment, 0.02 / 12.92", 0.02, 0.0015479876160990713},
        {"the knee, 0.04045 / 12.92", 0.04045, 0.0031308049535603713},
        {"0.2", 0.2, 0.033104766570885055},
        {"half", 0.5, 0.21404114048223255},
        {"white", 1.0, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(srgbLinear(row.encoded), row.linear, 1e-15);
    }
}

// The two halves of the curve are each other's inverse, across the knee.
TEST(SrgbCurve, EncodingUndoesLinearisation)
{
    for (int i = 0; i <= 1000; ++i) {
        const double encoded = i / 1000.0;
        EXPECT_NEAR(srgbEncoded(srgbLinear(encoded)), encoded, 1e-12) << encoded;
    }
}

}  // namespace
}  // namespace kavenda
