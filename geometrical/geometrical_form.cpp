#include "geometrical/geometrical_form.h"

#include "ui/form_builder.h"
#include "common/material_catalog.h"
#include "ui/plot_menu.h"
#include "ui/plot_surface.h"
#include "ui/slider.h"
#include "ui/ui_format.h"
#include "geometrical/element_texts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <initializer_list>

namespace kavenda {
namespace {

// The diagram: x in metres along the axis, y in millimetres of height.
constexpr double kPlotLeft = -2.1;
constexpr double kPlotRight = 2.1;
constexpr double kPlotTop = 45.0;
constexpr double kPlotBottom = -45.0;

// The routine the calculation-error box names.
constexpr char kRoutine[] = "calcElements";

constexpr double kObjectHeight = 20.0;  // h, mm
constexpr double kAperture = 60.0;      // D, mm, of the drawn element

constexpr QColor kSecondMedium(173, 173, 255);
constexpr QColor kElementBlue(117, 117, 255);
constexpr QColor kAxisGrey(75, 75, 75);
constexpr QColor kScaleGrey(150, 150, 150);
constexpr QColor kDarkRed(155, 0, 0);
constexpr QColor kObjectRed(255, 0, 0);
constexpr QColor kImageGreen(0, 155, 0);
constexpr QColor kRayBlue(0, 0, 155);

// Small marks: cardinal points and conjugate positions on the scale (m).
constexpr double kPointRadius = 0.01;
// Arrow tips: the object's, and the image's scaled by the magnification (m).
constexpr double kTipRadius = 0.05;
// Labels start this far left of their point so they sit centred on it (m).
constexpr double kLabelOffset = 0.025;
// A pinned cardinal point is a dashed mark across the axis this high (mm).
constexpr double kPinnedMarkHalfHeight = 4.0;
// The pin's legend line, top right beside the media indices.
constexpr double kPinLegendX = 0.75;
constexpr double kPinLegendY = 44.5;
// Distances on the scale start this far left of their mark, and keep this
// clear of one another along their line (m).
constexpr double kDistanceOffset = 0.1;
constexpr double kDistanceGap = 0.03;

// The rows of the parameter panel, in twips.
constexpr int kRowHeight = 255;
constexpr ResultRowLayout kRowLayout = {180, 2220, 2400, 1140, 3660, 600, 300, 300, kRowHeight,
                                        Qt::AlignVCenter};

QString toQString(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

GeometricalForm::GeometricalForm(QWidget* parent)
    : AnalysisWindow(WindowId::geometricalForm, parent)
{
    addHelpButton();

    picElements_ = makePlot(this, 120, 120, 9390, 4575);
    picElements_->setObjectName("picElements");
    picElements_->setCursor(Qt::CrossCursor);
    picElements_->setToolTip("Drag red object to set object distance.");
    picElements_->setScale(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom);

    buildElementControls();
    buildParameterPanel();
    showElementControls();
    connectControls();
    addPinActions(*this, {picElements_}, [this] { pinElement(); }, [this] { clearPin(); });
    setPlotForms({picElements_}, [this] { return plotForms(); });

    // Selecting the first material runs the first calculation.
    fillMaterialList(*cmbMaterial_);
    cmbMaterial_->setCurrentIndex(0);
}

void GeometricalForm::buildElementControls()
{
    optElements_ = new QButtonGroup(this);
    const std::array<const char*, 3> captions = {"Lens", "Mirror", "Surface"};
    const std::array<int, 3> lefts = {240, 1200, 2280};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* option = makeOption(this, captions[i], lefts[i], 4830, 1000, 255);
        option->setObjectName(QString("optElements%1").arg(i));
        setTextColor(*option, kTextNavy);
        optElements_->addButton(option, i);
    }
    optElements_->button(0)->setChecked(true);

    QLabel* powerCaption = makeNavyLabel(this, OpticalElement::equivalentPowerField.caption, 240, 5295,
                                         900, kRowHeight, Qt::AlignLeft | Qt::AlignVCenter);
    sldPower_ = makeFieldSlider(this, OpticalElement::equivalentPowerField, 1140, 5190, 3660, 465, 4, 4);
    sldPower_->setObjectName("sldPower");
    captionSlider(*powerCaption, *sldPower_, QLatin1Char('P'));
    lblThickness_ = makeNavyLabel(this, OpticalElement::thicknessField.caption, 240, 5955, 900,
                                  kRowHeight, Qt::AlignLeft | Qt::AlignVCenter);
    lblThickness_->setObjectName("lblThickness");
    sldThickness_ = makeFieldSlider(this, OpticalElement::thicknessField, 1140, 5850, 3660, 465, 5, 1);
    sldThickness_->setObjectName("sldThickness");
    captionSlider(*lblThickness_, *sldThickness_, QLatin1Char('T'));
}

void GeometricalForm::buildParameterPanel()
{
    frmParameters_ = makeBlueFrame(this, "Optical Element Parameters", 5040, 4740, 4470, 1860);
    frmParameters_->setObjectName("frmParameters");

    struct Row {
        const char* caption;
        const char* field;
        const char* unit;
    };
    const std::array<Row, 5> rows = {{
        {"Equivalent Power", "fldPower", "D"},
        {"First Principal Plane", "fldPrincipal1", "mm"},
        {"Second Principal Plane", "fldPrincipal2", "mm"},
        {"Surface Radius", "fldFront", "mm"},
        {"Lens Center Thickness", "fldThickness", "mm"},
    }};
    std::array<ResultRow, 5> shown{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        shown[i] = makeResultRow(frmParameters_, kRowLayout, static_cast<int>(i),
                                 {rows[i].caption, rows[i].unit, rows[i].field});
    fldPower_ = shown[0].value;
    fldPrincipal1_ = shown[1].value;
    fldPrincipal2_ = shown[2].value;
    fldFront_ = shown[3].value;
    fldThickness_ = shown[4].value;
    lblCenterThickness_ = shown[4].caption;
    lblCenterThickness_->setObjectName("lblCenterThickness");
    lblThicknessUnit_ = shown[4].unit;
    lblThicknessUnit_->setObjectName("lblThicknessUnit");

    cmbMaterial_ = makeList(this, 5040, 6690, 4470, 315);
    cmbMaterial_->setObjectName("cmbMaterial");
}

void GeometricalForm::connectControls()
{
    connect(optElements_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked)
            return;
        showElementControls();
        calcElements();
    });
    // Every step of a slider, dragged or not, shows its value and recalculates at once.
    const auto follow = [this](Slider* slider, const InputField& field, const char* tipPattern) {
        const auto moved = [this, slider, &field, tipPattern](int value) {
            slider->setTipText(formatText(valueAt(field, value), tipPattern));
            calcElements();
        };
        connect(slider, &Slider::scrolled, this, moved);
        connect(slider, &Slider::changed, this, moved);
    };
    follow(sldPower_, OpticalElement::equivalentPowerField, "+0.00 D;-0.00 D");
    follow(sldThickness_, OpticalElement::thicknessField, "0.0 mm");
    connect(cmbMaterial_, &QComboBox::currentIndexChanged, this, [this] { calcElements(); });
    connect(picElements_, &PlotSurface::mouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, double x, double y) {
                dragObject(buttons, x, y);
            });
}

