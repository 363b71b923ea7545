#include "app/menu_pictures.h"

#include <QColor>
#include <QRect>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

bool isWhite(const QColor& color)
{
    return color.red() == 255 && color.green() == 255 && color.blue() == 255;
}

bool isBlack(const QColor& color)
{
    return color.red() < 60 && color.green() < 60 && color.blue() < 60;
}

// The pixels of a region given in logical pixels that pass a test.
int countPixels(const QImage& image, const QRect& logical, const std::function<bool(QColor)>& test)
{
    const double ratio = image.devicePixelRatio();
    const QRect region(static_cast<int>(std::lround(logical.x() * ratio)),
                       static_cast<int>(std::lround(logical.y() * ratio)),
                       static_cast<int>(std::lround(logical.width() * ratio)),
                       static_cast<int>(std::lround(logical.height() * ratio)));
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

class MenuPictureTest : public testing::TestWithParam<MenuSubject> {};

TEST_P(MenuPictureTest, DrawingLeftHeadingRightOnWhite)
{
    const QImage picture = menuPicture(GetParam());
    ASSERT_EQ(picture.deviceIndependentSize().toSize(), QSize(270, 80));

    // White corners.
    EXPECT_TRUE(isWhite(picture.pixelColor(0, 0)));
    EXPECT_TRUE(isWhite(picture.pixelColor(picture.width() - 1, picture.height() - 1)));

    // A drawing at the left, clear of the heading.
    EXPECT_GT(countPixels(picture, QRect(0, 0, 90, 80), [](QColor c) { return !isWhite(c); }), 300);
    EXPECT_EQ(countPixels(picture, QRect(91, 0, 5, 80), [](QColor c) { return !isWhite(c); }), 0);

    // Black heading text on two lines, each above or below the middle, and
    // nothing reaching the right edge.
    EXPECT_GT(countPixels(picture, QRect(96, 0, 174, 40), isBlack), 60);
    EXPECT_GT(countPixels(picture, QRect(96, 40, 174, 40), isBlack), 60);
    EXPECT_EQ(countPixels(picture, QRect(262, 0, 8, 80), [](QColor c) { return !isWhite(c); }), 0);
}

INSTANTIATE_TEST_SUITE_P(AllSubjects, MenuPictureTest,
                         testing::Values(MenuSubject::optical, MenuSubject::spectral,
                                         MenuSubject::prescription, MenuSubject::geometrical,
                                         MenuSubject::tscherning, MenuSubject::progressive));

}  // namespace
}  // namespace kavenda
