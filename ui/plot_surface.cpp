#include "ui/plot_surface.h"

#include "common/angles.h"
#include "common/vector_registers.h"
#include "ui/atomic_write.h"
#include "ui/ui_font.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <cstring>

namespace kavenda {
namespace {

// JPEG's default quality (75) blurs the one-pixel lines and small texts of
// a plot; at this quality they stay sharp to the eye.
constexpr int kJpegQuality = 95;

Qt::PenStyle qtPenStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::dash:
        return Qt::DashLine;
    case PenStyle::dot:
        return Qt::DotLine;
    case PenStyle::dashDot:
        return Qt::DashDotLine;
    case PenStyle::dashDotDot:
        return Qt::DashDotDotLine;
    case PenStyle::transparent:
        return Qt::NoPen;
    case PenStyle::solid:
    case PenStyle::insideSolid:
        break;
    }
    return Qt::SolidLine;
}

// A paint device's size in logical pixels: its pixels over its pixel ratio.
QSizeF logicalSize(const QPaintDevice& device)
{
    return QSizeF(device.width(), device.height()) / device.devicePixelRatioF();
}

// Qt measures arcs in sixteenths of a degree.
int sixteenthsOfDegree(double radians)
{
    return static_cast<int>(std::lround(radToDeg(radians) * 16.0));
}

}  // namespace

