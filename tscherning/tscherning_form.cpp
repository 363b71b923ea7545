#include "tscherning/tscherning_form.h"

#include "ui/form_builder.h"
#include "ui/ui_format.h"
#include "common/material_catalog.h"
#include "ui/plot_menu.h"
#include "ui/plot_surface.h"
#include "common/rounding.h"
#include "ui/slider.h"

#include <QSignalBlocker>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <utility>

namespace kavenda {
namespace {

// Chart colours.
constexpr QColor kFieldGrey(240, 240, 240);
constexpr QColor kGridGrey(150, 150, 150);
constexpr QColor kZeroLineGrey(50, 50, 50);
constexpr QColor kLegendEdgeGrey(75, 75, 75);
constexpr QColor kWollastonGreen(0, 155, 0);
constexpr QColor kOstwaltBlue(0, 0, 155);
constexpr QColor kVernierRed(255, 0, 0);

// The chart's user scale: lens power (D) across, front curve (D) upwards.
constexpr double kChartLeft = -35.0;
constexpr double kChartTop = 38.0;
constexpr double kChartRight = 24.0;
constexpr double kChartBottom = -12.0;

// The grey plot field.
constexpr int kFieldLeft = -30;
constexpr int kFieldRight = 10;
constexpr int kFieldBottom = -5;
constexpr int kFieldTop = 30;
constexpr int kGridLabelStep = 5;

// Branch markers every 5 D, counted in quarter dioptres.
constexpr int kMarkerQuarters = 20;
constexpr double kMarkerHalfSize = 0.4;  // D, half the side of a Wollaston square
constexpr double kMarkerRadius = 0.5;    // D, radius of an Ostwalt circle
constexpr double kQuartersPerDioptre = 4.0;

// The pin's legend line, under the Wollaston/Ostwalt legend.
constexpr double kPinLegendX = -29.5;
constexpr double kPinLegendY = 22.8;

// The object slider runs from the nearest object at position 1 to infinity at
// 7, the right end; its tips in that order.
constexpr int kObjectPositions = static_cast<int>(TscherningParams::objectDistances.size());
constexpr std::array<const char*, 7> kObjectTips = {"20 cm", "25 cm", "33 cm", "40cm",
                                                    "50 cm", "100 cm", "Infinity"};

// Rows of the value frames: label, right-aligned value, unit (twips).
constexpr ResultRowLayout kRowLayout = {120, 1695, 1920, 615, 2640, 435, 300, 255, 255};
constexpr int kRowHeight = 255;

// The design choices of a frame, the first selected.
constexpr OptionPairLayout kChoiceLayout = {120, 300, 360, 2895, 285};

// A frame of the right-hand column holding a pair of design choices, the
// first selected. The options keep the window's text colour rather than
// the frame caption's.
std::array<QRadioButton*, 2> makeChoiceFrame(QWidget& window, const char* frameName, const QString& caption,
                                             int top, const char* optionName,
                                             const std::array<QString, 2>& captions)
{
    QGroupBox* frame = makeBlueFrame(&window, caption, 6360, top, 3135, 1095);
    frame->setObjectName(frameName);
    const auto options = makeOptionPair(frame, optionName, captions, kChoiceLayout,
                                        window.palette().color(QPalette::WindowText));
    options[0]->setChecked(true);
    return options;
}

QLabel* makeValueRow(QGroupBox* frame, int row, const QString& caption, const char* name,
                     const QString& unit)
{
    return makeResultRow(frame, kRowLayout, row, {caption, unit, name}).value;
}

Slider* makeLabelledSlider(QWidget* parent, const char* name, const QString& caption, int top,
                           const SliderPositions& positions, int tickFrequency, char mnemonic)
{
    QLabel* label = makeNavyLabel(parent, caption, 240, top + 150, 900, kRowHeight);
    Slider* slider = makeSlider(parent, 1200, top, 5055, 555, positions.minimum, positions.maximum,
                                positions.start, 1, 1, tickFrequency);
    slider->setObjectName(name);
    captionSlider(*label, *slider, QLatin1Char(mnemonic));
    return slider;
}

Slider* makeFieldSlider(QWidget* parent, const char* name, const InputField& field, int top,
                        int tickFrequency, char mnemonic)
{
    return makeLabelledSlider(parent, name, field.caption, top, sliderPositions(field), tickFrequency,
                              mnemonic);
}

// A drag reads the power to the nearest quarter dioptre, halves to the even quarter.
double snapPower(double x)
{
    return roundHalfEven(kQuartersPerDioptre * x) / kQuartersPerDioptre;
}

QString objectDistanceText(double distance, const char* pattern)
{
    return distance == 0.0 ? QString("Infinity") : formatText(distance, pattern);
}

}  // namespace

TscherningForm::TscherningForm(QWidget* parent)
    : AnalysisWindow(WindowId::tscherningForm, parent)
{
    addHelpButton();
    buildChart();
    buildCriterionFrame();
    buildSurfaceFrame();
    buildParametersFrame();
    buildAnalysisFrame();
    buildInputs();
    connectInputs();
    addPinActions(*this, {picChart_}, [this] { pinEllipse(); }, [this] { clearPin(); });
    setPlotForms({picChart_}, [this] { return plotForms(); });

    fillMaterialList(*cmbMaterial_);
    cmbMaterial_->setCurrentIndex(0);
    materialClick();
}

void TscherningForm::buildChart()
{
    picChart_ = makePlot(this, 120, 240, 6015, 4935);
    picChart_->setObjectName("picChart");
    picChart_->setCursor(Qt::CrossCursor);
    picChart_->setToolTip("Drag red vernier line for analysis by focal power.");
    picChart_->setScale(kChartLeft, kChartTop, kChartRight, kChartBottom);
}

void TscherningForm::buildCriterionFrame()
{
    optDesign_ = makeChoiceFrame(*this, "frmCriterion", "Lens Design Criterion", 120, "optDesign",
                                 {"Zero Astigmatism (Point-Focal)", "Zero Mean Power Error (Percival)"});
}

void TscherningForm::buildSurfaceFrame()
{
    optSurface_ = makeChoiceFrame(*this, "frmSurface", "Front Surface Curvature Index", 1320, "optSurface",
                                  {"Refractive Index of Lens Material", "Standard 1.530 Tooling Index"});
}

void TscherningForm::buildParametersFrame()
{
    frmParameters_ = makeBlueFrame(this, "Lens Design Parameters", 6360, 2520, 3135, 1935);
    frmParameters_->setObjectName("frmParameters");
    fldVertex_ = makeValueRow(frmParameters_, 0, "Vertex Distance", "fldVertex", "mm");
    fldIndex_ = makeValueRow(frmParameters_, 1, "Lens Material Index", "fldIndex", "He d");
    fldIndexSurface_ =
        makeValueRow(frmParameters_, 2, "Surface Curve Index", "fldIndexSurface", QString());
    fldObject_ = makeValueRow(frmParameters_, 3, "Object Distance", "fldObject", "cm");
    fldMaximum_ = makeValueRow(frmParameters_, 4, "Maximum Lens Power", "fldMaximum", "D");
    fldMinimum_ = makeValueRow(frmParameters_, 5, "Minimum Lens Power", "fldMinimum", "D");
}

void TscherningForm::buildAnalysisFrame()
{
    QGroupBox* frame = makeBlueFrame(this, "Optical Analysis by Focal Power", 6360, 4560, 3135, 1215);
    frame->setObjectName("frmAnalysis");
    fldPower_ = makeValueRow(frame, 0, "Selected Focal Power", "fldPower", "D");
    fldWollaston_ = makeValueRow(frame, 1, "Wollaston Front Curve", "fldWollaston", "D");
    fldOstwalt_ = makeValueRow(frame, 2, "Ostwalt Front Curve", "fldOstwalt", "D");
}

void TscherningForm::buildInputs()
{
    cmbMaterial_ = makeList(this, 6360, 5880, 3135, 315);
    cmbMaterial_->setObjectName("cmbMaterial");
    // Mnemonics clear of the bottom row's H, S and X.
    sldVertex_ = makeFieldSlider(this, "sldVertex", TscherningParams::vertexDistanceField, 5400, 4, 'V');
    sldObject_ = makeLabelledSlider(this, "sldObject", "Object", 6000,
                                    {1, kObjectPositions, kObjectPositions}, 1, 'B');
    sldIndex_ = makeFieldSlider(this, "sldIndex", TscherningParams::lensIndexField, 6600, 10, 'I');
}

// A slider recalculates both while it is dragged and when it settles by the
// keyboard or a click on its track, so the chart always shows its position.
void TscherningForm::connectInputs()
{
    connect(cmbMaterial_, &QComboBox::activated, this, [this] { materialClick(); });
    for (auto [slider, handler] : {std::pair{sldIndex_, &TscherningForm::indexScroll},
                                   std::pair{sldVertex_, &TscherningForm::vertexScroll},
                                   std::pair{sldObject_, &TscherningForm::objectScroll}}) {
        connect(slider, &Slider::scrolled, this, handler);
        connect(slider, &Slider::changed, this, handler);
    }
    for (QRadioButton* option : {optDesign_[0], optDesign_[1], optSurface_[0], optSurface_[1]}) {
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                calcLens();
        });
    }
    connect(picChart_, &PlotSurface::mouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, double x, double) {
                chartMouseMove(buttons, x);
            });
}

