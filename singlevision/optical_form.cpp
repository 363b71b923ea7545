/*
 * Shows a round single-vision lens chosen with four sliders, a material list and an options
 * dialog: its section, its tangential and sagittal power errors by height, the eye, and a
 * draggable vernier that analyses one chief ray. Any slider or material change runs calcLens,
 * which reads a LensSpec, computes the geometry inside calculate, fills the data rows, samples the
 * section every half millimetre into section_, and then draws. drawLens works only from lens_,
 * geometry_, section_ and selectedHeight_, so drags, pins and saves go through redrawLens without
 * recalculating, and do nothing after a failed calculation. A pin keeps the section and detail
 * lines of one lens so that it can be drawn in dashed grey behind later lenses.
 */
#include "singlevision/optical_form.h"

#include "ui/form_builder.h"
#include "ui/options_used_line.h"
#include "ui/ui_layout.h"
#include "common/angles.h"
#include "ui/ui_format.h"
#include "ui/plot_menu.h"
#include "ui/plot_surface.h"
#include "common/rounding.h"
#include "ui/slider.h"
#include "ui/text_placement.h"
#include "singlevision/dlg_optical.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace kavenda {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kGrey(150, 150, 150);
const QColor kLightGrey(225, 225, 225);
const QColor kEyeGrey(155, 155, 155);
const QColor kAxisGrey(75, 75, 75);
const QColor kDarkRed(155, 0, 0);
const QColor kGreen(0, 155, 0);
const QColor kDarkBlue(0, 0, 155);
// Used for the vernier line and its height and angle labels.
const QColor kRed(255, 0, 0);
const QColor kLensBlue(117, 117, 255);

// Plot scale: axial position from the front vertex (mm) across, height (mm) upwards.
constexpr double kPlotLeft = -15.0;
// The top and bottom also bound the heights dragVernier accepts.
constexpr double kPlotTop = 40.0;
constexpr double kPlotRight = 97.0;
constexpr double kPlotBottom = -40.0;
// The error axis: zero error at x = 60, 10 units a dioptre, positive to the left.
constexpr double kErrorZero = 60.0;
// The pin's legend line, under the Tan/Sag legend.
constexpr double kPinLegendX = 22.5;
constexpr double kPinLegendY = -26.0;
// The curves' legend, below the axis inside the error scale.
constexpr TextBox kLegendBox{{22.5, 37.5}, {-25.0, -15.0}};
// The lost-ray warning starts here (mm across), and keeps this clear of the legend (mm).
constexpr double kWarningLeft = 12.5;
constexpr double kWarningGap = 0.5;

// Both data frames use one row layout, so their columns line up.
constexpr ResultRowLayout kRowLayout = {120, 1695, 1920, 615, 2640, 400, 360, 240, 240};
// The options used stand small, to fit under the plot.
constexpr double kOptionsLinePoints = 7.5;

// The routine the calculation-error box names.
constexpr char kRoutine[] = "calcLens";

// The display patterns of the "Lens Geometry Data" rows, from the top.
constexpr std::array<const char*, 12> kLensDataPatterns = {
    "+0.00;-0.00", "0.0", "+0.00;-0.00", "0.0", "0.0", "0.0", "0.0", "0.0", "0.000", "0", "0.00", "0.0"};

// Maps a power error onto the plot's x axis. For example, +1 D lands at x = 50 and -2 D at x = 80,
// so positive errors lean towards the lens.
double errorAxisX(double error)
{
    return kErrorZero - 10.0 * error;
}

// Whether an error lies on the plotted part of the error axis.
bool onErrorAxis(double error)
{
    // The open range of -2 D to +4 D, which is x from 80 down to 20, the span that drawScales
    // labels. An error of exactly -2 D or +4 D is left off the plot.
    return -20.0 < 10.0 * error && 10.0 * error < 40.0;
}

// The bands follow the p convention of LensSpec, for example p = 0.4 gives "Prolate Ellipsoid ".
// The trailing space lets the slider tip append the number.
QString surfaceName(double p)
{
    if (p > 1.0)
        return "Oblate Ellipsoid ";
    if (p == 1.0)
        return "Sphere ";
    if (p > 0.0)
        return "Prolate Ellipsoid ";
    if (p == 0.0)
        return "Paraboloid ";
    return "Hyperboloid ";
}

}  // namespace