ElementType GeometricalForm::elementType() const
{
    return static_cast<ElementType>(1 + optElements_->checkedId());
}

// A mirror has no material and no thickness; a surface has a material but
// no thickness.
void GeometricalForm::showElementControls()
{
    const ElementType type = elementType();
    cmbMaterial_->setVisible(type != ElementType::mirror);
    const bool thick = type == ElementType::lens;
    for (QWidget* control : std::initializer_list<QWidget*>{sldThickness_, lblThickness_,
                                                           lblCenterThickness_, fldThickness_,
                                                           lblThicknessUnit_})
        control->setVisible(thick);
}

// The object follows the pointer along the whole axis while the left button
// alone is held inside the height band of its arrow.
void GeometricalForm::dragObject(Qt::MouseButtons buttons, double x, double y)
{
    if (buttons != Qt::LeftButton || !(y > 0.0 && y < kObjectHeight))
        return;
    objectPosition_ = x;
    calcElements();
}

void GeometricalForm::calcElements()
{
    calculate(kRoutine, [this] {
        const double n = materialCatalog[cmbMaterial_->currentIndex()].refractiveIndex;
        const ElementType type = elementType();
        frmParameters_->setTitle(toQString(elementCaption(type)));
        element_ = calcCardinalPoints(type, valueAt(OpticalElement::equivalentPowerField, sldPower_->value()),
                                      valueAt(OpticalElement::thicknessField, sldThickness_->value()), n);
        fillPanel();
        drawElements();
    });
}