PlotForms TscherningForm::plotForms()
{
    return {picChart_, [this] { drawEllipseChart(ChartForm::save); },
            [this] { drawEllipseChart(ChartForm::screen); }};
}

void TscherningForm::materialClick()
{
    setIndexSource(IndexSource::fromMaterial);
    calcLens();
}

void TscherningForm::indexScroll(int value)
{
    sldIndex_->setTipText(formatText(valueAt(TscherningParams::lensIndexField, value), "0.000"));
    setIndexSource(IndexSource::fromSlider);
    calcLens();
}

void TscherningForm::vertexScroll(int value)
{
    sldVertex_->setTipText(formatText(valueAt(TscherningParams::vertexDistanceField, value), "0.00 mm"));
    calcLens();
}

void TscherningForm::objectScroll(int value)
{
    sldObject_->setTipText(kObjectTips[value - 1]);
    calcLens();
}

// The pointer can leave the surface while the button is held; powers at or
// beyond its edges are ignored, and so is a drag over a chart that says why
// it has no ellipse.
void TscherningForm::chartMouseMove(Qt::MouseButtons buttons, double x)
{
    if (!(buttons & Qt::LeftButton) || !calcFailure().isEmpty())
        return;
    const double power = snapPower(x);
    if (power > kChartLeft && power < kChartRight) {
        selectedPower_ = power;
        drawEllipseChart(ChartForm::screen);
    }
}