OpticalForm::OpticalForm(QWidget* parent) : AnalysisWindow(WindowId::opticalForm, parent)
{
    picLens_ = makePlot(this, 120, 240, 6015, 4335);
    picLens_->setObjectName("picLens");
    picLens_->setCursor(Qt::CrossCursor);
    picLens_->setToolTip("Drag red vernier line for analysis by ray height.");
    picLens_->setScale(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom);
    // Only a drag with the left button moves the vernier, and only the plot's y is used.
    connect(picLens_, &PlotSurface::mouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, double, double y) {
                if (buttons & Qt::LeftButton)
                    dragVernier(y);
            });

    buildLensDataFrame();
    buildAnalysisFrame();
    cmbMaterial_ = makeList(this, 6360, 6600, 3135, 315);
    cmbMaterial_->setObjectName("cmbMaterial");
    buildSliders();
    // Under the plot, and the notice left of the buttons.
    lblOptions_ = new OptionsUsedLine(this, twipsRect(120, 4590, 6015, 195), this, twipsRect(120, 7200, 3960, 375),
                                      kOptionsLinePoints);

    // Closing the options dialog recalculates, because readSpec takes the minimum centre, the
    // vertex distance and the near vergence from it.
    addOptionsButton([]() -> QDialog& { return dlgOptical(); }, [this] { calcLens(); });
    addHelpButton();
    QPushButton* details = addButton("&Details");
    details->setObjectName("cmdDetails");
    connect(details, &QPushButton::clicked, this, &OpticalForm::showDetailsBox);
    addPinActions(*this, {picLens_}, [this] { pinLens(); }, [this] { clearPin(); });
    setPlotForms({picLens_}, [this] { return plotForms(); });

    // calcLens reads every slider and lblOptions_, so the material list is filled and connected
    // only after all of them exist.
    fillMaterialList(*cmbMaterial_);
    connect(cmbMaterial_, &QComboBox::currentIndexChanged, this, [this] { calcLens(); });
    cmbMaterial_->setCurrentIndex(0);
}

// The row order here must match kLensDataPatterns, the values array in writeLensData and the
// indexes in writeLensInputs. Reordering one means reordering all four.
void OpticalForm::buildLensDataFrame()
{
    QGroupBox* frame = makeBlueFrame(this, "Lens Geometry Data", 6360, 120, 3135, 3375);
    frame->setObjectName("frmLensData");
    const std::array<std::pair<const char*, const char*>, 12> rows = {{
        {"Lens Power", "D"}, {"Lens Diameter", "mm"}, {"Front Curve", "D"}, {"Asphericity", "p"},
        {"Center Thickness", "mm"}, {"Edge Thickness", "mm"}, {"Lens Weight", "g"},
        {"Lens Plate Height", "mm"}, {"Refractive Index", "He d"}, {"Abbe Value", "He d"},
        {"Material Density", "g/cc"}, {"Vertex Distance", "mm"},
    }};
    const std::array<const char*, 12> names = {
        "fldPower", "fldDiameter", "fldFront", "fldAsphericity", "fldCenter", "fldEdge",
        "fldWeight", "fldPlate", "fldIndex", "fldAbbe", "fldDensity", "fldVertex"};
    // Only the value widget of each row is kept, because the rows are written by index.
    for (int i = 0; i < 12; ++i)
        lensData_[i] = makeResultRow(frame, kRowLayout, i, {rows[i].first, rows[i].second, names[i]}).value;
}

// writeAnalysis fills these rows in this order. The first two always get numbers, and the other
// eight show NA for a lost ray.
void OpticalForm::buildAnalysisFrame()
{
    QGroupBox* frame = makeBlueFrame(this, "Optical Analysis by Viewing Angle", 6360, 3600, 3135, 2895);
    frame->setObjectName("frmAnalysis");
    const std::array<std::pair<const char*, QString>, 10> rows = {{
        {"Ray Intersept Height", "mm"}, {"Ocular Rotation", QString::fromUtf8("°")},
        {"Object Vergence", "D"}, {"Tangential Error", "D"}, {"Sagittal Error", "D"},
        {"Astigmatism Error", "D"}, {"Mean Power Error", "D"}, {"RMS Power Error", "D"},
        {"Rotatory Distortion", "%"}, {"Lateral Chromatism", QString::fromUtf8("Δ")},
    }};
    const std::array<const char*, 10> names = {
        "fldY", "fldRotation", "fldObject", "fldTangential", "fldSagittal",
        "fldAstigmatism", "fldMean", "fldRMS", "fldDistortion", "fldChromatism"};
    for (int i = 0; i < 10; ++i)
        analysis_[i] = makeResultRow(frame, kRowLayout, i, {rows[i].first, rows[i].second, names[i]}).value;
}

