/*
 * Builds the progressive lens window and redraws its plot from one calculation. Each slider, plot
 * option, surface type option and material change calls calcProgressive, which copies the controls
 * into design_, works out the colour map, optional vectors, the centre-line add profile and the
 * two clear-zone widths, fills the surface data frame, then redraws. Every redraw reads those
 * stored results, so pinning, clearing a pin or printing needs no new calculation. The probe point
 * lives in probePoint_: clicks move it, and pointer moves fill the probing frame only while manual
 * probing is off.
 */
#include "progressive/progressive_form.h"

#include "ui/form_builder.h"
#include "ui/options_used_line.h"
#include "ui/ui_layout.h"
#include "common/angles.h"
#include "common/material_catalog.h"
#include "ui/plot_menu.h"
#include "ui/plot_surface.h"
#include "ui/slider.h"
#include "ui/ui_format.h"
#include "progressive/cyl_width.h"
#include "progressive/dlg_progressive.h"
#include "common/vector_registers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace kavenda {
namespace {

// Plot scale in lens millimetres, y upward: the lens on the left, the add
// power chart on the right.
constexpr double kPlotLeft = -27.0;
constexpr double kPlotTop = 28.0;
// Reaches past the add chart's right edge at 48.5 mm, leaving a margin beside the box.
constexpr double kPlotRight = 52.0;
constexpr double kPlotBottom = -28.0;

// Copied into design_ by the constructor before any calculation; they equal the design's own start
// values.
constexpr double kDrpHeight = 5.0;  // mm
constexpr double kNrpInset = 0.0;   // mm

// The astigmatism a lens row's clear zone is measured to (D).
constexpr double kWidthThreshold = 1.0;

// The rim circle covers the corners of the edge squares of the map.
constexpr double kRimCover = 25.5;
// Half of a map grid square, 0.25 mm: each grid point's square reaches this far on every side.
constexpr double kHalfSquare = 0.5 * kMapSpacing;
// Used both for the circles on the lens and for the matching circles on the add chart.
constexpr double kReferenceCircleRadius = 2.0;  // mm
constexpr double kProbeCrossArm = 1.0;          // mm

// Add power chart: x = 32 is 0 D and each dioptre is 5.5 mm wide; y is lens height.
constexpr double kChartZero = 32.0;
// At the add slider's largest value, 3 D, chartX gives 32 + 5.5 × 3 = 48.5, the chart's right
// edge.
constexpr double kChartPerDioptre = 5.5;
constexpr double kChartRight = 48.5;
// The chart box spans lens heights -20 to +20 mm, drawn at their true height beside the lens.
constexpr double kChartBottom = -20.0;
constexpr double kChartTop = 20.0;

// The pin's legend line, below the lens on the left.
constexpr double kPinLegendX = -26.5;
constexpr double kPinLegendY = -25.4;

constexpr QColor kWhite(255, 255, 255);
constexpr QColor kBlack(0, 0, 0);
constexpr QColor kVectorGreen(0, 155, 0);
constexpr QColor kReferenceRed(155, 0, 0);
constexpr QColor kChartBackground(240, 240, 240);
constexpr QColor kGridGrey(150, 150, 150);
constexpr QColor kProfileBlue(0, 0, 155);
constexpr QColor kProbeRed(255, 0, 0);

// showProbingTip switches the plot's tooltip between these two texts.
constexpr char kProbingOffTip[] = "Manual Probing is off.";
constexpr char kProbingOnTip[] = "Click plot for point-by-point manual Probing.";

// One row of a result frame: caption, value field and unit.
struct ValueRow {
    const char* caption;
    const char* field;
    // The number format showValue uses for this row's value.
    const char* pattern;
    const char* unit;
};

// In the order of ProgressiveForm::SurfaceField.
constexpr std::array<ValueRow, 5> kSurfaceRows = {{
    {"Add Power", "fldAddition", "+0.00;-0.00", "D"},
    {"Corridor Length", "fldCorridor", "0.0", "mm"},
    {"Design Hardness", "fldHardness", "0", "deg"},
    {"1 D Cyl Width at DRP", "fldWidth1", "0.0", "mm"},
    {"1 D Cyl Width at NRP", "fldWidth2", "0.0", "mm"},
}};

// In the order of ProgressiveForm::ProbeField.
constexpr std::array<ValueRow, 10> kProbeRows = {{
    {"Lens X Coordinate", "fldX", "0.0", "mm"},
    {"Lens Y Coordinate", "fldY", "0.0", "mm"},
    {"Mean Add Power", "fldMean", "+0.00;-0.00", "D"},
    {"Astigmatism", "fldCyl", "0.00", "D"},
    {"Astigmatism Axis", "fldAxis", "000", "\u00b0"},
    {"Skew Distortion", "fldSkew", "0.00", "D"},
    {"Zernike Coma", "fldComa", "0.000", "um"},
    {"Zernike Trefoil", "fldTrefoil", "0.000", "um"},
    {"Zernike High Order", "fldThird", "0.000", "um"},
    {"Prism Magnitude", "fldPrism", "0.00", "\u0394"},
}};

// The option ids 0 to 3 index both arrays, so caption and quantity must stay in the same order.
constexpr std::array<const char*, 4> kPlotCaptions = {"Astigmatism", "Mean Power", "High Order",
                                                      "Prism"};
constexpr std::array<MapQuantity, 4> kPlotQuantities = {
    MapQuantity::astigmatism, MapQuantity::meanPower, MapQuantity::highOrder, MapQuantity::prism};

// Right column and frame rows, twips.
constexpr int kColumnLeft = 6240;
constexpr int kColumnWidth = 3270;
constexpr ResultRowLayout kRowLayout = {150, 1755, 1905, 810, 2790, 420, 255, 270, 255,
                                        Qt::AlignVCenter};
// Space kept below a frame's last row; frameHeight adds it.
constexpr int kFrameBottomMargin = 90;
constexpr double kOptionsLinePoints = 8.0;

// Frames are placed in the right column at the given top and height, in twips.
QGroupBox* blueFrame(QWidget* parent, const QString& caption, const char* name, int top, int height)
{
    QGroupBox* frame = makeBlueFrame(parent, caption, kColumnLeft, top, kColumnWidth, height);
    frame->setObjectName(name);
    return frame;
}

// Lays out caption, right-aligned value and unit rows in a frame and
// returns the value fields, each without a value until one is worked out.
template <std::size_t N>
std::array<QLabel*, N> addValueRows(QGroupBox* frame, const std::array<ValueRow, N>& rows)
{
    std::array<QLabel*, N> fields;
    for (std::size_t i = 0; i < N; ++i)
        fields[i] = makeResultRow(frame, kRowLayout, static_cast<int>(i),
                                  {rows[i].caption, QString::fromUtf8(rows[i].unit), rows[i].field,
                                   kNotAvailable})
                        .value;
    return fields;
}

// Formats value with its row's pattern; row must be below N, since the arrays are indexed without
// a check.
template <std::size_t N>
void showRow(const std::array<QLabel*, N>& fields, const std::array<ValueRow, N>& rows,
               std::size_t row, double value)
{
    showValue(*fields[row], value, rows[row].pattern);
}

// First row's top, plus one pitch for each further row, plus one row's height and the bottom
// margin.
constexpr int frameHeight(std::size_t rows)
{
    return kRowLayout.firstTop + kRowLayout.pitch * static_cast<int>(rows - 1) + kRowLayout.height
           + kFrameBottomMargin;
}

// Strict bounds: a click or move on the very edge of the plot scale counts as outside.
bool insidePlot(double x, double y)
{
    return kPlotLeft < x && x < kPlotRight && kPlotBottom < y && y < kPlotTop;
}

// Turns an add in dioptres into a chart x; for example 2 D gives 32 + 11 = 43 mm.
double chartX(double addPower)
{
    return kChartZero + kChartPerDioptre * addPower;
}

}  // namespace

