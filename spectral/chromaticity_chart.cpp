#include "spectral/chromaticity_chart.h"

#include "ui/ui_format.h"
#include "ui/plot_pin.h"
#include "ui/plot_surface.h"
#include "spectral/chromaticity_picture.h"
#include "spectral/cie_observer.h"
#include "spectral/ui_text.h"
#include "spectral/planckian_locus.h"

#include <array>

namespace kavenda {
namespace {

constexpr QColor kGrey(150, 150, 150);
constexpr QColor kRed(255, 0, 0);

constexpr int kGridLines = 16;        // 0 ... 0.8 in steps of 0.05
constexpr double kGridStep = 0.05;
constexpr double kMarkerRadius = 0.007;
constexpr double kCrossHalfWidth = 0.025;
constexpr double kLegendX = 0.83;
// Beyond this x the dominant wavelength is written right of its locus point.
constexpr double kLabelRightFrom = 0.35;
// The pinned colour's cross is larger than the live one, so both show
// where they fall together; its legend line sits at the foot of the chart.
constexpr double kPinnedCrossHalfWidth = 0.04;
constexpr double kPinLegendX = -0.087;
constexpr double kPinLegendY = -0.062;

// Locus points labelled with their wavelength: 390 nm, 460 to 620 nm every
// 10 nm, and 770 nm.
constexpr std::array<int, 19> kLabelledLocusPoints = {2,  16, 18, 20, 22, 24, 26, 28, 30, 32,
                                                      34, 36, 38, 40, 42, 44, 46, 48, 78};

// The gamut picture resampled once to the plot's own pixels and pixel
// format, so that each redraw copies it instead of stretching and
// converting it again.
const QImage& pictureSizedFor(const PlotSurface& plot)
{
    static QImage sized;
    const QSize pixels = plot.pixelSize();
    if (sized.size() != pixels)
        sized = chromaticityPicture()
                    .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(plot.image().format());
    return sized;
}

void drawBoldText(PlotSurface& plot, double x, double y, const QString& caption)
{
    plot.setFontBold(true);
    plot.drawText(x, y, caption);
    plot.setFontBold(false);
}

void drawGreyLine(PlotSurface& plot, double x1, double y1, double x2, double y2)
{
    plot.setPenColor(kGrey);
    plot.drawLine(x1, y1, x2, y2);
    plot.setPenColor(Qt::black);
}

// Grid lines every 0.1 with their values, ticks between, on both axes.
void drawGrid(PlotSurface& plot)
{
    for (int j = 0; j <= kGridLines; ++j) {
        const double v = kGridStep * j;
        if (j % 2 == 0) {
            drawGreyLine(plot, v, -0.02, v, 0.8);
            plot.drawText(v - 0.025, -0.025, formatText(v, "0.0"));
        } else {
            drawGreyLine(plot, v, -0.01, v, 0.01);
        }
    }
    drawBoldText(plot, 0.86, -0.025, "x");
    for (int j = 0; j <= kGridLines; ++j) {
        const double v = kGridStep * j;
        if (j % 2 == 0) {
            drawGreyLine(plot, -0.02, v, 0.8, v);
            plot.drawText(-0.08, v + 0.02, formatText(v, "0.0"));
        } else {
            drawGreyLine(plot, -0.01, v, 0.01, v);
        }
    }
    drawBoldText(plot, -0.08, 0.89, "y");
}

// The spectral locus closed by the line of purples, with wavelength labels.
void drawSpectralLocus(PlotSurface& plot)
{
    const ChromaticityPoint first = spectralLocus(0);
    ChromaticityPoint previous = first;
    for (int k = 1; k < kVisibleSampleCount; ++k) {
        const ChromaticityPoint point = spectralLocus(k);
        plot.drawLine(previous.x, previous.y, point.x, point.y);
        previous = point;
    }
    plot.drawLine(previous.x, previous.y, first.x, first.y);
    for (int k : kLabelledLocusPoints) {
        const ChromaticityPoint point = spectralLocus(k);
        plot.drawText(point.x - 0.025, point.y + 0.015,
                      formatText(kFirstVisibleWavelength + kWavelengthStep * k, "000"));
    }
}

void drawPlanckianLocus(PlotSurface& plot)
{
    plot.setPenColor(Qt::white);
    for (std::size_t p = 1; p < planckianLocus.size(); ++p) {
        const ChromaticityPoint& from = planckianLocus[p - 1];
        plot.drawLine(from.x, from.y, planckianLocus[p].x, planckianLocus[p].y);
    }
    plot.setPenColor(Qt::black);
}

void drawIlluminantMarkers(PlotSurface& plot)
{
    for (int row = 0; row < kOfferedIlluminantCount; ++row) {
        const Illuminant& illuminant = illuminantTable[row];
        drawBoldText(plot, illuminant.whiteX + illuminant.labelDx, illuminant.whiteY + illuminant.labelDy,
                     illuminantCodeText(illuminant));
        plot.drawCircle(illuminant.whiteX, illuminant.whiteY, kMarkerRadius);
    }
}

// The line from the white point to the boundary, its end marked and labelled
// with the dominant wavelength ("NA" on the line of purples), and a red
// cross at the filter's colour.
void drawDominantWavelength(PlotSurface& plot, const FilterResults& results)
{
    plot.setPenStyle(PenStyle::dot);
    plot.drawLine(results.whiteX, results.whiteY, results.locusX, results.locusY);
    plot.setPenStyle(PenStyle::solid);
    plot.drawCircle(results.locusX, results.locusY, kMarkerRadius);

    plot.setPenColor(kRed);
    const QString label =
        results.dominantWavelength > 0.0 ? formatText(results.dominantWavelength, "0") : QString("NA");
    const double labelX = results.locusX > kLabelRightFrom ? results.locusX + 0.02 : results.locusX - 0.08;
    drawBoldText(plot, labelX, results.locusY + 0.02, label);

    plot.drawLine(results.chromaX - kCrossHalfWidth, results.chromaY, results.chromaX + kCrossHalfWidth,
                  results.chromaY);
    plot.drawLine(results.chromaX, results.chromaY - kCrossHalfWidth, results.chromaX,
                  results.chromaY + kCrossHalfWidth);
    plot.setPenColor(Qt::black);
}

void drawLegend(PlotSurface& plot, const FilterResults& results, const Illuminant& illuminant)
{
    drawBoldText(plot, kLegendX, 0.8, "CIE 1931");
    plot.drawText(kLegendX, 0.75, "Illum. " + illuminantCodeText(illuminant));
    plot.drawText(kLegendX, 0.7, "At " + formatText(illuminant.colorTemperature, "0000\u00b0K"));
    plot.drawText(kLegendX, 0.65, "x = " + formatText(results.chromaX, "0.000"));
    plot.drawText(kLegendX, 0.6, "y = " + formatText(results.chromaY, "0.000"));
    plot.drawText(kLegendX, 0.55, "z = " + formatText(results.chromaZ, "0.000"));
}

void drawPinnedColor(PlotSurface& plot, const PinnedChromaticity& pinned)
{
    setPinnedPen(plot);
    plot.drawLine(pinned.x - kPinnedCrossHalfWidth, pinned.y, pinned.x + kPinnedCrossHalfWidth, pinned.y);
    plot.drawLine(pinned.x, pinned.y - kPinnedCrossHalfWidth, pinned.x, pinned.y + kPinnedCrossHalfWidth);
    drawPinLegend(plot, kPinLegendX, kPinLegendY, pinned.legend);
    plot.setPenStyle(PenStyle::solid);
    plot.setPenColor(Qt::black);
}

}  // namespace

void paintChromaticityChart(PlotSurface& plot, const std::string& filterName, const FilterResults& results,
                            const Illuminant& illuminant, const std::optional<PinnedChromaticity>& pinned)
{
    plot.clear(pictureSizedFor(plot));
    plot.setPenWidth(1);
    plot.setPenStyle(PenStyle::solid);
    plot.setPenColor(Qt::black);

    drawBoldText(plot, -0.087, 0.935, filterNameText(filterName));
    drawGrid(plot);
    drawSpectralLocus(plot);
    drawPlanckianLocus(plot);
    drawIlluminantMarkers(plot);
    if (pinned)
        drawPinnedColor(plot, *pinned);
    drawDominantWavelength(plot, results);
    drawLegend(plot, results, illuminant);
}

}  // namespace kavenda
