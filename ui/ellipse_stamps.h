#pragma once

#include "ui/redraw_cache.h"

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRectF>

class QPainter;

namespace kavenda {

// Ellipses drawn once into a small image of their own and stamped again.
// Qt strokes an ellipse with a pen wider than a device pixel (a one-pixel
// pen at device pixel ratio 3) by working out the outline of the stroke,
// which costs far more than setting the pixels; the circle marks of a plot
// are redrawn at the same places every time.
//
// The stamp is drawn through the same scale as the plot's image, shifted by
// whole device pixels, so Qt works out the same stroke and fills the same
// pixels; unsmoothed drawing in opaque colours sets every pixel wholly or not
// at all, so copying the set pixels gives the image of drawing the ellipse
// there. Translucent pens and brushes are drawn directly.
//
// A stamp is kept while it is drawn in every redraw (RedrawCache).
class EllipseStamps {
public:
    // Draws the ellipse inside `bounds` (logical pixels) with the painter's
    // pen and brush; the painter draws on `image` without smoothing, scaled
    // by the image's device pixel ratio alone.
    void draw(QPainter& painter, QImage& image, const QRectF& bounds);
    void endRedraw();
    // Forgets every stamp, for an image of another device pixel ratio.
    void clear();

private:
    struct Key {
        QRectF bounds;
        QPen pen;
        QBrush brush;
        bool operator==(const Key& other) const = default;
    };
    struct Stamp {
        QImage pixels;
        // Where the stamp's top-left pixel falls on the plot's image.
        QPoint offset;
    };
    friend size_t qHash(const Key& key, size_t hashBase)
    {
        return qHashMulti(hashBase, key.bounds.x(), key.bounds.y(), key.bounds.width(), key.bounds.height(),
                          key.pen.color().rgba(), key.brush.color().rgba());
    }
    static Stamp makeStamp(const Key& key, qreal ratio);

    RedrawCache<Key, Stamp> stamps_;
};

}  // namespace kavenda