// Controls are built before connectControls and the material list is filled before it, so filling
// the list triggers no calculation through this window's handlers.
ProgressiveForm::ProgressiveForm(QWidget* parent)
    : AnalysisWindow(WindowId::progressiveForm, parent)
{
    // The first callback hands over the dialog through options(), which also connects its probing
    // signal; the second recalculates with the dialog's settings.
    addOptionsButton([this]() -> QDialog& { return options(); }, [this] { calcProgressive(); });
    addHelpButton();

    design_.drpHeight = kDrpHeight;
    design_.nrpInset = kNrpInset;
    buildPlot();
    buildSliders();
    buildTypeFrame();
    buildSurfaceDataFrame();
    buildAnalysisFrame();
    cmbMaterial_ = makeList(this, kColumnLeft, 5880, kColumnWidth, 315);
    cmbMaterial_->setObjectName("cmbMaterial");
    // Under the sliders, the notice below them, clear of the bottom row.
    lblOptions_ = new OptionsUsedLine(this, twipsRect(120, 6600, 5925, 240), this, twipsRect(120, 6870, 3000, 300),
                                      kOptionsLinePoints);
    fillMaterialList(*cmbMaterial_);
    connectControls();
    // The pin actions call pinProfile and clearPin, which redraw without recalculating.
    addPinActions(*this, {picPlot_}, [this] { pinProfile(); }, [this] { clearPin(); });
    setPlotForms({picPlot_}, [this] { return plotForms(); });
    cmbMaterial_->setCurrentIndex(0);
}

