#pragma once

#include <QColor>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace kavenda {

class PlotSurface;

// A pinned reference is drawn under the live drawing in this light grey,
// dashed, so the two states read apart on screen and on paper alike. Its
// faint blue cast keeps it apart from the neutral greys that anti-aliased
// text leaves on a white plot, so a pin can be told from them by its pixels.
inline const QColor kPinnedGrey(172, 172, 186);

// Sets the plot's pen for a pinned reference: light grey, dashed, one pixel.
void setPinnedPen(PlotSurface& plot);

// The legend line of a pin: "Pinned: " and the items of the pinned state that
// differ from the current state's item in the same place, comma separated
// ("Pinned: CR-39 Plastic, p 1.0"); "Pinned: unchanged" when none differs.
// An empty item stands for one the pinned state does not have and is never named.
QString pinLegend(const QStringList& pinned, const QStringList& current);

// Draws a legend line with its top-left corner at (x, y), in user
// coordinates: a short dashed sample of the pinned line, then the text.
void drawPinLegend(PlotSurface& plot, double x, double y, const QString& legend);

// A curve symmetric about the x axis, from its upper half (points at y >= 0
// from the axis outwards): the mirrored lower half from its far end, then
// the upper half, as one line through the axis.
QPolygonF mirroredCurve(const QPolygonF& upperHalf);
// The closed outline of a section symmetric about the x axis, from the upper
// halves of its front and back edges: the front edge up, the back edge down.
QPolygonF mirroredOutline(const QPolygonF& frontHalf, const QPolygonF& backHalf);

// Details lines with the pinned and the current value side by side, under a
// heading line naming the two columns. Lines pair up by their label; a line
// only one state has shows an empty value for the other.
using DetailLines = std::vector<std::pair<QString, QString>>;
DetailLines pinnedBesideCurrent(const DetailLines& pinned, const DetailLines& current);
// The lines with every value "not available" (kNotAvailable): the details of
// a calculation that gave none.
DetailLines notAvailable(DetailLines lines);

// What a window keeps of a pinned state: the drawing input its plot needs
// (the engine results of that state, not the controls) and the items that
// name the state in the legend line. A new pin replaces the old one.
template <class Drawing>
class PlotPin {
public:
    void set(Drawing drawing, QStringList items)
    {
        drawing_ = std::move(drawing);
        items_ = std::move(items);
    }
    void clear()
    {
        drawing_.reset();
        items_.clear();
    }
    bool isSet() const { return drawing_.has_value(); }
    // Only while a pin is set.
    const Drawing& drawing() const { return *drawing_; }
    QString legend(const QStringList& currentItems) const { return pinLegend(items_, currentItems); }

private:
    std::optional<Drawing> drawing_;
    QStringList items_;
};

}  // namespace kavenda
