/*
 * Draws a "No results" message on a cleared plot, in the plot's user units. The reason is wrapped
 * into lines that fit the plot's width less a margin at each side, and the block of lines is
 * centred vertically. The lines are drawn unbold in dark red, and the plot's earlier pen colour
 * and boldness are put back afterwards. downwards works out which way y grows, so the same steps
 * serve plots whose y axis points up or down.
 */
#include "ui/no_results_plot.h"

#include "ui/plot_surface.h"

namespace kavenda {
namespace {

const QColor kReasonRed(155, 0, 0);
// The lines keep this share of the plot's width clear at each side.
constexpr double kSideMargin = 0.05;

// Downwards in user units: negative where y grows upwards.
double downwards(const PlotSurface& plot)
{
    // When the bottom edge has a smaller user y than the top edge, y grows upwards and the result
    // is -1.
    return plot.toUser(QPointF(0.0, plot.height())).y() < plot.toUser(QPointF(0.0, 0.0)).y() ? -1.0 : 1.0;
}

}  // namespace

QStringList linesWithin(const PlotSurface& plot, const QString& text, double width)
{
    QStringList lines;
    // Wraps greedily: a word joins the last line when the joined text fits the width, and
    // otherwise starts a new line, so a word wider than the width gets a line of its own, uncut.
    // Runs of spaces are dropped, and empty text gives no lines.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && plot.textWidth(lines.back() + QLatin1Char(' ') + word) <= width)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines.append(word);
    }
    return lines;
}

void drawReasonLines(PlotSurface& plot, const QStringList& lines, double left, double right, double top)
{
    const QColor pen = plot.penColor();
    const bool bold = plot.fontBold();
    plot.setFontBold(false);
    plot.setPenColor(kReasonRed);
    const double down = downwards(plot);
    for (const QString& line : lines) {
        plot.drawText((left + right - plot.textWidth(line)) / 2.0, top, line);
        // Each line steps the next one down by its own height.
        top += down * plot.textHeight(line);
    }
    plot.setPenColor(pen);
    plot.setFontBold(bold);
}

void drawNoResults(PlotSurface& plot, const QString& reason)
{
    plot.clear();
    const QPointF topLeft = plot.toUser(QPointF(0.0, 0.0));
    const QPointF bottomRight = plot.toUser(QPointF(plot.width(), plot.height()));
    const double width = bottomRight.x() - topLeft.x();
    // With a plot 100 units wide, the lines may take 90, which leaves 5 clear at each side.
    const QStringList lines = linesWithin(plot, "No results: " + reason, (1.0 - 2.0 * kSideMargin) * width);
    const double height = plot.textHeight(lines.join(QLatin1Char('\n')));
    // The block's top is the middle minus half its height, taken downwards: for y from 0 to 100
    // growing down and a block 20 tall, the top is 40.
    const double top = (topLeft.y() + bottomRight.y()) / 2.0 - downwards(plot) * height / 2.0;
    drawReasonLines(plot, lines, topLeft.x(), bottomRight.x(), top);
}

}  // namespace kavenda