void ProgressiveForm::buildPlot()
{
    // Sizes are in twips; setScale then maps the plot to lens millimetres with y upward, because
    // top (28) is above bottom (-28).
    picPlot_ = makePlot(this, 120, 120, 5925, 4200);
    picPlot_->setObjectName("picPlot");
    picPlot_->setScale(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom);
    picPlot_->setCursor(Qt::CrossCursor);
    picPlot_->setToolTip(kProbingOffTip);

    // No map is selected when the window opens.
    optPlot_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < kPlotCaptions.size(); ++i) {
        // The four options sit side by side, 1500 twips apart, under the plot.
        QRadioButton* option =
            makeOption(this, kPlotCaptions[i], 120 + 1500 * static_cast<int>(i), 4395, 1440, 285);
        option->setObjectName(QString("optPlot%1").arg(i));
        setTextColor(*option, kTextNavy);
        optPlot_->addButton(option, static_cast<int>(i));
    }
}

void ProgressiveForm::buildSliders()
{
    // Mnemonics clear of the bottom row's H, O, S and X.
    const auto addSlider = [this](const InputField& field, const char* name, int top, int tickFrequency,
                                  char mnemonic) {
        // Each slider row holds a navy caption on the left and the slider on the right;
        // captionSlider ties the mnemonic to the slider.
        QLabel* caption = makeNavyLabel(this, field.caption, 120, top, 1035, 450, Qt::AlignLeft | Qt::AlignVCenter);
        Slider* slider = makeFieldSlider(this, field, 1155, top, 4890, 450, 1, tickFrequency);
        slider->setObjectName(name);
        captionSlider(*caption, *slider, QLatin1Char(mnemonic));
        return slider;
    };
    sldAddition_ = addSlider(ProgressiveDesign::addPowerField, "sldAddition", 4800, 4, 'A');
    sldCorridor_ = addSlider(ProgressiveDesign::corridorLengthField, "sldCorridor", 5430, 2, 'C');
    sldHardness_ = addSlider(ProgressiveDesign::hardnessField, "sldHardness", 6060, 1, 'R');
}

void ProgressiveForm::buildTypeFrame()
{
    QGroupBox* frame = blueFrame(this, "Progressive Lens Surface Type", "frmType", 60, 885);
    optType_ = new QButtonGroup(this);
    const auto options = makeOptionPair(frame, "optType", {"Volk-Spratt Surface", "Elephant Trunk Surface"},
                                        {150, 270, 270, 2970, 255});
    // Ids 0 and 1; calcProgressive adds 1 to reach SurfaceType values 1 and 2.
    for (int i = 0; i < 2; ++i)
        optType_->addButton(options[i], i);
    // Starts on Volk-Spratt, matching the design's start value.
    optType_->button(0)->setChecked(true);
}

void ProgressiveForm::buildSurfaceDataFrame()
{
    QGroupBox* frame = blueFrame(this, "Lens Surface Data", "frmSurfaceData", 1005,
                                 frameHeight(kSurfaceRows.size()));
    surfaceFields_ = addValueRows(frame, kSurfaceRows);
}

void ProgressiveForm::buildAnalysisFrame()
{
    QGroupBox* frame = blueFrame(this, "Optical Analysis for Probing", "frmAnalysis", 2745,
                                 frameHeight(kProbeRows.size()));
    probeFields_ = addValueRows(frame, kProbeRows);
}

