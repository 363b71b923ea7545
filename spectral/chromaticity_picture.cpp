#include "spectral/chromaticity_picture.h"

#include "spectral/display_color.h"

#include <vector>

namespace kavenda {
namespace {

constexpr int kPictureWidth = 497;
constexpr int kPictureHeight = 457;
constexpr double kLeftX = -0.1;
constexpr double kRightX = 1.0;
constexpr double kTopY = 0.95;
constexpr double kBottomY = -0.1;

// The picture row by row: each row is tested against the few places where
// the locus crosses it, not against the whole outline.
QImage renderPicture()
{
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
    picture.fill(Qt::white);
    for (int row = 0; row < kPictureHeight; ++row) {
        // Each pixel shows the chromaticity at its centre.
        const double y = kTopY + (row + 0.5) * (kBottomY - kTopY) / kPictureHeight;
        const std::vector<double> crossings = spectralLocusCrossings(y);
        uchar* line = picture.scanLine(row);
        for (int column = 0; column < kPictureWidth; ++column) {
            const double x = kLeftX + (column + 0.5) * (kRightX - kLeftX) / kPictureWidth;
            if (!insideByCrossings(crossings, x))
                continue;
            const Rgb8 color = chromaticityColor(x, y);
            uchar* pixel = line + 3 * column;
            pixel[0] = static_cast<uchar>(color.red);
            pixel[1] = static_cast<uchar>(color.green);
            pixel[2] = static_cast<uchar>(color.blue);
        }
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
