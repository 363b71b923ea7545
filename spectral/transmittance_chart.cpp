#include "spectral/transmittance_chart.h"

#include "ui/ui_format.h"
#include "ui/plot_pin.h"
#include "ui/plot_surface.h"
#include "spectral/display_color.h"
#include "spectral/ui_text.h"

namespace kavenda {
namespace {

constexpr QColor kGrey(150, 150, 150);
constexpr QColor kDarkBlue(0, 0, 155);
constexpr QColor kGreen(0, 155, 0);
constexpr QColor kCompanionBlue(92, 92, 255);
constexpr QColor kPlotAreaGrey(240, 240, 240);
constexpr QColor kVernierRed(255, 0, 0);

constexpr int kPlotFrom = 290;  // nm, the plotted wavelengths
constexpr int kPlotTo = 740;    // nm
constexpr int kGridStep = 30;   // nm between labelled grid lines and marks
constexpr int kTickStep = 10;   // nm
constexpr int kFirstCurveSample = 3;   // segments end at samples 3 ... 92,
constexpr int kLastCurveSample = 92;   //   so run from 290 to 740 nm
constexpr int kLuminousFrom = 380;     // nm, where the luminous curve starts
constexpr double kMarkRadius = 4.0;    // nm, circle marks of the luminous curve
constexpr double kSquareHalfWidth = 3.5;    // nm
constexpr double kSquareHalfHeight = 0.01;  // transmittance
// The pin's legend line, at the foot of the chart left of the axis title.
constexpr double kPinLegendX = 256.0;
constexpr double kPinLegendY = -0.16;

void drawTitle(PlotSurface& plot, const std::string& name)
{
    plot.setFontBold(true);
    plot.drawText(256.0, 1.13, filterNameText(name));
    plot.setFontBold(false);
}

void drawFilledBox(PlotSurface& plot, double x1, double y1, double x2, double y2, const QColor& color)
{
    plot.setPenColor(color);
    plot.drawBox(x1, y1, x2, y2, true);
    plot.setPenColor(Qt::black);
}

void drawGreyLine(PlotSurface& plot, double x1, double y1, double x2, double y2)
{
    plot.setPenColor(kGrey);
    plot.drawLine(x1, y1, x2, y2);
    plot.setPenColor(Qt::black);
}

// Wavelength grid lines every 30 nm with their numbers, ticks between.
void drawWavelengthAxis(PlotSurface& plot)
{
    for (int lambda = kPlotFrom; lambda <= kPlotTo; lambda += kTickStep) {
        if ((lambda - kPlotFrom) % kGridStep == 0) {
            drawGreyLine(plot, lambda, -0.025, lambda, 1.0);
            plot.drawText(lambda - 13.0, -0.035, formatText(lambda, "0"));
        } else {
            drawGreyLine(plot, lambda, -0.015, lambda, 0.015);
        }
    }
    plot.setFontBold(true);
    plot.drawText(450.0, -0.11, "Wavelength (nm)");
    plot.setFontBold(false);
}

// Transmittance grid lines every 10 % with their numbers, ticks between.
void drawTransmittanceAxis(PlotSurface& plot)
{
    for (int percent = 0; percent <= 100; percent += 5) {
        const double y = percent / 100.0;
        if (percent % 10 == 0) {
            drawGreyLine(plot, 282.0, y, kPlotTo, y);
            plot.drawText(256.0, y + 0.025, formatText(percent, "0"));
        } else {
            drawGreyLine(plot, 285.0, y, 295.0, y);
        }
    }
}

// The colours of the spectrum above the plot, one box a nanometre.
void drawColorStrip(PlotSurface& plot)
{
    for (int lambda = kPlotFrom; lambda <= kPlotTo; ++lambda) {
        const Rgb8 color = spectralColor(lambda);
        drawFilledBox(plot, lambda, 1.01, lambda + 1.0, 1.05, QColor(color.red, color.green, color.blue));
    }
}

void drawLegend(PlotSurface& plot)
{
    plot.setFillStyle(FillStyle::solid);
    plot.setFillColor(Qt::white);
    plot.drawBox(300.0, 0.83, 400.0, 0.97);
    plot.setFillStyle(FillStyle::transparent);

    plot.drawText(308.0, 0.95, "Spectral");
    plot.setPenColor(kDarkBlue);
    plot.drawLine(375.0, 0.925, 395.0, 0.925);
    plot.drawBox(381.5, 0.915, 388.5, 0.935);
    plot.setPenColor(Qt::black);

    plot.drawText(308.0, 0.9, "Luminous");
    plot.setPenColor(kGreen);
    plot.drawLine(375.0, 0.875, 395.0, 0.875);
    plot.drawCircle(385.0, 0.875, kMarkRadius);
    plot.setPenColor(Qt::black);
}

// One 5 nm step of every curve, from sample i - 1 to sample i.
void drawCurveStep(PlotSurface& plot, const TransmittanceChart& chart, int i)
{
    const double from = wavelengthAt(i - 1);
    const double to = wavelengthAt(i);
    const auto& t = chart.filter->transmittance;

    // Every other step of the companion, so that it shows dashed.
    if (chart.companion && i % 2 == 0) {
        plot.setPenColor(kCompanionBlue);
        plot.drawLine(from, chart.companion->transmittance[i - 1], to, chart.companion->transmittance[i]);
    }

    plot.setPenColor(kDarkBlue);
    plot.drawLine(from, t[i - 1], to, t[i]);
    if ((static_cast<int>(from) - kPlotFrom) % kGridStep == 0)
        plot.drawBox(from - kSquareHalfWidth, t[i - 1] - kSquareHalfHeight, from + kSquareHalfWidth,
                     t[i - 1] + kSquareHalfHeight);

    if (chart.luminous && from >= kLuminousFrom) {
        const auto& l = *chart.luminous;
        const int k = i - 1 - kFirstVisibleSample;
        plot.setPenColor(kGreen);
        plot.drawLine(from, l[k], to, l[k + 1]);
        if ((static_cast<int>(from) - kLuminousFrom) % kGridStep == 0)
            plot.drawCircle(from, l[k], kMarkRadius);
    }
    plot.setPenColor(Qt::black);
}

// The pinned filter's curve over the plotted wavelengths as one dashed line.
void drawPinnedCurve(PlotSurface& plot, const PinnedTransmittance& pinned)
{
    QPolygonF curve;
    for (int i = kFirstCurveSample - 1; i <= kLastCurveSample; ++i)
        curve << QPointF(wavelengthAt(i), pinned.transmittance[i]);
    setPinnedPen(plot);
    plot.drawPolyline(curve);
    drawPinLegend(plot, kPinLegendX, kPinLegendY, pinned.legend);
    plot.setPenStyle(PenStyle::solid);
    plot.setPenColor(Qt::black);
}

}  // namespace

void paintTransmittanceChart(PlotSurface& plot, const TransmittanceChart& chart)
{
    plot.clear();
    plot.setPenWidth(1);
    plot.setPenStyle(PenStyle::solid);
    plot.setPenColor(Qt::black);

    drawTitle(plot, chart.filter->name);
    drawFilledBox(plot, kPlotFrom, 0.0, kPlotTo, 1.0, kPlotAreaGrey);
    drawWavelengthAxis(plot);
    drawTransmittanceAxis(plot);
    drawColorStrip(plot);
    if (chart.luminous)
        drawLegend(plot);
    if (chart.pinned)
        drawPinnedCurve(plot, *chart.pinned);
    for (int i = kFirstCurveSample; i <= kLastCurveSample; ++i)
        drawCurveStep(plot, chart, i);

    if (chart.vernier) {
        plot.setPenColor(kVernierRed);
        plot.drawLine(*chart.vernier, 0.0, *chart.vernier, 1.0);
        plot.setPenColor(Qt::black);
    }
}

}  // namespace kavenda