void ProgressiveForm::connectControls()
{
    // While dragging, scrolled only updates the tooltip; recalculation waits for changed.
    connect(sldAddition_, &Slider::scrolled, this, [this](int value) {
        sldAddition_->setTipText(formatText(valueAt(ProgressiveDesign::addPowerField, value), "+0.00 D"));
    });
    connect(sldCorridor_, &Slider::scrolled, this, [this](int value) {
        sldCorridor_->setTipText(formatText(valueAt(ProgressiveDesign::corridorLengthField, value), "0.0 mm"));
    });
    connect(sldHardness_, &Slider::scrolled, this,
            [this](int value) { sldHardness_->setTipText(formatText(value, "0.0")); });
    // A finished change on any of the three sliders recalculates everything.
    for (Slider* slider : {sldAddition_, sldCorridor_, sldHardness_})
        connect(slider, &Slider::changed, this, [this] { calcProgressive(); });
    for (QButtonGroup* group : {optPlot_, optType_})
        connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
            // idToggled fires for the option turned off as well as the one turned on; testing
            // checked keeps it to one calculation per switch.
            if (checked)
                calcProgressive();
        });
    connect(cmbMaterial_, &QComboBox::currentIndexChanged, this, [this] { calcProgressive(); });
    // Both handlers get positions already in lens millimetres on the plot scale.
    connect(picPlot_, &PlotSurface::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, double x, double y) {
                plotMouseDown(button, x, y);
            });
    connect(picPlot_, &PlotSurface::mouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, double x, double y) {
                plotMouseMove(x, y);
            });
}

// connectedOptions_ is a QPointer, so once the dialog is destroyed it reads null and the next
// dialog is connected again; each dialog is connected only once.
DlgProgressive& ProgressiveForm::options()
{
    DlgProgressive& dialog = dlgProgressive();
    if (connectedOptions_ != &dialog) {
        connectedOptions_ = &dialog;
        connect(&dialog, &DlgProgressive::probingChanged, this, &ProgressiveForm::showProbingTip);
        // Brings the tooltip in line with the dialog's probing setting at the time it is first
        // connected.
        showProbingTip(dialog.probing());
    }
    return dialog;
}

void ProgressiveForm::showProbingTip(bool probing)
{
    picPlot_->setToolTip(probing ? kProbingOnTip : kProbingOffTip);
}

void ProgressiveForm::calcProgressive()
{
    DlgProgressive& dialog = options();
    lblOptions_->showSettings({kPupilOptions.choices[static_cast<std::size_t>(dialog.pupil())].phrase,
                               switchPhrase(kProbingSwitch, dialog.probing())},
                              dialog.takeStartedAfterCloseBox());
    // The list's index selects the catalogue entry, so the list must be filled in catalogue order.
    design_.refractiveIndex = materialCatalog[cmbMaterial_->currentIndex()].refractiveIndex;
    // Option id 0 gives volkSpratt (1) and id 1 gives elephantTrunk (2).
    design_.surfaceType = static_cast<SurfaceType>(1 + optType_->checkedId());
    // Slider positions become field values through valueAt before they reach the design.
    design_.hardness =
        static_cast<std::int16_t>(valueAt(ProgressiveDesign::hardnessField, sldHardness_->value()));
    design_.corridorLength = valueAt(ProgressiveDesign::corridorLengthField, sldCorridor_->value());
    design_.addPower = valueAt(ProgressiveDesign::addPowerField, sldAddition_->value());
    pupilRadius_ = dialog.pupilRadius();
    // -1 when no map option is checked, which gives MapQuantity::none and an empty, all-white map.
    const int plot = optPlot_->checkedId();
    quantity_ = plot < 0 ? MapQuantity::none : kPlotQuantities[plot];

    // The last redraw may have left the vector unit slow for plain arithmetic.
    clearUpperVectorRegisters();
    // The NRP's height; with the DRP at 5 mm and a 15 mm corridor it is -10 mm.
    const double nearRow = design_.drpHeight - design_.corridorLength;
    // Both widths are measured to 1 D astigmatism, along the DRP row and along the NRP row.
    const double distanceWidth = calcCylWidth(design_, design_.drpHeight, kWidthThreshold);
    const double nearWidth = calcCylWidth(design_, nearRow, kWidthThreshold);
    map_ = calcProgressiveMap(design_, pupilRadius_, quantity_);
    // Cleared first, so turning vectors off in the dialog removes the ones drawn before.
    vectors_.clear();
    if (dialog.vectorsShown())
        vectors_ = calcMapVectors(design_, pupilRadius_, quantity_);
    // The profile does not depend on the map quantity, so the chart shows even with no map
    // selected.
    profile_ = calcAddProfile(design_);

    showRow(surfaceFields_, kSurfaceRows, fieldAddition, design_.addPower);
    showRow(surfaceFields_, kSurfaceRows, fieldCorridor, design_.corridorLength);
    showRow(surfaceFields_, kSurfaceRows, fieldHardness, design_.hardness);
    showRow(surfaceFields_, kSurfaceRows, fieldWidth1, distanceWidth);
    showRow(surfaceFields_, kSurfaceRows, fieldWidth2, nearWidth);
    // The on-screen redraw always shows the probe marker.
    drawProgressive(true);
}