void OpticalForm::buildSliders()
{
    struct SliderRow {
        const char* name;
        const InputField& field;
        int top, large, tick;
        char mnemonic;  // clear of the bottom row's D, H, O, S and X
    };
    const std::array<SliderRow, 4> rows = {{
        {"sldPower", LensSpec::powerField, 4800, 4, 4, 'L'},
        {"sldDiameter", LensSpec::diameterField, 5400, 1, 1, 'M'},
        {"sldFront", LensSpec::frontCurveField, 6000, 4, 4, 'F'},
        {"sldAsphericity", LensSpec::asphericityField, 6600, 5, 5, 'A'},
    }};
    std::array<Slider*, 4> sliders{};
    for (int i = 0; i < 4; ++i) {
        const SliderRow& row = rows[i];
        QLabel* caption = makeLabel(this, row.field.caption, 120, row.top + 150, 1035, 255);
        // With field steps of 0.25 D and 0.2 p, 4 and 5 positions make one whole dioptre and one
        // whole p. The diameter moves a whole millimetre per position.
        sliders[i] = makeFieldSlider(this, row.field, 1200, row.top, 5055, 555, row.large, row.tick);
        sliders[i]->setObjectName(row.name);
        captionSlider(*caption, *sliders[i], QLatin1Char(row.mnemonic));
    }
    sldPower_ = sliders[0];
    sldDiameter_ = sliders[1];
    sldFront_ = sliders[2];
    sldAsphericity_ = sliders[3];

    // Scrolling refreshes the tip from the new position and recalculates live. A finished change
    // recalculates as well.
    const auto tipAndRecalculate = [this](Slider* slider, auto tip) {
        connect(slider, &Slider::scrolled, this, [this, slider, tip](int value) {
            slider->setTipText(tip(value));
            calcLens();
        });
        connect(slider, &Slider::changed, this, [this] { calcLens(); });
    };
    tipAndRecalculate(sldPower_, [](int value) {
        return formatText(valueAt(LensSpec::powerField, value), "+0.00 D;-0.00 D");
    });
    tipAndRecalculate(sldFront_, [](int value) {
        return formatText(valueAt(LensSpec::frontCurveField, value), "+0.00 D;-0.00 D");
    });
    tipAndRecalculate(sldDiameter_, [](int value) {
        return formatText(valueAt(LensSpec::diameterField, value), "0 mm");
    });
    tipAndRecalculate(sldAsphericity_, [](int value) {
        // For example, position value 0.4 gives the tip "Prolate Ellipsoid 0.4 p".
        const double p = valueAt(LensSpec::asphericityField, value);
        return surfaceName(p) + formatText(p, "0.0 p");
    });
}

// Builds the lens fresh from the controls and the dialog, with nothing taken from the previous
// lens_. A current index of -1 (no selection) falls back to the first catalog material.
LensSpec OpticalForm::readSpec() const
{
    const DlgOptical& options = dlgOptical();
    LensSpec lens;
    lens.material = materialCatalog[std::max(0, cmbMaterial_->currentIndex())];
    lens.minimumCenter = options.minimumCenter();
    lens.vertexDistance = options.vertexDistance();
    lens.nearVergence = options.nearVergence();
    lens.asphericity = valueAt(LensSpec::asphericityField, sldAsphericity_->value());
    lens.frontCurve = valueAt(LensSpec::frontCurveField, sldFront_->value());
    lens.diameter = valueAt(LensSpec::diameterField, sldDiameter_->value());
    lens.power = valueAt(LensSpec::powerField, sldPower_->value());
    return lens;
}

