#include "ui/window_print.h"

#include "ui/atomic_write.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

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

}  // namespace

bool printPages(QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& draw)
{
    if (printsToPdfFile(printer))
        return printPdfFile(printer, draw);
    return draw(printer) && printer.printerState() != QPrinter::Error;
}

bool printWindowImage(QWidget& window, QPrinter& printer)
{
    const QPixmap image = window.grab();
    return printPages(printer, [&image](QPagedPaintDevice& device) {
        QPainter painter;
        if (!painter.begin(&device))
            return false;
        const QRect page = painter.viewport();
        QSize size = image.size();
        size.scale(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), size), image);
        return painter.end();
    });
}

}  // namespace kavenda