// Order matters: the map comes first so the rim can cover the squares' corners, and the chart and
// probe come last.
void ProgressiveForm::drawProgressive(bool withMarker)
{
    picPlot_->clear();
    picPlot_->setFillStyle(FillStyle::transparent);
    picPlot_->setPenStyle(PenStyle::solid);
    picPlot_->setPenWidth(1);
    picPlot_->setPenColor(kBlack);
    drawMap();
    drawRim();
    drawVectors();
    drawReferencePoints();
    drawAddChart();
    if (options().probing())
        drawProbe(withMarker);
}

// Each grid square is filled in its band colour on both sides of the
// centre line; white squares are already white on the cleared plot.
void ProgressiveForm::drawMap()
{
    // Runs skip white squares, and the plot was just cleared, so only coloured squares are drawn.
    for (const BandRun& run : mapBandRuns(map_)) {
        const BandColour colour = bandColour(run.band);
        picPlot_->setPenColor(QColor(colour.red, colour.green, colour.blue));
        const double bottom = run.y - kHalfSquare;
        const double top = run.y + kHalfSquare;
        const double outer = run.xLast + kHalfSquare;
        // A run that starts on the centre line is one box spanning both halves; for a run from x =
        // 0 to 2 mm it goes from -2.25 to 2.25.
        if (run.xFirst == 0.0) {
            picPlot_->drawBox(-outer, bottom, outer, top, true);
        } else {
            // Otherwise the run and its mirror image are drawn apart; a run from 1 to 2 mm gives
            // boxes from 0.75 to 2.25 and from -2.25 to -0.75.
            const double inner = run.xFirst - kHalfSquare;
            picPlot_->drawBox(inner, bottom, outer, top, true);
            picPlot_->drawBox(-outer, bottom, -inner, top, true);
        }
    }
}

void ProgressiveForm::drawRim()
{
    // A wide white circle at 25.5 mm hides the square corners that stick out past the lens edge;
    // the black rim is then drawn over it.
    picPlot_->setPenWidth(3);
    picPlot_->setPenColor(kWhite);
    picPlot_->drawCircle(0.0, 0.0, kRimCover);
    picPlot_->setPenWidth(2);
    picPlot_->setPenColor(kBlack);
    picPlot_->drawCircle(0.0, 0.0, kLensRadius);
    // Set back to 1 for the drawing that follows.
    picPlot_->setPenWidth(1);
}

void ProgressiveForm::drawVectors()
{
    picPlot_->setPenColor(kVectorGreen);
    for (const MapVector& v : vectors_) {
        // A segment of half-length (dx, dy) centred on the vector's point; for (3, -2) with (1,
        // 0.5) it runs from (2, -2.5) to (4, -1.5).
        picPlot_->drawLine(v.x - v.dx, v.y - v.dy, v.x + v.dx, v.y + v.dy);
        // The mirror image negates x and dx; the example above gives (-2, -2.5) to (-4, -1.5).
        picPlot_->drawLine(-v.x + v.dx, v.y - v.dy, -v.x - v.dx, v.y + v.dy);
    }
}

