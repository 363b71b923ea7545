#include "ui/vector_drawing.h"

#include "ui/plot_surface.h"

#include <QBuffer>
#include <QIODevice>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace kavenda {
namespace {

constexpr double kPointsPerInch = 72.0;

// Draws on the device through the plot, then closes the painter so the
// device writes its file.
bool drawThrough(PlotSurface& plot, QPaintDevice& device, const std::function<void()>& draw)
{
    plot.drawOn(device);
    draw();
    return plot.endDrawing();
}

// The device's resolution is the screen's logical one, so the plot's pixel
// sizes (pen widths, fonts measured on the screen) keep their size on the page.
bool writeSvg(PlotSurface& plot, QIODevice& file, const std::function<void()>& draw)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(plot.size());
    svg.setViewBox(QRect(QPoint(0, 0), plot.size()));
    svg.setResolution(plot.logicalDpiX());
    svg.setTitle(plot.window()->windowTitle());
    return drawThrough(plot, svg, draw);
}

bool writePdf(PlotSurface& plot, QIODevice& file, const std::function<void()>& draw)
{
    const int dpi = plot.logicalDpiX();
    const QPageSize page(QSizeF(plot.size()) * (kPointsPerInch / dpi), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    QPdfWriter pdf(&file);
    pdf.setResolution(dpi);
    pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF()));
    pdf.setTitle(plot.window()->windowTitle());
    pdf.setCreator(QStringLiteral("Kavenda"));
    return drawThrough(plot, pdf, draw);
}

}  // namespace

WriteResult saveVectorDrawing(PlotSurface& plot, const QString& path, const std::function<void()>& draw)
{
    const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    return writeAtomically(path, [&](QIODevice& file) {
        return svg ? writeSvg(plot, file, draw) : writePdf(plot, file, draw);
    });
}

QByteArray svgDrawing(PlotSurface& plot, const std::function<void()>& draw)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return writeSvg(plot, buffer, draw) ? buffer.data() : QByteArray();
}

}  // namespace kavenda