void GeometricalForm::fillPanel()
{
    const ElementPanel panel = elementPanel(element_);
    fldPower_->setText(toQString(panel.power));
    fldPrincipal1_->setText(toQString(panel.principal1));
    fldPrincipal2_->setText(toQString(panel.principal2));
    fldFront_->setText(toQString(panel.radius));
    fldThickness_->setText(toQString(panel.thickness));
}

PlotForms GeometricalForm::plotForms()
{
    return {picElements_, [this] { drawElements(); }};
}

// The diagram, drawn back to front: media, scale, element, planes and
// points, then the object and image constructions and the legend.
void GeometricalForm::drawElements()
{
    PlotSurface& plot = *picElements_;
    plot.clear();
    plot.setPenWidth(1);
    plot.setPenStyle(PenStyle::solid);
    plot.setPenColor(Qt::black);

    drawMedia();
    drawAxisAndScale();
    drawPinnedElement();
    drawOutline();
    image_ = calcImage(element_, objectPosition_, kObjectHeight);
    drawPrincipalPlanes();
    drawCardinalPoints();

    const RayDiagram diagram = constructRayDiagram(element_, image_);
    const Extent objectDistance = drawConjugate(diagram.object, kObjectRed, kTipRadius, "L");
    drawConjugate(diagram.image, kImageGreen, kTipRadius * std::fabs(image_.magnification), "L'",
                  objectDistance);
    drawLegend();
}

// The second medium (or the space behind a mirror) shaded right of the
// element, and the indices of both media.
void GeometricalForm::drawMedia()
{
    PlotSurface& plot = *picElements_;
    if (element_.indexBefore != element_.indexAfter) {
        plot.setPenColor(kSecondMedium);
        plot.drawBox(0.0, -0.5 * kAperture - 0.25, kPlotRight, 0.5 * kAperture + 0.25, true);
        plot.setPenColor(Qt::black);
    }
    plot.drawText(-0.66, 40.0, "n1 = " + formatText(element_.indexBefore, "0.000"));
    plot.drawText(0.28, 40.0, "n2 = " + formatText(element_.indexAfter, "0.000"));
}

// The dashed optical axis and the distance scale below it, every 0.1 m with
// a long numbered tick every 0.5 m.
void GeometricalForm::drawAxisAndScale()
{
    PlotSurface& plot = *picElements_;
    plot.setPenColor(kAxisGrey);
    plot.setPenStyle(PenStyle::dash);
    plot.drawLine(kPlotLeft, 0.0, kPlotRight, 0.0);
    plot.setPenStyle(PenStyle::solid);

    plot.setPenColor(kScaleGrey);
    for (int i = -20; i <= 20; ++i) {
        const double x = 0.1 * i;
        if (i % 5 == 0) {
            plot.drawLine(x, -32.0, x, -38.0);
            plot.drawText(x - 0.075, -39.0, formatText(x, "+0.0;-0.0"));
        } else {
            plot.drawLine(x, -32.0, x, -35.0);
        }
    }
    plot.setFontBold(true);
    plot.drawText(-2.0, -25.0, "Distance (m)");
    plot.setFontBold(false);
}

