/*
 * Helpers for showing a pinned reference state next to the current one. They set the dashed grey
 * pen and draw the legend line on a PlotSurface, and build symmetric curves and closed outlines
 * from upper halves. They also merge two states' details lines into tab-separated Pinned and
 * Current columns.
 */
#include "ui/plot_pin.h"

#include "ui/plot_surface.h"
#include "ui/ui_format.h"

#include <algorithm>
#include <iterator>

namespace kavenda {
namespace {
// The legend's line sample, in pixels, and the gap before its text.
constexpr double kSampleLength = 18.0;
constexpr double kSampleGap = 4.0;
// The legend text is darker than the line so that it stays readable.
const QColor kLegendText(110, 110, 110);
}  // namespace

void setPinnedPen(PlotSurface& plot)
{
    plot.setPenColor(kPinnedGrey);
    plot.setPenWidth(1);
    plot.setPenStyle(PenStyle::dash);
}

QString pinLegend(const QStringList& pinned, const QStringList& current)
{
    QStringList differing;
    // Items compare by position: pinned {"CR-39", "", "p 1.0"} against current {"CR-39", "x"}
    // names only "p 1.0", because index 1 is empty and index 2 has no current item.
    for (qsizetype i = 0; i < pinned.size(); ++i)
        if (!pinned[i].isEmpty() && (i >= current.size() || pinned[i] != current[i]))
            differing << pinned[i];
    return "Pinned: " + (differing.isEmpty() ? QStringLiteral("unchanged") : differing.join(", "));
}

void drawPinLegend(PlotSurface& plot, double x, double y, const QString& legend)
{
    const QColor color = plot.penColor();
    const PenStyle style = plot.penStyle();
    // The sample length and gap are pixel sizes, so the layout is done in pixels from the corner
    // and mapped back to user units; the sample sits half a text line down, level with the text's
    // middle.
    const QPointF corner = plot.toPixels(x, y);
    const QPointF middle = plot.toUser(corner + QPointF(0.0, plot.fontMetrics().height() / 2.0));
    const QPointF sampleEnd = plot.toUser(corner + QPointF(kSampleLength, 0.0));
    const QPointF textStart = plot.toUser(corner + QPointF(kSampleLength + kSampleGap, 0.0));
    setPinnedPen(plot);
    plot.drawLine(x, middle.y(), sampleEnd.x(), middle.y());
    plot.setPenStyle(PenStyle::solid);
    plot.setPenColor(kLegendText);
    plot.drawText(textStart.x(), y, legend);
    // Puts back the colour and style the caller had drawn with.
    plot.setPenColor(color);
    plot.setPenStyle(style);
}

QPolygonF mirroredCurve(const QPolygonF& upperHalf)
{
    QPolygonF curve;
    curve.reserve(2 * upperHalf.size());
    // Upper half (0,0),(1,2) gives (1,-2),(0,0),(0,0),(1,2); the point on the axis appears twice.
    for (auto point = upperHalf.rbegin(); point != upperHalf.rend(); ++point)
        curve << QPointF(point->x(), -point->y());
    curve << upperHalf;
    return curve;
}

QPolygonF mirroredOutline(const QPolygonF& frontHalf, const QPolygonF& backHalf)
{
    QPolygonF outline = mirroredCurve(frontHalf);
    const QPolygonF back = mirroredCurve(backHalf);
    // The back curve goes in reversed, so the outline runs up the front edge and down the back.
    // Closing repeats the first point, and an empty result stays empty.
    std::copy(back.rbegin(), back.rend(), std::back_inserter(outline));
    if (!outline.isEmpty())
        outline << outline.first();
    return outline;
}

DetailLines pinnedBesideCurrent(const DetailLines& pinned, const DetailLines& current)
{
    DetailLines lines{{QString(), QStringLiteral("Pinned\tCurrent")}};
    // Marks pinned lines already paired, so a label repeated in both states pairs first with first
    // and second with second.
    std::vector<bool> used(pinned.size(), false);
    for (const auto& [label, value] : current) {
        QString pinnedValue;
        for (std::size_t i = 0; i < pinned.size(); ++i)
            if (!used[i] && pinned[i].first == label) {
                used[i] = true;
                pinnedValue = pinned[i].second;
                break;
            }
        lines.emplace_back(label, pinnedValue + '\t' + value);
    }
    // Lines only the pinned state has follow all current lines, with an empty Current column after
    // the tab.
    for (std::size_t i = 0; i < pinned.size(); ++i)
        if (!used[i])
            lines.emplace_back(pinned[i].first, pinned[i].second + '\t');
    return lines;
}

DetailLines notAvailable(DetailLines lines)
{
    // Labels stay, so the lines keep their count and order.
    for (auto& line : lines)
        line.second = kNotAvailable;
    return lines;
}

}  // namespace kavenda