PlotSurface::PlotSurface(QWidget* parent) : QWidget(parent)
{
    setFont(interfaceFont());
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The image takes the widget's size at the first clear, drawing or
    // resize: a plot is placed before it is drawn, and filling an image of
    // a new widget's default size first costs more than a small plot's redraw.
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

bool PlotSurface::imageFitsWidget() const
{
    return qFuzzyCompare(image_.devicePixelRatio(), devicePixelRatioF())
           && image_.deviceIndependentSize().toSize() == size().expandedTo(QSize(1, 1));
}

void PlotSurface::setScale(double left, double top, double right, double bottom)
{
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

QSize PlotSurface::pixelSize() const
{
    return size().expandedTo(QSize(1, 1)) * devicePixelRatioF();
}

void PlotSurface::resetImage()
{
    finishScreenDrawing();
    image_ = QImage(pixelSize(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(devicePixelRatioF());
    image_.fill(Qt::white);
    texts_.clear();
    ellipses_.clear();
    update();
}

// Ends the screen image's last redraw, dropping what it kept and did not
// draw again, and fits the image to the widget.
void PlotSurface::startScreenRedraw()
{
    kept_ = nullptr;
    finishScreenDrawing();
    texts_.endRedraw();
    ellipses_.endRedraw();
    if (!imageFitsWidget())
        resetImage();
    update();
}

void PlotSurface::clear()
{
    if (!drawsOnScreen()) {
        painter().fillRect(QRectF(QPointF(0, 0), targetSize()), Qt::white);
        return;
    }
    startScreenRedraw();
    image_.fill(Qt::white);
    clearUpperVectorRegisters();
}

// Copying a picture of the image's own pixels spares wiping the image and
// blending the picture over it, which at a high device pixel ratio costs as
// much as the rest of a redraw.
void PlotSurface::clear(const QImage& background)
{
    const bool copied = drawsOnScreen() && background.size() == pixelSize() && background.format() == image_.format()
                        && background.bytesPerLine() == image_.bytesPerLine();
    if (!copied) {
        clear();
        paintPicture(background);
        return;
    }
    startScreenRedraw();
    std::memcpy(image_.bits(), background.constBits(), static_cast<std::size_t>(background.sizeInBytes()));
    clearUpperVectorRegisters();
}

void PlotSurface::drawOn(QPaintDevice& device)
{
    endDrawing();
    target_ = &device;
}

void PlotSurface::drawOn(QPainter& painter)
{
    endDrawing();
    painter.save();
    external_ = &painter;
}

bool PlotSurface::endDrawing()
{
    if (external_) {
        external_->restore();
        external_ = nullptr;
        return true;
    }
    const bool ended = endPainter();
    target_ = nullptr;
    return ended;
}

QPainter& PlotSurface::painter()
{
    if (external_)
        return *external_;
    if (!painter_.isActive()) {
        if (target_) {
            painter_.begin(target_);
        } else {
            if (!imageFitsWidget())
                resetImage();
            painter_.begin(&image_);
            update();
        }
    }
    return painter_;
}

void PlotSurface::finishScreenDrawing() const
{
    if (drawsOnScreen())
        endPainter();
}

bool PlotSurface::endPainter() const
{
    if (!painter_.isActive())
        return true;
    const bool ended = painter_.end();
    // Qt's painting may leave the wide vector registers dirty, which slows
    // the plain floating point of the calculations that follow a redraw.
    clearUpperVectorRegisters();
    return ended;
}

const QImage& PlotSurface::image() const
{
    drawKept();
    finishScreenDrawing();
    return image_;
}

void PlotSurface::drawWhenSeen(std::function<void()> draw)
{
    if (drawsOnScreen() && !isVisibleTo(window())) {
        kept_ = std::move(draw);
        return;
    }
    draw();
}

// Not while the redraws go to another device: the kept one is for the screen.
void PlotSurface::drawKept() const
{
    if (!kept_ || !drawsOnScreen())
        return;
    const std::function<void()> draw = std::move(kept_);
    kept_ = nullptr;
    draw();
}

// The logical size of the target: the device's own on a device named by
// drawOn, else the widget's (on the screen image and through a lent painter).
QSizeF PlotSurface::targetSize() const
{
    return target_ ? logicalSize(*target_) : QSizeF(size());
}

QPointF PlotSurface::toPixels(double x, double y) const
{
    const QSizeF target = targetSize();
    return QPointF((x - left_) / (right_ - left_) * target.width(),
                   (y - top_) / (bottom_ - top_) * target.height());
}

QPointF PlotSurface::toUser(const QPointF& pixel) const
{
    return QPointF(left_ + pixel.x() / width() * (right_ - left_),
                   top_ + pixel.y() / height() * (bottom_ - top_));
}

double PlotSurface::pixelsPerUnitX() const
{
    return targetSize().width() / std::fabs(right_ - left_);
}

// Pen widths are logical pixels, so lines keep their weight on high-DPI
// screens where the image has more device pixels.
QPen PlotSurface::pen() const
{
    return QPen(penColor_, penWidth_, qtPenStyle(penStyle_));
}

QBrush PlotSurface::fillBrush() const
{
    return fillStyle_ == FillStyle::solid ? QBrush(fillColor_) : QBrush(Qt::NoBrush);
}

void PlotSurface::drawLine(double x1, double y1, double x2, double y2)
{
    QPainter& p = painter();
    p.setPen(pen());
    p.drawLine(toPixels(x1, y1), toPixels(x2, y2));
    current_ = QPointF(x2, y2);
}

void PlotSurface::drawLineTo(double x, double y)
{
    drawLine(current_.x(), current_.y(), x, y);
}

void PlotSurface::drawLineBy(double dx, double dy)
{
    drawLine(current_.x(), current_.y(), current_.x() + dx, current_.y() + dy);
}

void PlotSurface::drawPolyline(const QPolygonF& points)
{
    if (points.isEmpty())
        return;
    QPolygonF pixels;
    pixels.reserve(points.size());
    for (const QPointF& point : points)
        pixels << toPixels(point.x(), point.y());
    QPainter& p = painter();
    p.setPen(pen());
    p.drawPolyline(pixels);
    current_ = points.back();
}

void PlotSurface::drawBox(double x1, double y1, double x2, double y2, bool filledWithPen)
{
    const QRectF box = QRectF(toPixels(x1, y1), toPixels(x2, y2)).normalized();
    QPainter& p = painter();
    if (filledWithPen) {
        p.fillRect(box, penColor_);
    } else {
        p.setPen(pen());
        p.setBrush(fillBrush());
        p.drawRect(box);
    }
    current_ = QPointF(x2, y2);
}

void PlotSurface::drawBoxSized(double x, double y, double width, double height, bool filledWithPen)
{
    drawBox(x, y, x + width, y + height, filledWithPen);
}

void PlotSurface::drawCircle(double x, double y, double radius)
{
    drawEllipse(x, y, radius, 1.0);
}

void PlotSurface::drawEllipse(double x, double y, double radius, double aspect)
{
    drawArc(x, y, radius, 0.0, 0.0, aspect);
}

void PlotSurface::drawArc(double x, double y, double radius, double startAngle, double endAngle,
                          double aspect)
{
    // The radius is the larger semi-axis: horizontal for flat ellipses,
    // vertical for tall ones.
    double rx = radius * pixelsPerUnitX();
    double ry = rx;
    if (aspect <= 1.0)
        ry = rx * aspect;
    else
        rx = ry / aspect;
    const QPointF centre = toPixels(x, y);
    const QRectF bounds(centre.x() - rx, centre.y() - ry, 2.0 * rx, 2.0 * ry);

    QPainter& p = painter();
    p.setPen(pen());
    if (startAngle == endAngle) {
        p.setBrush(fillBrush());
        if (!drawsOnScreen())
            p.drawEllipse(bounds);
        else
            ellipses_.draw(p, image_, bounds);
    } else {
        double span = endAngle - startAngle;
        if (span < 0.0)
            span += 2.0 * kPi;
        p.drawArc(bounds, sixteenthsOfDegree(startAngle), sixteenthsOfDegree(span));
    }
    current_ = QPointF(x, y);
}

void PlotSurface::setPoint(double x, double y)
{
    QPainter& p = painter();
    p.setPen(QPen(penColor_, penWidth_));
    p.drawPoint(toPixels(x, y));
    current_ = QPointF(x, y);
}

// The screen image draws its labels from layouts kept between redraws;
// another device lays each text out afresh, at its own resolution.
void PlotSurface::drawText(double x, double y, const QString& text)
{
    const QPointF anchor = toPixels(x, y);
    QPainter& p = painter();
    p.setPen(penColor_);
    if (drawsOnScreen()) {
        texts_.draw(p, anchor, text, font());
        return;
    }
    p.setFont(textFont(p));
    p.drawText(QRectF(anchor, QSizeF(4096.0, 4096.0)), Qt::AlignLeft | Qt::AlignTop, text);
}

double PlotSurface::textWidth(const QString& text) const
{
    return QFontMetricsF(font()).horizontalAdvance(text) / pixelsPerUnitX();
}

double PlotSurface::textHeight(const QString& text) const
{
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    return lines * QFontMetricsF(font()).height() / (targetSize().height() / std::fabs(bottom_ - top_));
}

// A painter sizes a font in points by its device's resolution; a printer of
// 1200 dpi would make the plot's texts many times larger than the lines
// around them. The font is rescaled so that it keeps the size it has on the
// screen image, whose resolution the plot's pixels are measured in.
QFont PlotSurface::textFont(const QPainter& p) const
{
    QFont f = font();
    const int deviceDpi = p.device()->logicalDpiY();
    const int imageDpi = image_.logicalDpiY();
    if (f.pointSizeF() > 0.0 && deviceDpi > 0 && deviceDpi != imageDpi)
        f.setPointSizeF(f.pointSizeF() * imageDpi / deviceDpi);
    return f;
}

void PlotSurface::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void PlotSurface::paintPicture(const QImage& picture)
{
    QPainter& p = painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), targetSize()), picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

QColor PlotSurface::colorAt(double x, double y) const
{
    drawKept();
    finishScreenDrawing();
    const QPointF pixel = toPixels(x, y) * image_.devicePixelRatio();
    const QPoint p(static_cast<int>(std::floor(pixel.x())), static_cast<int>(std::floor(pixel.y())));
    if (!image_.rect().contains(p))
        return QColor();
    return image_.pixelColor(p);
}

// Formats other than JPEG take no quality (-1).
WriteResult PlotSurface::saveImage(const QString& path, const char* format) const
{
    const int quality = std::strcmp(format, "JPEG") == 0 ? kJpegQuality : -1;
    return writeAtomically(path, [this, format, quality](QIODevice& file) {
        return image().save(&file, format, quality);
    });
}

void PlotSurface::paintEvent(QPaintEvent*)
{
    drawKept();
    finishScreenDrawing();
    {
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), image_);
    }
    clearUpperVectorRegisters();
}

void PlotSurface::showEvent(QShowEvent*)
{
    drawKept();
}

// A hidden widget receives its first resize only when shown: a drawing made
// before that, at the final size, must survive it.
void PlotSurface::resizeEvent(QResizeEvent*)
{
    if (image_.deviceIndependentSize().toSize() != size().expandedTo(QSize(1, 1)))
        resetImage();
}

void PlotSurface::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = toUser(event->position());
    emit mouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void PlotSurface::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = toUser(event->position());
    emit mouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

}  // namespace kavenda