void OpticalForm::calcLens()
{
    // Cleared first, so that a failed calculation leaves no earlier geometry or section for
    // drawing, details or pinning.
    geometry_ = LensGeometry();
    section_.clear();
    lens_ = readSpec();
    // The settings line is updated before calculating, so it is current even when the calculation
    // fails.
    lblOptions_->showSettings({objectDistanceChoice(lens_).phrase, minimumCenterChoice(lens_).phrase,
                               "vertex distance " + formatText(lens_.vertexDistance, "0.00 mm")},
                              dlgOptical().takeStartedAfterCloseBox());
    // The first closure does all the work that can fail. The second writes only the rows that come
    // straight from the inputs.
    calculate(
        kRoutine,
        [this] {
            geometry_ = calcLensGeometry(lens_);
            // The slider follows a reduced diameter; setting it raises no event.
            if (geometry_.diameter != lens_.diameter)
                sldDiameter_->setValue(positionOf(LensSpec::diameterField, geometry_.diameter));
            writeLensData();
            // The section must be traced before drawLens, which plots the lens and its curves from
            // section_ alone.
            section_ = traceSection();
            drawLens(DrawForm::screen);
        },
        [this] { writeLensInputs(); });
}

// The rows that show the lens as chosen, which a failed calculation leaves standing.
void OpticalForm::writeLensInputs()
{
    // Rows 1 and 4 to 7 (diameter, thicknesses, weight, plate height) are left out, because they
    // come from the geometry.
    const std::array<std::pair<int, double>, 7> inputs = {{
        {0, lens_.power}, {2, lens_.frontCurve}, {3, lens_.asphericity}, {8, lens_.material.refractiveIndex},
        {9, lens_.material.abbeValue}, {10, lens_.material.density}, {11, lens_.vertexDistance}}};
    for (const auto& [row, value] : inputs)
        showValue(*lensData_[row], value, kLensDataPatterns[row]);
}

void OpticalForm::writeLensData()
{
    // One value per row, in the order the rows were built.
    const double values[12] = {
        lens_.power, geometry_.diameter, lens_.frontCurve, lens_.asphericity,
        geometry_.centerThickness, geometry_.edgeThickness, geometry_.weight, geometry_.plateHeight,
        lens_.material.refractiveIndex, lens_.material.abbeValue, lens_.material.density,
        lens_.vertexDistance};
    for (int i = 0; i < 12; ++i)
        showValue(*lensData_[i], values[i], kLensDataPatterns[i]);
}

void OpticalForm::drawLens(DrawForm form)
{
    const double rim = geometry_.diameter / 2.0;
    picLens_->clear();
    picLens_->setPenWidth(1);
    picLens_->setPenStyle(PenStyle::solid);
    picLens_->setPenColor(kBlack);
    drawScales(rim);
    drawLegend();
    drawPinnedLens();
    const std::vector<CurveStep> curves = drawLensAndCurves();

    // The vernier stays on the lens.
    selectedHeight_ = std::clamp(selectedHeight_, -rim, rim);
    // The vernier's chief ray. Its exit point on the back surface lies at the front sag plus the
    // lens thickness at that height.
    const RayAnalysis ray = traceChiefRay(lens_, geometry_, selectedHeight_);
    const double backPointX =
        calcSag(lens_, geometry_, LensSurface::front, selectedHeight_) + ray.heightThickness;
    drawEye(ray);
    // The curves again over the eye, so that large errors stay in sight; the
    // same lines drawn again change no other pixel.
    for (const CurveStep& step : curves)
        drawCurveStep(step);
    drawRays(ray, backPointX);
    // The saved form carries no vernier line and no lost-ray warning.
    if (form == DrawForm::screen)
        drawVernier(ray);
    // The analysis frame is rewritten on every redraw, so it follows the vernier.
    writeAnalysis(ray);
}

