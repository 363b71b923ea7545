#include "ui/window_print.h"

#include "ui/atomic_write.h"
#include "ui/plot_surface.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace kavenda {
namespace {

bool printsToPdfFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// The printout as the PDF file the printer would have written, with the
// printer's page, resolution, page ranges and names.
bool printPdfFile(QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& draw)
{
    return writeAtomically(printer.outputFileName(), [&printer, &draw](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setPdfVersion(printer.pdfVersion());
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setPageRanges(printer.pageRanges());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        return draw(writer);
    });
}

// The window's rectangle, in its own pixels, scaled into the page's
// printable area (the painter's viewport) with its proportions kept.
void fitWindowToPage(QPainter& painter, const QWidget& window)
{
    const QRect page = painter.viewport();
    const double scale = std::min(static_cast<double>(page.width()) / window.width(),
                                  static_cast<double>(page.height()) / window.height());
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
}

bool plotShown(const QWidget& window, const PlotSurface* plot)
{
    return plot && plot->isVisibleTo(&window);
}

// The window's widgets, leaving the plot's place for its vector drawing.
void renderWidgets(QPainter& painter, QWidget& window, const PlotSurface* plot)
{
    QRegion region(window.rect());
    if (plotShown(window, plot))
        region -= QRect(plot->mapTo(&window, QPoint(0, 0)), plot->size());
    window.render(&painter, QPoint(), region, QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

// The plot's drawing calls, in its own pixels, moved to its place in the
// window and kept inside it. The plot gives the painter back as it found it,
// even when its drawing throws.
void drawPlotInPlace(QPainter& painter, QWidget& window, PlotSurface& plot,
                     const std::function<void()>& drawPlot)
{
    plot.drawOn(painter);
    const std::unique_ptr<PlotSurface, void (*)(PlotSurface*)> lent(&plot, [](PlotSurface* p) { p->endDrawing(); });
    painter.translate(plot.mapTo(&window, QPoint(0, 0)));
    painter.setClipRect(plot.rect());
    drawPlot();
}

}  // namespace

bool printPages(QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& draw)
{
    if (printsToPdfFile(printer))
        return printPdfFile(printer, draw);
    return draw(printer) && printer.printerState() != QPrinter::Error;
}

bool printWindow(QWidget& window, QPrinter& printer, PlotSurface* plot,
                 const std::function<void()>& drawPlot)
{
    return printPages(printer, [&](QPagedPaintDevice& device) {
        QPainter painter;
        if (!painter.begin(&device))
            return false;
        fitWindowToPage(painter, window);
        const PlotSurface* vectorPlot = drawPlot ? plot : nullptr;
        renderWidgets(painter, window, vectorPlot);
        if (plotShown(window, vectorPlot))
            drawPlotInPlace(painter, window, *plot, drawPlot);
        return painter.end();
    });
}

}  // namespace kavenda
