#include "ui/window_print.h"

#include "ui/dialogs.h"
#include "ui/file_problem.h"
#include "ui/plot_surface.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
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
WriteResult printPdfFile(QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& draw)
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
    const auto giveBack = [](PlotSurface* lender) { lender->endDrawing(); };
    const std::unique_ptr<PlotSurface, decltype(giveBack)> lent(&plot, giveBack);
    painter.translate(plot.mapTo(&window, QPoint(0, 0)));
    painter.setClipRect(plot.rect());
    drawPlot();
}

// A recording plays at the resolution of the device it is played on, each
// of its pixels that device's pixel times the ratio of the resolutions; the
// painter is scaled back so that the recording's pixels stay the window's.
void playRecording(QPainter& painter, const QPicture& recording)
{
    const double ratio = static_cast<double>(recording.logicalDpiX()) / painter.device()->logicalDpiX();
    painter.scale(ratio, ratio);
    painter.drawPicture(0, 0, recording);
}

}  // namespace

WriteResult printPages(QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& draw)
{
    if (printsToPdfFile(printer))
        return printPdfFile(printer, draw);
    return {draw(printer) && printer.printerState() != QPrinter::Error, QString()};
}

// The window is first recorded as painting commands in its own pixels, then
// played onto the page. Painting the widgets straight onto a printer would
// have Qt paint them into a picture of the printer's resolution, whose texts
// are no longer text; a PDF file would not, but both print alike this way.
WriteResult printWindow(QWidget& window, QPrinter& printer, PlotSurface* plot,
                        const std::function<void()>& drawPlot)
{
    QPicture recording;
    {
        QPainter recorder(&recording);
        const PlotSurface* vectorPlot = drawPlot ? plot : nullptr;
        renderWidgets(recorder, window, vectorPlot);
        if (plotShown(window, vectorPlot))
            drawPlotInPlace(recorder, window, *plot, drawPlot);
    }
    return printPages(printer, [&](QPagedPaintDevice& device) {
        QPainter painter;
        if (!painter.begin(&device))
            return false;
        fitWindowToPage(painter, window);
        playRecording(painter, recording);
        return painter.end();
    });
}

void reportPrintError(QWidget* asking, const QPrinter& printer, const WriteResult& result)
{
    QString text = QStringLiteral("Windows encountered an error while printing.");
    if (printsToPdfFile(printer))
        text += QLatin1Char('\r') + fileProblemLine(printer.outputFileName(), result.reason);
    showMessage(asking, text, MessageIcon::error, QStringLiteral("Printing Error"));
}

}  // namespace kavenda