// The list shows the normal field background while the material rules, and
// the button face and "Index n.nnn" in place of a material while the index
// slider does; choosing a material hands the index back to the list.
void TscherningForm::setIndexSource(IndexSource source)
{
    indexSource_ = source;
    const QPalette::ColorRole face =
        source == IndexSource::fromMaterial ? QPalette::Base : QPalette::Button;
    QPalette listPalette = cmbMaterial_->palette();
    listPalette.setColor(QPalette::Button, palette().color(face));
    cmbMaterial_->setPalette(listPalette);
    if (source == IndexSource::fromSlider) {
        const QSignalBlocker quiet(cmbMaterial_);
        cmbMaterial_->setPlaceholderText(
            "Index " + formatText(valueAt(TscherningParams::lensIndexField, sldIndex_->value()), "0.000"));
        cmbMaterial_->setCurrentIndex(-1);
    }
}

void TscherningForm::calcLens()
{
    params_ = readParams();
    frmParameters_->setTitle(params_.design == TscherningDesign::pointFocal
                                 ? "Point-Focal Design Parameters"
                                 : "Percival Design Parameters");
    calculate(
        "calcLens",
        [this] {
            limits_ = findPowerLimits(params_);
            writeParameterLabels();
            drawEllipseChart(ChartForm::screen);
        },
        [this] { writeDesignLabels(); });
}

// Reads the controls; with the material ruling, the index slider follows the
// catalogue index without raising its own event.
TscherningParams TscherningForm::readParams()
{
    TscherningParams params;
    if (indexSource_ == IndexSource::fromSlider) {
        params.lensIndex = valueAt(TscherningParams::lensIndexField, sldIndex_->value());
    } else {
        params.lensIndex = materialCatalog[cmbMaterial_->currentIndex()].refractiveIndex;
        sldIndex_->setValue(positionOf(TscherningParams::lensIndexField, params.lensIndex));
    }
    params.objectDistance = TscherningParams::objectDistances[sldObject_->value() % kObjectPositions];
    params.surfaceIndex = optSurface_[1]->isChecked() ? kToolingIndex : params.lensIndex;
    params.vertexDistance = valueAt(TscherningParams::vertexDistanceField, sldVertex_->value());
    params.design =
        optDesign_[1]->isChecked() ? TscherningDesign::percival : TscherningDesign::pointFocal;
    return params;
}

