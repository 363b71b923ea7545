#include "ui/ellipse_stamps.h"
#include "tests/support/case_name.h"

#include <QPainter>
#include <gtest/gtest.h>

// A stamped ellipse must set exactly the pixels that drawing it sets, at
// fractional positions, with wide pens, filled or not, cut by the image's
// edge, at every device pixel ratio; and drawing a stamp kept from an
// earlier redraw must set them again.

namespace kavenda {
namespace {

using kavenda::PrintTo;

struct EllipseCase {
    const char* name;
    qreal ratio;
    QRectF bounds;  // logical pixels, on an image of 60 x 40
    qreal penWidth;
    QColor fill;  // an invalid colour: not filled
};

const EllipseCase kEllipses[] = {
    {"WholePixelsAtScale1", 1.0, {10.0, 10.0, 8.0, 8.0}, 1.0, {}},
    {"FractionalAtScale1", 1.0, {10.37, 9.81, 7.9, 8.2}, 1.0, {}},
    {"FractionalAtRatio3", 3.0, {10.37, 9.81, 7.9, 8.2}, 1.0, {}},
    {"FilledAtRatio3", 3.0, {20.123, 15.456, 6.0, 6.0}, 1.0, QColor(Qt::white)},
    {"FlatAtRatio2", 2.0, {5.5, 20.25, 14.0, 3.3}, 1.0, {}},
    {"WidePenAtRatio3", 3.0, {30.01, 12.99, 9.0, 9.0}, 3.0, QColor(0, 155, 0)},
    {"CutByTheLeftEdgeAtRatio3", 3.0, {-3.3, 5.7, 8.0, 8.0}, 1.0, {}},
    {"CutByTheFootAtRatio3", 3.0, {40.2, 35.6, 8.0, 8.0}, 1.0, QColor(Qt::yellow)},
    {"TooLargeToStampAtRatio3", 3.0, {2.0, 2.0, 55.0, 35.0}, 1.0, {}},
};

QImage blankImage(qreal ratio)
{
    QImage image(QSize(60, 40) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(240, 240, 240));
    return image;
}

void setUp(QPainter& painter, const EllipseCase& row)
{
    painter.setPen(QPen(QColor(0, 0, 155), row.penWidth));
    painter.setBrush(row.fill.isValid() ? QBrush(row.fill) : QBrush(Qt::NoBrush));
}

class EllipseStampsMatch : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseStampsMatch, DrawingTheEllipse)
{
    const EllipseCase& row = GetParam();
    QImage drawn = blankImage(row.ratio);
    {
        QPainter painter(&drawn);
        setUp(painter, row);
        painter.drawEllipse(row.bounds);
    }
    EllipseStamps stamps;
    for (int redraw = 0; redraw < 2; ++redraw) {
        QImage stamped = blankImage(row.ratio);
        {
            QPainter painter(&stamped);
            setUp(painter, row);
            stamps.draw(painter, stamped, row.bounds);
        }
        stamps.endRedraw();
        EXPECT_TRUE(stamped == drawn) << "redraw " << redraw;
    }
    EXPECT_FALSE(drawn == blankImage(row.ratio)) << "the ellipse fell outside the image";
}

INSTANTIATE_TEST_SUITE_P(Ellipses, EllipseStampsMatch, ::testing::ValuesIn(kEllipses), rowName);

}  // namespace
}  // namespace kavenda