void OpticalForm::drawScales(double rim)
{
    PlotSurface& plot = *picLens_;
    plot.setFontBold(true);
    plot.drawText(-10, rim + 8, "Power Error (D)");
    plot.drawText(-10, -rim - 5, "Power Error (D)");
    plot.setFontBold(false);

    // Error scale: a tick every quarter dioptre, a grid line and number every dioptre.
    for (int i = -8; i <= 16; ++i) {
        const double x = kErrorZero - 2.5 * i;
        const bool whole = i % 4 == 0;
        if (whole) {
            plot.setPenColor(kLightGrey);
            plot.drawLine(x, rim, x, -rim);
        }
        const double tick = whole ? 4.0 : 2.0;
        plot.setPenColor(kGrey);
        plot.drawLine(x, rim, x, rim + tick);
        plot.drawLine(x, -rim, x, -rim - tick);
        if (whole) {
            plot.setPenColor(kBlack);
            plot.drawText(x - 2, rim + 8, formatText(0.25 * i, "+0;-0"));
            plot.drawText(x - 2, -rim - 5, formatText(0.25 * i, "+0;-0"));
        }
    }

    // Height scale: a tick every 5 mm, a grid line and number every 10 mm.
    const int k = 5 * static_cast<int>(std::floor(rim / 5.0));
    for (int h = -k; h <= k; h += 5) {
        if (h % 10 == 0) {
            plot.setPenColor(kLightGrey);
            plot.drawLine(20, h, 80, h);
            plot.setPenColor(kBlack);
            plot.drawText(84, h + 2, formatText(h, "+0 mm;-0 mm"));
        }
        plot.setPenColor(kGrey);
        plot.drawLine(80, h, 83, h);
    }

    // The frame of the error area at the rim, drawn after the grid so its edges lie on top.
    plot.setPenColor(kGrey);
    plot.drawLine(20, rim, 80, rim);
    plot.drawLine(20, -rim, 80, -rim);
    plot.drawLine(80, -rim, 80, rim);
    plot.setPenColor(kBlack);
}

void OpticalForm::drawLegend()
{
    PlotSurface& plot = *picLens_;
    // A white fill blanks what lies under the legend. Setting the fill back to transparent keeps
    // later boxes as outlines.
    plot.setFillStyle(FillStyle::solid);
    plot.setFillColor(Qt::white);
    plot.setPenColor(kBlack);
    plot.drawBox(kLegendBox.x.low, kLegendBox.y.high, kLegendBox.x.high, kLegendBox.y.low);
    plot.setFillStyle(FillStyle::transparent);
    // The sample marks match the circle and square that drawCurveStep puts on every marked step.
    plot.drawText(24, -16, "Tan");
    plot.setPenColor(kDarkRed);
    plot.drawLine(32, -18, 36, -18);
    plot.drawCircle(34, -18, 1);
    plot.setPenColor(kBlack);
    plot.drawText(24, -20, "Sag");
    plot.setPenColor(kGreen);
    plot.drawLine(32, -22, 36, -22);
    plot.drawBox(33.2, -22.8, 34.8, -21.2);
    plot.setPenColor(kBlack);
}

// Samples from the axis to the rim every half millimetre. For example, a 60 mm lens gives 61
// samples at y = 0, 0.5 … 30. The cast truncates, so a reduced 58.7 mm diameter stops at y = 29.
OpticalForm::LensSection OpticalForm::traceSection() const
{
    LensSection section;
    const int halfMillimetres = static_cast<int>(geometry_.diameter);
    for (int i = 0; i <= halfMillimetres; ++i) {
        const double y = i / 2.0;
        const RayAnalysis ray = traceChiefRay(lens_, geometry_, y);
        // The front sag and thickness give the section slice. The errors and validity drive both
        // curves, now and in any pin made from this section.
        section.push_back({y, calcSag(lens_, geometry_, LensSurface::front, y), ray.heightThickness,
                           ray.valid, ray.tangentialError, ray.sagittalError});
    }
    return section;
}

std::vector<OpticalForm::CurveStep> OpticalForm::drawLensAndCurves()
{
    PlotSurface& plot = *picLens_;
    std::vector<CurveStep> curves;
    // Both curves start at zero error on the axis. An invalid or off-scale sample is skipped, so
    // the next step joins straight from the last plotted point.
    double xT = kErrorZero;
    double xS = kErrorZero;
    double previousY = 0.0;
    for (std::size_t i = 0; i < section_.size(); ++i) {
        const SectionSample& s = section_[i];
        const double y = s.height;

        // A slice of the lens section, half a millimetre high, and its mirror.
        plot.setPenColor(kLensBlue);
        // Boxes half a millimetre high, centred on each sample 0.5 mm apart, tile the section
        // without gaps.
        plot.drawBoxSized(s.frontSag, y - 0.25, s.thickness, 0.5, true);
        plot.drawBoxSized(s.frontSag, -y - 0.25, s.thickness, 0.5, true);

        // Every 20th sample is marked, that is every 10 mm of height: 0, 10, 20 mm.
        const bool marked = i % 20 == 0;
        if (s.valid && onErrorAxis(s.tangentialError)) {
            const double x = errorAxisX(s.tangentialError);
            // The step is kept so that drawLens can draw it again over the eye.
            curves.push_back({false, xT, previousY, x, y, marked});
            drawCurveStep(curves.back());
            xT = x;
        }
        if (s.valid && onErrorAxis(s.sagittalError)) {
            const double x = errorAxisX(s.sagittalError);
            curves.push_back({true, xS, previousY, x, y, marked});
            drawCurveStep(curves.back());
            xS = x;
        }
        previousY = y;
    }
    plot.setPenColor(kBlack);
    return curves;
}

