#pragma once

#include "ui/atomic_write.h"

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace kavenda {

class PlotSurface;

// Prints what `draw` paints onto the printer the user chose, and says
// whether the printout came out whole. A printout to a PDF file is painted
// in memory and written with writeAtomically, so that a file the disk cannot
// hold is reported as a failure, with its reason, and an old file of that
// name survives it; a real printer reports its own failures, without a
// reason. `draw` says whether it could paint at all.
WriteResult printPages(QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& draw);

// Prints the window as it stands, scaled to fit the printable area of the
// page the printer was set to and keeping its proportions. Everything is
// drawn through the printer's painter at the printer's resolution: the
// widgets as they paint themselves, with their texts as text, and the plot
// (when one is named and shown) redrawn as lines and texts by `drawPlot`
// rather than copied from its screen image.
WriteResult printWindow(QWidget& window, QPrinter& printer, PlotSurface* plot = nullptr,
                 const std::function<void()>& drawPlot = {});

// Reports a failed printout over the window that asked for it: "Windows
// encountered an error while printing.", and for a printout to a file a
// second line naming the file and the reason.
void reportPrintError(QWidget* asking, const QPrinter& printer, const WriteResult& result);

}  // namespace kavenda