// The rows that show the design as chosen, which a failed calculation leaves standing.
void TscherningForm::writeDesignLabels()
{
    showValue(*fldVertex_, params_.vertexDistance, "0.00");
    showValue(*fldIndex_, params_.lensIndex, "0.000");
    showValue(*fldIndexSurface_, params_.surfaceIndex, "0.000");
    fldObject_->setText(objectDistanceText(params_.objectDistance, "0"));
}

void TscherningForm::writeParameterLabels()
{
    writeDesignLabels();
    showValue(*fldMaximum_, limits_.maximumPower, "+0.00;-0.00");
    showValue(*fldMinimum_, limits_.minimumPower, "+0.00;-0.00");
}

void TscherningForm::drawEllipseChart(ChartForm form)
{
    drawHeadings();
    drawGrid();
    drawLegend();
    drawPinnedEllipse();
    drawEllipse();

    // A change of inputs may have moved the ends past the selected power.
    if (selectedPower_ > limits_.maximumPower)
        selectedPower_ = limits_.maximumPower;
    else if (selectedPower_ < limits_.minimumPower)
        selectedPower_ = limits_.minimumPower;
    curves_ = calcFrontCurves(params_, limits_, selectedPower_);

    if (form == ChartForm::screen) {
        picChart_->setPenColor(kVernierRed);
        picChart_->drawLine(selectedPower_, kFieldTop, selectedPower_, kFieldBottom);
    }
    showValue(*fldPower_, selectedPower_, "+0.00;-0.00");
    showValue(*fldWollaston_, curves_.wollaston, "+0.00;-0.00");
    showValue(*fldOstwalt_, curves_.ostwalt, "+0.00;-0.00");
}

void TscherningForm::drawHeadings()
{
    PlotSurface& chart = *picChart_;
    chart.clear();
    chart.setPenWidth(1);
    chart.setPenStyle(PenStyle::solid);
    chart.setPenColor(Qt::black);

    chart.setFontBold(true);
    const bool pointFocal = params_.design == TscherningDesign::pointFocal;
    chart.drawText(-33, 37, QString("Tscherning's Ellipse: ")
                                + (pointFocal ? "Point-Focal" : "Percival") + " Form");
    chart.setFontBold(false);
    chart.drawText(-33, 34,
                   "Index = " + formatText(params_.lensIndex, "0.000") + ", Vertex Distance = "
                       + formatText(params_.vertexDistance, "0.00 mm") + ", Object Distance = "
                       + objectDistanceText(params_.objectDistance, "0 cm"));

    chart.setFontBold(true);
    chart.drawText(-17, -9, "Focal Power (D)");
    chart.setFontBold(false);
}

void TscherningForm::drawGrid()
{
    PlotSurface& chart = *picChart_;
    chart.setPenColor(kFieldGrey);
    chart.drawBox(kFieldLeft, kFieldBottom, kFieldRight, kFieldTop, true);

    // Lens powers along the bottom: a numbered line every 5 D, a tick at every dioptre.
    chart.setPenColor(kGridGrey);
    for (int j = kFieldLeft; j <= kFieldRight; ++j) {
        if (j % kGridLabelStep == 0) {
            chart.drawLine(j, -5.75, j, kFieldTop);
            const QString label = formatText(j, "0");
            chart.drawText(j - 0.5 * label.size(), -6, label);
        } else {
            chart.drawLine(j, -5.375, j, -4.625);
        }
    }
    // Front curves up the right-hand side.
    for (int i = kFieldBottom; i <= kFieldTop; ++i) {
        if (i % kGridLabelStep == 0) {
            chart.drawLine(kFieldLeft, i, 10.75, i);
            chart.drawText(11, i + 1, formatText(i, "0"));
        } else {
            chart.drawLine(9.625, i, 10.375, i);
        }
    }
    chart.setPenColor(kZeroLineGrey);
    chart.drawLine(kFieldLeft, 0, 10.75, 0);

    chart.setPenColor(Qt::black);
    chart.setFontBold(true);
    chart.drawText(14.5, 14.5, "Front (D)");
    chart.setFontBold(false);
    chart.drawText(16, 12, formatText(params_.surfaceIndex, "0.000"));
}