// A tangential step in dark red with a circle, a sagittal one in green with
// a square, each mirrored below the axis.
void OpticalForm::drawCurveStep(const CurveStep& step)
{
    PlotSurface& plot = *picLens_;
    const double x = step.x2;
    const double y = step.y2;
    plot.setPenColor(step.sagittal ? kGreen : kDarkRed);
    plot.drawLine(step.x1, step.y1, x, y);
    // Drawn a second time in mirror image, since the lens is symmetric about the axis.
    plot.drawLine(step.x1, -step.y1, x, -y);
    if (!step.marked)
        return;
    if (step.sagittal) {
        plot.drawBox(x - 0.8, y - 0.8, x + 0.8, y + 0.8);
        plot.drawBox(x - 0.8, -y - 0.8, x + 0.8, -y + 0.8);
    } else {
        plot.drawCircle(x, y, 1);
        plot.drawCircle(x, -y, 1);
    }
}

// The pinned lens in dashed grey: its section outline (front surface up,
// back surface down) and both error curves from rim to rim.
void OpticalForm::drawPinnedLens()
{
    if (!pin_.isSet())
        return;
    PlotSurface& plot = *picLens_;
    QPolygonF front;
    QPolygonF back;
    QPolygonF tangential;
    QPolygonF sagittal;
    // The pinned lens is drawn from its stored samples, so its outline and curves stay as they
    // were when pinned, whatever lens is current now.
    for (const SectionSample& s : pin_.drawing().section) {
        front << QPointF(s.frontSag, s.height);
        back << QPointF(s.frontSag + s.thickness, s.height);
        if (s.valid && onErrorAxis(s.tangentialError))
            tangential << QPointF(errorAxisX(s.tangentialError), s.height);
        if (s.valid && onErrorAxis(s.sagittalError))
            sagittal << QPointF(errorAxisX(s.sagittalError), s.height);
    }
    setPinnedPen(plot);
    plot.drawPolyline(mirroredOutline(front, back));
    plot.drawPolyline(mirroredCurve(tangential));
    plot.drawPolyline(mirroredCurve(sagittal));
    drawPinLegend(plot, kPinLegendX, kPinLegendY, pin_.legend(stateItems()));
    plot.setPenStyle(PenStyle::solid);
    plot.setPenColor(kBlack);
}

// What names a lens in the pin's legend line, item by item.
QStringList OpticalForm::stateItems() const
{
    constexpr double kCentimetresPerMetre = 100.0;
    // A vergence of 2.5 D gives 100 / 2.5 = 40 cm. Zero is named "infinity" before any division
    // takes place.
    const QString object = lens_.nearVergence == 0.0
                               ? QString("object at infinity")
                               : "object at " + formatText(kCentimetresPerMetre / lens_.nearVergence, "0 cm");
    // The material name is built from its data and size, so it needs no terminator.
    return {QString::fromUtf8(lens_.material.name.data(), qsizetype(lens_.material.name.size())),
            formatText(lens_.power, "+0.00 D;-0.00 D"),
            "front " + formatText(lens_.frontCurve, "+0.00 D;-0.00 D"),
            formatText(geometry_.diameter, "0 mm"),
            "p " + formatText(lens_.asphericity, "0.0"),
            "center " + formatText(geometry_.centerThickness, "0.0 mm"),
            "vertex " + formatText(lens_.vertexDistance, "0.0 mm"),
            object};
}

// A lens that could not be calculated has nothing to pin.
void OpticalForm::pinLens()
{
    if (!calcFailure().isEmpty())
        return;
    // Pinned from the current section and details, then redrawn so that the dashed lens appears at
    // once.
    pin_.set({section_, detailLines()}, stateItems());
    redrawLens(DrawForm::screen);
}

void OpticalForm::clearPin()
{
    pin_.clear();
    redrawLens(DrawForm::screen);
}

