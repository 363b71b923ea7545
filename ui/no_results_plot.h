#pragma once

#include <QString>
#include <QStringList>

namespace kavenda {

class PlotSurface;

// The words of a text in lines no wider than width (user units), broken at
// blanks; a word wider than that stands alone on its line.
QStringList linesWithin(const PlotSurface& plot, const QString& text, double width);

// Writes lines in the dark red of a reason for missing results, each centred
// between left and right, the first with its top at top (user coordinates).
void drawReasonLines(PlotSurface& plot, const QStringList& lines, double left, double right, double top);

// Wipes a plot that has nothing to show for its window's inputs and writes
// why across its middle: "No results: " and the reason, on one line, broken
// into more where the plot is too narrow for it.
void drawNoResults(PlotSurface& plot, const QString& reason);

}  // namespace kavenda
