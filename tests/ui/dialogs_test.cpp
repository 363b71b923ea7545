#include "ui/dialogs.h"

#include <gtest/gtest.h>

namespace kavenda {
namespace {

TEST(FileFilters, DescriptionPatternPairsBecomeQtFilters)
{
    EXPECT_EQ(qtFileFilter("Bitmap (*.bmp)|*.bmp"), "Bitmap (*.bmp)");
    EXPECT_EQ(qtFileFilter("Bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png"),
              "Bitmap (*.bmp);;PNG image (*.png)");
    EXPECT_EQ(qtFileFilter("Comma Delimited|*.csv;*.txt"), "Comma Delimited (*.csv *.txt)");
}

TEST(FileFilters, DefaultExtensionOnlyForNamesWithoutOne)
{
    EXPECT_EQ(withDefaultExtension("/tmp/plot", "bmp"), "/tmp/plot.bmp");
    EXPECT_EQ(withDefaultExtension("/tmp/plot.png", "bmp"), "/tmp/plot.png");
    EXPECT_EQ(withDefaultExtension("/tmp/v1.2/plot", "bmp"), "/tmp/v1.2/plot.bmp");
}

}  // namespace
}  // namespace kavenda
