/*
 * Checks contrastRatio against known colour pairs and for symmetry, then checks readableOn. That
 * function keeps a colour that already reads on a background and otherwise moves it until its
 * contrast reaches kReadableContrast.
 */
#include "ui/text_contrast.h"

#include <gtest/gtest.h>

namespace kavenda {
namespace {

struct ContrastCase {
    const char* name;
    QColor a;
    QColor b;
    double ratio;
};

// Ratios as published for these pairs (WCAG 2.x understanding documents and
// the common contrast checkers): black on white is the greatest, 21:1, and
// #777777 on white falls just short of 4.5:1.
TEST(TextContrast, RatiosOfKnownPairs)
{
    const ContrastCase cases[] = {
        {"black on white", Qt::black, Qt::white, 21.0},
        {"same colour", QColor(53, 53, 53), QColor(53, 53, 53), 1.0},
        {"pure blue on white", QColor(0, 0, 255), Qt::white, 8.59},
        {"grey 777 on white", QColor(119, 119, 119), Qt::white, 4.48},
        {"navy on white", QColor(0, 0, 128), Qt::white, 16.01},
    };
    for (const ContrastCase& c : cases) {
        // A tolerance of 0.005 matches ratios given to two decimal places.
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.005) << c.name;
        // The ratio must not depend on which colour is the text.
        EXPECT_DOUBLE_EQ(contrastRatio(c.a, c.b), contrastRatio(c.b, c.a)) << c.name;
    }
}

TEST(TextContrast, ReadableColourIsKeptOrLightenedOnDark)
{
    const QColor navy(0, 0, 128);
    EXPECT_EQ(readableOn(navy, Qt::white), navy) << "navy already reads on white";
    EXPECT_EQ(readableOn(navy, QColor(240, 240, 240)), navy);
    // Three darkening backgrounds, down to black, on which navy alone falls short.
    for (const QColor dark : {QColor(53, 53, 53), QColor(30, 30, 30), QColor(0, 0, 0)}) {
        const QColor shown = readableOn(navy, dark);
        EXPECT_GE(contrastRatio(shown, dark), kReadableContrast) << dark.name().toStdString();
        // The adjusted colour must keep its hue, here blue over red.
        EXPECT_GT(shown.blue(), shown.red()) << "still a blue";
    }
    const QColor yellow(255, 255, 128);
    // Yellow on white takes the other direction: it must darken until it reads.
    EXPECT_GE(contrastRatio(readableOn(yellow, Qt::white), Qt::white), kReadableContrast)
        << "a light colour darkens on a light background";
}

}  // namespace
}  // namespace kavenda
