#include "ui/ellipse_stamps.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace kavenda {
namespace {

// Device pixels left around the stroke's half width, so that no set pixel
// falls outside the stamp.
constexpr int kStampMargin = 2;
// Stamps are for marks: a larger ellipse (a mirror's outline, a lens's
// rim) is seldom redrawn in the same place and would make a large image.
constexpr qreal kLargestStamp = 128.0;  // device pixels across

bool opaque(const QBrush& brush)
{
    return brush.style() == Qt::NoBrush || (brush.style() == Qt::SolidPattern && brush.color().alpha() == 255);
}

// Draws the ellipse on a transparent image, through the plot's scale shifted
// by whole device pixels so that the bounds' pixels start at the stamp's corner.
QImage stampImage(const QRectF& device, const QPoint& offset, const QRectF& bounds, const QPen& pen,
                  const QBrush& brush, qreal ratio)
{
    const QRect covered(offset, QPoint(static_cast<int>(std::ceil(device.right())),
                                       static_cast<int>(std::ceil(device.bottom()))));
    QImage pixels(covered.size() + QSize(kStampMargin, kStampMargin), QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setTransform(QTransform(ratio, 0.0, 0.0, ratio, -offset.x(), -offset.y()));
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.drawEllipse(bounds);
    return pixels;
}

// Copies the stamp's set pixels onto the image, within its edges.
void stamp(QImage& image, const QImage& pixels, const QPoint& offset)
{
    const QRect onImage = QRect(offset, pixels.size()).intersected(image.rect());
    for (int y = onImage.top(); y <= onImage.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(y - offset.y())) - offset.x();
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = onImage.left(); x <= onImage.right(); ++x)
            if (qAlpha(from[x]) != 0)
                to[x] = from[x];
    }
}

}  // namespace

EllipseStamps::Stamp EllipseStamps::makeStamp(const Key& key, qreal ratio)
{
    const QRectF device(key.bounds.topLeft() * ratio, key.bounds.size() * ratio);
    const qreal reach = key.pen.style() == Qt::NoPen ? 0.0 : key.pen.widthF() * ratio / 2.0;
    const QPoint offset(static_cast<int>(std::floor(device.left() - reach)) - kStampMargin,
                        static_cast<int>(std::floor(device.top() - reach)) - kStampMargin);
    const QRectF reached = device.adjusted(-reach, -reach, reach, reach);
    return Stamp{stampImage(reached, offset, key.bounds, key.pen, key.brush, ratio), offset};
}

void EllipseStamps::draw(QPainter& painter, QImage& image, const QRectF& bounds)
{
    const QPen& pen = painter.pen();
    const QBrush& brush = painter.brush();
    const bool format = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
    const qreal across = std::max(bounds.width(), bounds.height()) * image.devicePixelRatio();
    if (!format || !opaque(brush) || !opaque(pen.brush()) || painter.testRenderHint(QPainter::Antialiasing)
        || !(across <= kLargestStamp)) {
        painter.drawEllipse(bounds);
        return;
    }
    const Key key{bounds, pen, brush};
    const Stamp& made = stamps_.get(key, [&] { return makeStamp(key, image.devicePixelRatio()); });
    stamp(image, made.pixels, made.offset);
}

void EllipseStamps::endRedraw()
{
    stamps_.endRedraw();
}

void EllipseStamps::clear()
{
    stamps_.clear();
}

}  // namespace kavenda
