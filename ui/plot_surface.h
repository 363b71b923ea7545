#pragma once

#include "ui/atomic_write.h"
#include "ui/ellipse_stamps.h"
#include "ui/text_layout_cache.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QWidget>
#include <functional>

namespace kavenda {

// Line styles of the plot pen.
enum class PenStyle { solid = 0, dash = 1, dot = 2, dashDot = 3, dashDotDot = 4, transparent = 5, insideSolid = 6 };

// Whether closed shapes (circles, outlined boxes) are filled with the fill colour.
enum class FillStyle { solid, transparent };

// A white drawing area in user coordinates with a persistent image: what is
// drawn stays until clear(), is repainted from the image, and is what
// saveImage() writes. The image is kept at the screen's device pixel ratio
// so plots stay crisp on high-DPI screens. setScale() names the user
// coordinates of the corners, so y grows upwards when top > bottom.
//
// Lines, outlines, points and text use the pen colour; closed shapes are
// filled with the fill colour while the fill style is solid. Circle radii are
// in horizontal user units and circles stay round on screen.
//
// A redraw keeps one painter open on its target, from its first drawing call
// to its end: the next clear(), a paint event, a read of the image, a save,
// or endDrawing(). Opening a painter costs about as much as drawing a short
// line, so one painter per call would double the cost of a plot. The target
// is the screen image unless drawOn() names another paint device (an SVG
// generator, a PDF writer, a printer): the same drawing calls then draw
// there, with user coordinates spread over that device's size. drawOn() a
// painter already open elsewhere (one recording the whole window for print)
// draws in the plot's own logical pixels, which that painter's transform
// places. Texts keep the size they have on the screen image on any device.
class PlotSurface : public QWidget {
    Q_OBJECT
public:
    explicit PlotSurface(QWidget* parent = nullptr);

    void setScale(double left, double top, double right, double bottom);
    // Wipes the target white and starts a redraw.
    void clear();
    // Covers the target with the picture stretched over it instead of white
    // and starts a redraw. A picture of the screen image's own size in
    // device pixels and own format is copied onto it as it is.
    void clear(const QImage& background);
    // The screen image's size in device pixels at the widget's size.
    QSize pixelSize() const;

    // Sends the drawing calls that follow to the device, until endDrawing().
    // The device must outlive that call.
    void drawOn(QPaintDevice& device);
    // Sends them through the painter, in the plot's logical pixels, until
    // endDrawing(), which leaves the painter open and as it found it.
    void drawOn(QPainter& painter);
    // Calls `draw` now when the plot shows with its window or draws on
    // another device; a plot hidden behind another keeps it for its screen
    // image and draws when it is next shown or its image is read, so that it
    // skips the redraws nobody sees. A redraw onto the screen image in
    // between replaces the kept one.
    void drawWhenSeen(std::function<void()> draw);

    // Ends the redraw in progress: its painter closes (a painter given to
    // drawOn stays open), and the drawing calls that follow go to the screen
    // image again. Returns whether the painter closed cleanly (a vector
    // device writes its file then).
    bool endDrawing();

    void drawLine(double x1, double y1, double x2, double y2);
    void drawLineTo(double x, double y);
    void drawLineBy(double dx, double dy);
    // Lines through the points, in user coordinates, drawn as one path so that
    // a dashed pen keeps its pattern along the whole curve.
    void drawPolyline(const QPolygonF& points);
    // Box between two corners: outlined in the pen colour (and filled with
    // the fill colour when the fill style is solid), or filled in the pen colour.
    void drawBox(double x1, double y1, double x2, double y2, bool filledWithPen = false);
    void drawBoxSized(double x, double y, double width, double height, bool filledWithPen = false);
    void drawCircle(double x, double y, double radius);
    // Ellipse of the given aspect (vertical over horizontal radius); an arc from
    // startAngle to endAngle, radians counter-clockwise from +x, when they differ.
    void drawEllipse(double x, double y, double radius, double aspect);
    void drawArc(double x, double y, double radius, double startAngle, double endAngle,
                 double aspect = 1.0);
    void setPoint(double x, double y);
    // Text with its top-left corner at (x, y).
    void drawText(double x, double y, const QString& text);
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    // Paints a picture stretched over the whole surface.
    void paintPicture(const QImage& picture);

    void setPenColor(const QColor& color) { penColor_ = color; }
    void setPenWidth(int pixels) { penWidth_ = pixels; }
    void setPenStyle(PenStyle style) { penStyle_ = style; }
    void setFillStyle(FillStyle style) { fillStyle_ = style; }
    void setFillColor(const QColor& color) { fillColor_ = color; }
    void setFontBold(bool bold);
    QColor penColor() const { return penColor_; }
    int penWidth() const { return penWidth_; }
    PenStyle penStyle() const { return penStyle_; }
    FillStyle fillStyle() const { return fillStyle_; }
    QColor fillColor() const { return fillColor_; }
    bool fontBold() const { return font().bold(); }

    // The persistent image at the device pixel ratio, and a pixel of it read
    // at a point of user coordinates; either ends a redraw drawing on it.
    const QImage& image() const;
    QColor colorAt(double x, double y) const;
    // Maps user coordinates to the target's logical pixels (the widget's on
    // the screen image), and widget pixels back to user coordinates.
    QPointF toPixels(double x, double y) const;
    QPointF toUser(const QPointF& pixel) const;

    // Writes the persistent image as a picture file of the format named by
    // Qt's name for it: "BMP" (a Windows bitmap), "PNG" or "JPEG".
    WriteResult saveImage(const QString& path, const char* format) const;

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPainter& painter();
    // Ends a redraw that draws on the screen image; one on another device
    // goes on. It changes nothing that is seen, hence const.
    void finishScreenDrawing() const;
    bool endPainter() const;
    // Runs the redraw drawWhenSeen() kept, if any. It brings the image up
    // to the plot's state, which is what any reader expects, hence const.
    void drawKept() const;
    bool imageFitsWidget() const;
    void resetImage();
    void startScreenRedraw();
    QPen pen() const;
    QBrush fillBrush() const;
    QFont textFont(const QPainter& p) const;
    bool drawsOnScreen() const { return !target_ && !external_; }
    QSizeF targetSize() const;
    double pixelsPerUnitX() const;

    QImage image_;
    // The redraw kept by drawWhenSeen() while the plot is hidden.
    mutable std::function<void()> kept_;
    // The redraw's painter, open on the target between the first drawing
    // call and the end of the redraw; no target means the screen image.
    mutable QPainter painter_;
    QPaintDevice* target_ = nullptr;
    // A painter lent by drawOn(QPainter&), used instead of the own one.
    QPainter* external_ = nullptr;
    // Kept between redraws on the screen image: labels' layouts and the
    // stamps of ellipses.
    TextLayoutCache texts_;
    EllipseStamps ellipses_;
    double left_ = 0.0;
    double top_ = 0.0;
    double right_ = 1.0;
    double bottom_ = 1.0;
    QPointF current_;
    QColor penColor_ = Qt::black;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::solid;
    FillStyle fillStyle_ = FillStyle::transparent;
    QColor fillColor_ = Qt::black;
};

}  // namespace kavenda