// A redraw without a recalculation (a drag, a pin, a save) draws the lens of
// the last calculation; after one that failed the plot keeps saying why.
void OpticalForm::redrawLens(DrawForm form)
{
    // After a failure nothing is drawn, which leaves the failure message on the plot.
    if (calcFailure().isEmpty())
        calculate(kRoutine, [this, form] { drawLens(form); });
}

void OpticalForm::drawEye(const RayAnalysis& ray)
{
    PlotSurface& plot = *picLens_;
    const double theta = ray.rotation;
    // The centre of rotation along the axis: the back vertex at t, plus the vertex distance, plus
    // the distance from cornea to centre of rotation.
    const double centre = geometry_.centerThickness + lens_.vertexDistance + kCenterOfRotationBehindCornea;
    plot.setPenStyle(PenStyle::solid);
    plot.setFillStyle(FillStyle::solid);
    plot.setFillColor(QColor(250, 250, 250));
    plot.setPenColor(kEyeGrey);
    // The cornea sits 9 mm in front of the centre along the gaze, so at zero rotation it lies on
    // the axis ahead of the globe.
    plot.drawCircle(centre - 9.0 * std::cos(theta), 9.0 * std::sin(theta), 5);  // cornea
    plot.drawCircle(centre, 0, 12);                                             // globe
    plot.setPenColor(QColor(50, 50, 50));
    plot.drawCircle(centre, 0, 0.5);  // centre of rotation
    plot.setFillStyle(FillStyle::transparent);
}

void OpticalForm::drawRays(const RayAnalysis& ray, double backPointX)
{
    PlotSurface& plot = *picLens_;
    const double theta = ray.rotation;
    const double centre = geometry_.centerThickness + lens_.vertexDistance + kCenterOfRotationBehindCornea;
    const double yS = selectedHeight_;

    plot.setPenStyle(PenStyle::dash);
    plot.setPenColor(kAxisGrey);
    plot.drawLine(kPlotLeft, 0, 80, 0);

    // The eye's rotation, on the vertex sphere about the centre of rotation.
    plot.setPenStyle(PenStyle::dot);
    plot.setPenColor(kEyeGrey);
    const double vertexSphere = centerOfRotationDistance(lens_);
    // The start and end angles swap with the sign of the rotation, so the arc always spans from
    // the axis to the gaze. At zero rotation no arc is drawn.
    if (theta < 0.0)
        plot.drawArc(centre, 0, vertexSphere, kPi, kPi - theta);
    else if (theta > 0.0)
        plot.drawArc(centre, 0, vertexSphere, kPi - theta, kPi);

    plot.setPenStyle(PenStyle::solid);
    plot.setPenColor(kDarkBlue);
    // The ray runs from its exit point through the centre of rotation to the far wall of the
    // globe, which lies 12 mm from the centre, opposite the cornea.
    plot.drawLine(backPointX, yS, centre + 12.0 * std::cos(theta), -12.0 * std::sin(theta));

    plot.setPenStyle(PenStyle::dot);
    plot.setPenColor(kEyeGrey);
    // A dotted line continues the gaze unrefracted to x = -14 in front of the lens.
    plot.drawLine(backPointX, yS, -14, yS + (14 + backPointX) * std::tan(theta));
    plot.setPenStyle(PenStyle::solid);

    // The ray's angle on the object side is the rotation less the lens deviation. It is drawn only
    // for a valid ray heading forward, inside ±90°, where the tangent stays finite.
    const double objectAngle = theta - ray.deviation;
    if (ray.valid && std::fabs(objectAngle) < kHalfPi) {
        plot.setPenColor(kDarkBlue);
        plot.drawLine(backPointX, yS, -14, yS + (14 + backPointX) * std::tan(objectAngle));
    }
    plot.setPenColor(kBlack);
}

void OpticalForm::drawVernier(const RayAnalysis& ray)
{
    PlotSurface& plot = *picLens_;
    const double yS = selectedHeight_;
    plot.setPenColor(kRed);
    plot.drawLine(kPlotLeft, yS, kPlotRight, yS);
    plot.drawText(-13.5, yS + 4, formatText(yS, "+0.0mm;-0.0mm"));
    plot.drawText(-13.5, yS - 0.5, formatText(radToDeg(ray.rotation), "+0.0°;-0.0°"));
    if (!ray.valid)
        drawLostRayWarning();
    plot.setPenColor(kBlack);
}