// The element as horizontal strips; each strip is at least one pixel wide, so
// a weak mirror still shows as a line.
void GeometricalForm::drawOutline()
{
    PlotSurface& plot = *picElements_;
    plot.setPenColor(kElementBlue);
    plot.setFillColor(kElementBlue);
    plot.setFillStyle(FillStyle::solid);
    for (const OutlineStrip& strip : elementOutline(element_, kAperture)) {
        const double y = strip.height;
        plot.drawBox(strip.front, y - 0.25, strip.back, y + 0.25);
        plot.drawBox(strip.front, -y - 0.25, strip.back, 0.25 - y);
    }
    plot.setFillStyle(FillStyle::transparent);
}

void GeometricalForm::drawPrincipalPlanes()
{
    PlotSurface& plot = *picElements_;
    plot.setPenColor(kDarkRed);
    plot.setPenStyle(PenStyle::dot);
    plot.drawLine(element_.firstPrincipalPoint, -38.0, element_.firstPrincipalPoint, 38.0);
    if (element_.secondPrincipalPoint != element_.firstPrincipalPoint)
        plot.drawLine(element_.secondPrincipalPoint, -38.0, element_.secondPrincipalPoint, 38.0);
    plot.setPenStyle(PenStyle::solid);
}

// Principal, focal and nodal points and the centre of curvature on the
// axis; a second point of a pair is labelled only where it stands apart.
void GeometricalForm::drawCardinalPoints()
{
    picElements_->setPenColor(Qt::black);
    const OpticalElement& e = element_;
    drawCardinalPoint(e.firstPrincipalPoint, "P", -2.0);
    drawCardinalPoint(e.secondPrincipalPoint,
                      e.secondPrincipalPoint != e.firstPrincipalPoint ? "P'" : "", -2.0);
    drawCardinalPoint(firstFocalPoint(e), "F", -2.0);
    drawCardinalPoint(secondFocalPoint(e),
                      e.secondFocalLength != e.firstFocalLength ? "F'" : "", -2.0);
    drawCardinalPoint(e.firstNodalPoint, "N", 6.0);
    drawCardinalPoint(e.secondNodalPoint, e.secondNodalPoint != e.firstNodalPoint ? "N'" : "", 6.0);
    if (e.centreOfCurvature != 0.0)
        drawCardinalPoint(e.centreOfCurvature, "C", -2.0);
}

void GeometricalForm::drawCardinalPoint(double x, const QString& label, double labelTop)
{
    picElements_->drawCircle(x, 0.0, kPointRadius);
    if (!label.isEmpty())
        picElements_->drawText(x - kLabelOffset, labelTop, label);
}

// One arrow with its mark and distance on the scale and its rays: real parts
// solid, virtual arrows, their rays and every backward extension dotted. The
// distance moves along the scale clear of one already written there; returns
// where it stands.
Extent GeometricalForm::drawConjugate(const ConjugateConstruction& side, const QColor& arrowColor,
                                      double tipRadius, const QString& label,
                                      std::optional<Extent> clearOf)
{
    PlotSurface& plot = *picElements_;
    const double x = side.position;
    plot.setPenStyle(PenStyle::solid);
    plot.setPenColor(kDarkRed);
    plot.drawCircle(x, -33.5, kPointRadius);
    const QString distance = formatText(side.distance, "+0.00 m;-0.00 m");
    const double width = plot.textWidth(distance);
    double left = x - kDistanceOffset;
    if (clearOf)
        left = nudgeAlongLine({left, left + width}, *clearOf, kDistanceGap, {kPlotLeft, kPlotRight});
    plot.drawText(left, -28.5, distance);
    plot.drawText(x - kLabelOffset, -34.5, label);

    plot.setPenStyle(side.isVirtual ? PenStyle::dot : PenStyle::solid);
    plot.setPenColor(arrowColor);
    plot.drawLine(x, 0.0, x, side.height);
    plot.drawCircle(x, side.height, tipRadius);
    plot.setPenColor(Qt::black);
    plot.drawText(x - kLabelOffset, -2.0, label);

    plot.setPenColor(kRayBlue);
    drawSegments(side.rays);
    plot.setPenStyle(PenStyle::dot);
    drawSegments(side.focalExtensions);
    plot.setPenStyle(PenStyle::solid);
    drawSegments(side.realRays);
    return {left, left + width};
}

