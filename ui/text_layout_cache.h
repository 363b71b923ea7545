#pragma once

#include "ui/redraw_cache.h"

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;
class QPointF;

namespace kavenda {

// Texts laid out once and drawn again from their layouts. A plot redraws
// the same labels (axis numbers, captions, legends) every time, and laying
// a text out (itemizing, shaping, breaking lines) costs more than drawing
// its glyphs. A layout here is made the way QPainter::drawText makes one
// for a rectangle aligned top-left, so the glyphs land on the same pixels.
//
// A layout is kept while it is drawn in every redraw (RedrawCache).
class TextLayoutCache {
public:
    // Draws the text with the top-left corner of its first line at the
    // point, in the painter's pen colour. The font is the painter's font
    // for its device: a layout is kept for the device it was made on.
    void draw(QPainter& painter, const QPointF& topLeft, const QString& text, const QFont& font);
    void endRedraw();
    // Forgets every layout, for a device of another resolution.
    void clear();

private:
    struct Key {
        QString text;
        QFont font;
        bool operator==(const Key& other) const = default;
    };
    friend size_t qHash(const Key& key, size_t hashBase) { return qHashMulti(hashBase, key.text, key.font); }

    RedrawCache<Key, std::shared_ptr<QTextLayout>> layouts_;
};

}  // namespace kavenda