void ProgressiveForm::drawReferencePoints()
{
    picPlot_->setPenWidth(1);
    picPlot_->setPenColor(kReferenceRed);
    // DRP at (0, drpHeight) and NRP inset from the DRP and one corridor length lower.
    picPlot_->drawCircle(0.0, design_.drpHeight, kReferenceCircleRadius);
    picPlot_->drawCircle(design_.nrpInset, design_.drpHeight - design_.corridorLength,
                         kReferenceCircleRadius);
}

void ProgressiveForm::drawAddChart()
{
    // Heading, in the dark red of the reference points.
    picPlot_->setPenColor(kReferenceRed);
    picPlot_->setFontBold(true);
    picPlot_->drawText(33.5, 25.0, "Add Power");
    picPlot_->setFontBold(false);

    // Background box.
    picPlot_->setPenColor(kChartBackground);
    picPlot_->drawBox(kChartZero, kChartBottom, kChartRight, kChartTop, true);

    // Add scale: a labelled line every dioptre, a tick every quarter.
    picPlot_->setPenColor(kGridGrey);
    // Twelve quarters run from 0 to 3 D, the add slider's range.
    constexpr int quartersToFull = 12;
    for (int i = 0; i <= quartersToFull; ++i) {
        const double add = 0.25 * i;
        const double x = chartX(add);
        // Every fourth step is a whole dioptre: a line from 1 mm below the box to its top,
        // labelled 2 mm below the box. Other quarters get a 1 mm tick across the bottom edge.
        if (i % 4 == 0) {
            picPlot_->drawLine(x, kChartBottom - 1.0, x, kChartTop);
            picPlot_->drawText(x - 2.5, kChartBottom - 2.0, formatText(add, "+0.0"));
        } else {
            picPlot_->drawLine(x, kChartBottom - 0.5, x, kChartBottom + 0.5);
        }
    }

    // Height scale: a labelled line every 5 mm, a tick every millimetre.
    for (int y = static_cast<int>(kChartBottom); y <= static_cast<int>(kChartTop); ++y) {
        if (y % 5 == 0) {
            picPlot_->drawLine(kChartZero - 1.0, y, kChartRight, y);
            // The labels sit at x = 26.6, left of the box.
            picPlot_->drawText(26.6, y + 1.3, formatText(y, "+0;-0"));
        } else {
            picPlot_->drawLine(kChartZero - 0.5, y, kChartZero + 0.5, y);
        }
    }

    // The pinned curve goes first, so the current profile is drawn over it.
    drawPinnedProfile();

    // Mean add down the centre line; it may run past the box.
    picPlot_->setPenColor(kProfileBlue);
    // The profile is sampled at whole millimetres from kProfileBottom to kProfileTop; each segment
    // joins height y - 1 to y.
    double previous = chartX(profile_.at(kProfileBottom));
    for (int y = kProfileBottom + 1; y <= kProfileTop; ++y) {
        const double x = chartX(profile_.at(y));
        picPlot_->drawLine(previous, y - 1, x, y);
        previous = x;
    }

    // Reference heights.
    picPlot_->setPenColor(kReferenceRed);
    // The reference heights are marked on the 0 D line of the chart, level with the circles on the
    // lens.
    picPlot_->drawCircle(kChartZero, design_.drpHeight, kReferenceCircleRadius);
    picPlot_->drawCircle(kChartZero, design_.drpHeight - design_.corridorLength,
                         kReferenceCircleRadius);
}

// The pinned design's mean add down the centre line, dashed grey.
void ProgressiveForm::drawPinnedProfile()
{
    // With no pin there is neither a curve nor a legend.
    if (!pin_.isSet())
        return;
    QPolygonF curve;
    for (int y = kProfileBottom; y <= kProfileTop; ++y)
        curve << QPointF(chartX(pin_.drawing().at(y)), y);
    setPinnedPen(*picPlot_);
    picPlot_->drawPolyline(curve);
    drawPinLegend(*picPlot_, kPinLegendX, kPinLegendY, pin_.legend(stateItems()));
    // setPinnedPen changed the pen style, and later drawing expects solid lines.
    picPlot_->setPenStyle(PenStyle::solid);
}

