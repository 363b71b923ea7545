#include "spectral/chromaticity_picture.h"

#include "spectral/display_color.h"

namespace kavenda {
namespace {

constexpr int kPictureWidth = 497;
constexpr int kPictureHeight = 457;
constexpr double kLeftX = -0.1;
constexpr double kRightX = 1.0;
constexpr double kTopY = 0.95;
constexpr double kBottomY = -0.1;

QImage renderPicture()
{
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
    picture.fill(Qt::white);
    for (int row = 0; row < kPictureHeight; ++row) {
        // Each pixel shows the chromaticity at its centre.
        const double y = kTopY + (row + 0.5) * (kBottomY - kTopY) / kPictureHeight;
        for (int column = 0; column < kPictureWidth; ++column) {
            const double x = kLeftX + (column + 0.5) * (kRightX - kLeftX) / kPictureWidth;
            if (!insideSpectralLocus(x, y))
                continue;
            const Rgb8 color = chromaticityColor(x, y);
            picture.setPixelColor(column, row, QColor(color.red, color.green, color.blue));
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