void GeometricalForm::drawSegments(const std::vector<DiagramSegment>& segments)
{
    for (const DiagramSegment& s : segments)
        picElements_->drawLine(s.x1, s.y1, s.x2, s.y2);
}

void GeometricalForm::drawLegend()
{
    PlotSurface& plot = *picElements_;
    plot.setPenColor(Qt::black);
    const auto row = [&plot](double top, const QString& name, const QString& value) {
        plot.drawText(-2.0, top, name);
        plot.drawText(-1.86, top, value);
    };
    const auto power = [](double dioptres) {
        return formatText(dioptres, "+0.00 D;-0.00 D");
    };
    row(40.0, "Fe", power(element_.equivalentPower));
    row(35.0, "L", power(image_.objectVergence));
    row(30.0, "L'", power(image_.imageVergence));
    row(25.0, "M", toQString(magnificationText(image_)));
}

// The pinned element in dashed grey: its outline, a mark at each cardinal
// point and its image arrow.
void GeometricalForm::drawPinnedElement()
{
    if (!pin_.isSet())
        return;
    PlotSurface& plot = *picElements_;
    const PinnedElement& pinned = pin_.drawing();
    QPolygonF front;
    QPolygonF back;
    for (const OutlineStrip& strip : pinned.outline) {
        front << QPointF(strip.front, strip.height);
        back << QPointF(strip.back, strip.height);
    }
    setPinnedPen(plot);
    plot.drawPolyline(mirroredOutline(front, back));
    for (double x : pinned.cardinalPoints)
        plot.drawLine(x, -kPinnedMarkHalfHeight, x, kPinnedMarkHalfHeight);
    plot.drawLine(pinned.imagePosition, 0.0, pinned.imagePosition, pinned.imageHeight);
    plot.drawCircle(pinned.imagePosition, pinned.imageHeight, kTipRadius);
    drawPinLegend(plot, kPinLegendX, kPinLegendY, pin_.legend(stateItems()));
    plot.setPenStyle(PenStyle::solid);
    plot.setPenColor(Qt::black);
}

// What names an element in the pin's legend line, item by item; an item
// the element does not have (a mirror's material) is left empty.
QStringList GeometricalForm::stateItems() const
{
    const ElementType type = elementType();
    const double thickness = valueAt(OpticalElement::thicknessField, sldThickness_->value());
    return {optElements_->checkedButton()->text(),
            formatText(element_.equivalentPower, "+0.00 D;-0.00 D"),
            type == ElementType::lens ? formatText(thickness, "0.0 mm") : QString(),
            type != ElementType::mirror ? cmbMaterial_->currentText() : QString(),
            "object " + formatText(objectPosition_, "+0.00 m;-0.00 m")};
}

// An element that could not be calculated has nothing to pin.
void GeometricalForm::pinElement()
{
    if (!calcFailure().isEmpty())
        return;
    const OpticalElement& e = element_;
    std::vector<double> points = {e.firstPrincipalPoint, e.secondPrincipalPoint, firstFocalPoint(e),
                                  secondFocalPoint(e),   e.firstNodalPoint,      e.secondNodalPoint};
    if (e.centreOfCurvature != 0.0)
        points.push_back(e.centreOfCurvature);
    const bool pinned = calculate(kRoutine, [this, &points] {
        const ConjugateConstruction image = constructRayDiagram(element_, image_).image;
        pin_.set({elementOutline(element_, kAperture), points, image.position, image.height}, stateItems());
    });
    if (pinned)
        calcElements();
}

void GeometricalForm::clearPin()
{
    pin_.clear();
    calcElements();
}

}  // namespace kavenda