// What names a design in the pin's legend line, item by item.
QStringList ProgressiveForm::stateItems() const
{
    // Any surface type other than Volk-Spratt is named Elephant Trunk.
    return {design_.surfaceType == SurfaceType::volkSpratt ? "Volk-Spratt" : "Elephant Trunk",
            formatText(design_.addPower, "+0.00 D") + " add",
            "corridor " + formatText(design_.corridorLength, "0.0 mm"),
            "hardness " + formatText(design_.hardness, "0"),
            cmbMaterial_->currentText()};
}

void ProgressiveForm::pinProfile()
{
    // The pin keeps the current profile and its legend items; later designs do not change it.
    pin_.set(profile_, stateItems());
    drawProgressive(true);
}

void ProgressiveForm::clearPin()
{
    pin_.clear();
    drawProgressive(true);
}

void ProgressiveForm::drawProbe(bool withMarker)
{
    // A point off the lens, such as a click on the chart area, moves the probe to the lens centre.
    if (!insideLens(probePoint_.x, probePoint_.y))
        probePoint_ = LensPoint();
    // The optics are worked out even without a marker, so the probing frame keeps its values when
    // the plot is drawn for output.
    const PointOptics optics = calcPointOptics(design_, pupilRadius_, probePoint_.x, probePoint_.y);
    // plotForms asks for a drawing without the marker in its first callback.
    if (withMarker) {
        const double x = probePoint_.x;
        const double y = probePoint_.y;
        picPlot_->setPenColor(kProbeRed);
        picPlot_->drawLine(x, y - kProbeCrossArm, x, y + kProbeCrossArm);
        picPlot_->drawLine(x - kProbeCrossArm, y, x + kProbeCrossArm, y);
    }
    showCoordinates(probePoint_);
    showPointOptics(optics);
}

void ProgressiveForm::plotMouseDown(Qt::MouseButton button, double x, double y)
{
    // Only left clicks inside the plot scale move the probe; the point is kept even while probing
    // is off and is used once probing is on.
    if (button != Qt::LeftButton || !insidePlot(x, y))
        return;
    probePoint_ = {x, y};
    drawProgressive(true);
}

// Without manual probing the frame analyses the point under the pointer,
// and off the lens it has no point to show. With probing it keeps the
// probe point, to which its values belong.
void ProgressiveForm::plotMouseMove(double x, double y)
{
    // With probing on the frame keeps the probe's values; outside the plot the last values stay
    // shown.
    if (!insidePlot(x, y) || options().probing())
        return;
    if (insideLens(x, y)) {
        showCoordinates({x, y});
        showPointOptics(calcPointOptics(design_, pupilRadius_, x, y));
        return;
    }
    // Off the lens all ten fields, coordinates included, show no value.
    for (QLabel* field : probeFields_)
        field->setText(kNotAvailable);
}

void ProgressiveForm::showCoordinates(const LensPoint& point)
{
    showRow(probeFields_, kProbeRows, fieldX, point.x);
    showRow(probeFields_, kProbeRows, fieldY, point.y);
}

// A point whose analysis failed has no values to show.
void ProgressiveForm::showPointOptics(const PointOptics& optics)
{
    if (!optics.analysed) {
        // From fieldMean on; the coordinates already shown stay.
        for (std::size_t field = fieldMean; field < probeFieldCount; ++field)
            probeFields_[field]->setText(kNotAvailable);
        return;
    }
    showRow(probeFields_, kProbeRows, fieldMean, optics.meanAdd);
    showRow(probeFields_, kProbeRows, fieldCyl, optics.cylinder);
    // The axis comes in radians and is shown in degrees.
    showRow(probeFields_, kProbeRows, fieldAxis, radToDeg(optics.axis));
    showRow(probeFields_, kProbeRows, fieldSkew, optics.skew);
    showRow(probeFields_, kProbeRows, fieldComa, optics.coma);
    showRow(probeFields_, kProbeRows, fieldTrefoil, optics.trefoil);
    showRow(probeFields_, kProbeRows, fieldThird, optics.highOrder);
    showRow(probeFields_, kProbeRows, fieldPrism, optics.prism);
}

PlotForms ProgressiveForm::plotForms()
{
    // The plot with two redraws, without and with the probe marker.
    return {picPlot_, [this] { drawProgressive(false); }, [this] { drawProgressive(true); }};
}

}  // namespace kavenda