// The warning hangs on the vernier's side away from the axis, or where that
// would cover the legend, on its other side; with the legend on both sides
// of the line it stands just above the legend.
void OpticalForm::drawLostRayWarning()
{
    PlotSurface& plot = *picLens_;
    const QString warning = "Critical angle exceeded or other error encountered!";
    const double yS = selectedHeight_;
    const double height = plot.textHeight(warning);
    // A box for the warning that starts at kWarningLeft and hangs from the given top.
    const auto hangingFrom = [&](double top) {
        return TextBox{{kWarningLeft, kWarningLeft + plot.textWidth(warning)}, {top - height, top}};
    };
    // These offsets are the same as those of the vernier's two labels.
    const double above = yS + 4;
    const double below = yS - 0.5;
    // Tried in order, and firstClearPlace takes the first that misses the legend. The last one
    // sits kWarningGap above the legend's top: with a top of -15 and a gap of 0.5, its bottom is
    // at -14.5.
    const std::array<TextBox, 3> places = {
        hangingFrom(yS < 0.0 ? above : below),
        hangingFrom(yS < 0.0 ? below : above),
        hangingFrom(kLegendBox.y.high + kWarningGap + height),
    };
    const TextBox& place = places[firstClearPlace(places, kLegendBox)];
    plot.drawText(place.x.low, place.y.high, warning);
}

void OpticalForm::writeAnalysis(const RayAnalysis& ray)
{
    showValue(*analysis_[0], selectedHeight_, "0.0");
    showValue(*analysis_[1], radToDeg(ray.rotation), "0.0");
    const double values[8] = {ray.objectVergence, ray.tangentialError, ray.sagittalError,
                              ray.astigmatismError, ray.meanError, ray.rmsError,
                              ray.distortion, ray.chromatism};
    // Signed patterns for the errors that can fall either way, and unsigned ones for the
    // magnitudes.
    const char* patterns[8] = {"0.00", "+0.00;-0.00", "+0.00;-0.00", "0.00",
                               "+0.00;-0.00", "0.00", "0.0", "0.00"};
    for (int i = 0; i < 8; ++i)
        analysis_[i + 2]->setText(ray.valid ? formatText(values[i], patterns[i]) : QString("NA"));
}

// A plot that says why it has no lens has no vernier to drag.
void OpticalForm::dragVernier(double y)
{
    // Heights outside the plot are ignored, and so is any drag after a failed calculation.
    if (!(kPlotBottom < y && y < kPlotTop) || !calcFailure().isEmpty())
        return;
    // Within half a millimetre of the axis the vernier snaps onto it.
    selectedHeight_ = roundHalfEven(y) == 0.0 ? 0.0 : y;
    redrawLens(DrawForm::screen);
}

// The details, and last the options they were worked out with.
DetailLines OpticalForm::detailLines() const
{
    const DetailLines values = {
        {"Lens Back Surface Power = ", formatText(geometry_.backPower, "+0.00;-0.00")},
        {"Near Vision Effectivity Error = ", formatText(geometry_.nearEffectivityError, "+0.00;-0.00")},
        {"Center of Rotation Distance = ", formatText(centerOfRotationDistance(lens_), "0.0")}};
    // After a failure the values are marked not available. The options line is appended in either
    // case.
    DetailLines lines = calcFailure().isEmpty() ? values : notAvailable(values);
    lines.emplace_back(QString(kOptionsUsedCaption) + " = ", lblOptions_->settings());
    return lines;
}

void OpticalForm::showDetailsBox()
{
    // With a pin set, the pinned lens's details are shown beside the current ones.
    showDetails("Additional Optical Details",
                pin_.isSet() ? pinnedBesideCurrent(pin_.drawing().details, detailLines()) : detailLines());
}

// The save form analyses no ray height; the screen form brings back the
// height selected when the plot was asked for.
PlotForms OpticalForm::plotForms()
{
    // The height is captured when the plot is requested. The save handler analyses the axis
    // without a vernier, and the restore handler puts this height back.
    const double height = selectedHeight_;
    return {picLens_,
            [this] {
                selectedHeight_ = 0.0;
                redrawLens(DrawForm::save);
            },
            [this, height] {
                selectedHeight_ = height;
                redrawLens(DrawForm::screen);
            }};
}

}  // namespace kavenda