void TscherningForm::drawLegend()
{
    PlotSurface& chart = *picChart_;
    chart.setFillColor(Qt::white);
    chart.setFillStyle(FillStyle::solid);
    chart.setPenColor(kLegendEdgeGrey);
    chart.drawBox(-29.5, 23.5, -17.5, 29.5);
    chart.setFillStyle(FillStyle::transparent);

    chart.setPenColor(Qt::black);
    chart.drawText(-28.5, 28.5, "Wollaston");
    chart.drawText(-28.5, 26.25, "Ostwalt");
    chart.setPenColor(kWollastonGreen);
    chart.drawLine(-20.5, 27.75, -18.5, 27.75);
    chart.drawBox(-19.9, 27.35, -19.1, 28.15);
    chart.setPenColor(kOstwaltBlue);
    chart.drawLine(-20.5, 25, -18.5, 25);
    chart.drawCircle(-19.5, 25, kMarkerRadius);
}

TscherningForm::Ellipse TscherningForm::traceEllipse() const
{
    Ellipse ellipse;
    const int firstQuarter = static_cast<int>(kQuartersPerDioptre * limits_.minimumPower);
    const int lastQuarter = static_cast<int>(kQuartersPerDioptre * limits_.maximumPower);
    for (int k = firstQuarter; k <= lastQuarter; ++k) {
        const double power = k / kQuartersPerDioptre;
        ellipse.push_back({power, calcFrontCurves(params_, limits_, power)});
    }
    return ellipse;
}

// Both branches by quarter dioptres from end to end. The walk starts with the
// branches crossed, so its first step is a vertical stroke that closes the
// ellipse at its minus end; the plus end stays open.
void TscherningForm::drawEllipse()
{
    PlotSurface& chart = *picChart_;
    chart.setPenWidth(1);
    const FrontCurves first = calcFrontCurves(params_, limits_, limits_.minimumPower);
    double previousPower = limits_.minimumPower;
    double previousOstwalt = first.wollaston;
    double previousWollaston = first.ostwalt;

    for (const EllipsePoint& point : traceEllipse()) {
        const double power = point.power;
        const FrontCurves& curves = point.curves;
        chart.setPenColor(kOstwaltBlue);
        chart.drawLine(previousPower, previousOstwalt, power, curves.ostwalt);
        chart.setPenColor(kWollastonGreen);
        chart.drawLine(previousPower, previousWollaston, power, curves.wollaston);
        if (static_cast<int>(kQuartersPerDioptre * power) % kMarkerQuarters == 0) {
            chart.setPenColor(kOstwaltBlue);
            chart.drawCircle(power, curves.ostwalt, kMarkerRadius);
            chart.setPenColor(kWollastonGreen);
            chart.drawBox(power - kMarkerHalfSize, curves.wollaston - kMarkerHalfSize,
                          power + kMarkerHalfSize, curves.wollaston + kMarkerHalfSize);
        }
        previousPower = power;
        previousOstwalt = curves.ostwalt;
        previousWollaston = curves.wollaston;
    }
}

// The pinned ellipse in dashed grey: the Ostwalt branch from its plus end
// down to the minus end, then the Wollaston branch back up, as one line.
void TscherningForm::drawPinnedEllipse()
{
    if (!pin_.isSet())
        return;
    QPolygonF outline;
    for (const EllipsePoint& point : pin_.drawing()) {
        outline.prepend(QPointF(point.power, point.curves.ostwalt));
        outline.append(QPointF(point.power, point.curves.wollaston));
    }
    PlotSurface& chart = *picChart_;
    setPinnedPen(chart);
    chart.drawPolyline(outline);
    drawPinLegend(chart, kPinLegendX, kPinLegendY, pin_.legend(stateItems()));
    chart.setPenStyle(PenStyle::solid);
}

// What names a design in the pin's legend line, item by item.
QStringList TscherningForm::stateItems() const
{
    return {params_.design == TscherningDesign::pointFocal ? "Point-Focal" : "Percival",
            "index " + formatText(params_.lensIndex, "0.000"),
            "curves in " + formatText(params_.surfaceIndex, "0.000"),
            "vertex " + formatText(params_.vertexDistance, "0.00 mm"),
            "object " + objectDistanceText(params_.objectDistance, "0 cm")};
}

// A design that could not be calculated has no ellipse to pin.
void TscherningForm::pinEllipse()
{
    if (!calcFailure().isEmpty())
        return;
    pin_.set(traceEllipse(), stateItems());
    calcLens();
}

void TscherningForm::clearPin()
{
    pin_.clear();
    calcLens();
}

}  // namespace kavenda
