#include "spectral/chromaticity_picture.h"

#include "spectral/display_color.h"

#include <algorithm>
#include <vector>

namespace kavenda {
namespace {

constexpr int kPictureWidth = 497;
constexpr int kPictureHeight = 457;
constexpr double kLeftX = -0.1;
constexpr double kRightX = 1.0;
constexpr double kTopY = 0.95;
constexpr double kBottomY = -0.1;

// x at the centre of a column's pixels.
double columnX(int column)
{
    return kLeftX + (column + 0.5) * (kRightX - kLeftX) / kPictureWidth;
}

// The pixels of one row, left to right: a pixel lies inside the locus when
// an odd number of the row's crossings lie beyond its x (the even-odd rule
// of insideByCrossings), counted here by walking the crossings in order of x.
// Left of the first crossing and from the last on, every pixel is outside.
void renderRow(uchar* line, double y, const SrgbLevels& levels)
{
    std::vector<double> crossings = spectralLocusCrossings(y);
    if (crossings.empty())
        return;
    std::sort(crossings.begin(), crossings.end());
    // Two columns short of the first crossing, well clear of rounding.
    const double firstColumn = (crossings.front() - kLeftX) / (kRightX - kLeftX) * kPictureWidth - 2.0;
    std::size_t passed = 0;  // crossings at or left of x
    for (int column = std::max(0, static_cast<int>(firstColumn)); column < kPictureWidth; ++column) {
        const double x = columnX(column);
        while (passed < crossings.size() && crossings[passed] <= x)
            ++passed;
        if (passed == crossings.size())
            return;
        if ((crossings.size() - passed) % 2 == 0)
            continue;
        const Rgb8 color = chromaticityColor(x, y, levels);
        uchar* pixel = line + 3 * column;
        pixel[0] = static_cast<uchar>(color.red);
        pixel[1] = static_cast<uchar>(color.green);
        pixel[2] = static_cast<uchar>(color.blue);
    }
}

// The picture row by row: each row is tested against the few places where
// the locus crosses it, not against the whole outline.
QImage renderPicture()
{
    const SrgbLevels levels;
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
    picture.fill(Qt::white);
    for (int row = 0; row < kPictureHeight; ++row) {
        // Each pixel shows the chromaticity at its centre.
        const double y = kTopY + (row + 0.5) * (kBottomY - kTopY) / kPictureHeight;
        renderRow(picture.scanLine(row), y, levels);
    }
    return picture;
}

}  // namespace

const QImage& chromaticityPicture()
{
    static const QImage picture = renderPicture();
    return picture;
}

}  // namespace kavenda
