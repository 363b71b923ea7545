#include "geometrical/geometrical_form.h"

#include "ui/plot_surface.h"
#include "ui/slider.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/calc_failure.h"
#include "tests/support/pin_pixels.h"
#include "tests/support/case_name.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kavenda {
namespace {

const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);
const QColor kSecondMedium(173, 173, 255);
const QColor kElementBlue(117, 117, 255);
const QColor kObjectRed(255, 0, 0);
const QColor kImageGreen(0, 155, 0);
const QColor kDarkRed(155, 0, 0);
const QColor kRayBlue(0, 0, 155);

class GeometricalFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setFixedSize(642, 513);
        window.show();
    }

    PlotSurface& plot() { return *window.findChild<PlotSurface*>("picElements"); }
    QString field(const char* name) { return window.findChild<QLabel*>(name)->text(); }
    Slider& slider(const char* name) { return *window.findChild<Slider*>(name); }
    QComboBox& materials() { return *window.findChild<QComboBox*>("cmbMaterial"); }
    QGroupBox& frame() { return *window.findChild<QGroupBox*>("frmParameters"); }

    void selectElement(int option)
    {
        window.findChild<QRadioButton*>(QString("optElements%1").arg(option))->click();
    }

    // Moves the mouse over the plot to a point of the diagram with buttons held.
    void moveMouse(double x, double y, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        const QPointF pixel = plot().toPixels(x, y);
        QMouseEvent event(QEvent::MouseMove, pixel, plot().mapToGlobal(pixel), Qt::NoButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(&plot(), &event);
    }

    // The user drags the slider thumb to a position and lets it go.
    void dragSlider(const char* name, int position)
    {
        Slider& s = slider(name);
        s.setSliderDown(true);
        s.setSliderPosition(position);
        s.setSliderDown(false);
    }

    // The share of pixels in the given colour along a vertical line of the
    // diagram, best of the pixel column under x and its two neighbours (the
    // rasteriser may round a line either way): near 1 for a solid line, well
    // below for a dotted one.
    double inkAlong(const QColor& color, double x, double yFrom, double yTo)
    {
        const QImage& image = plot().image();
        const double ratio = image.devicePixelRatio();
        const int column = static_cast<int>(std::floor(plot().toPixels(x, 0).x() * ratio));
        const int top = static_cast<int>(plot().toPixels(x, std::max(yFrom, yTo)).y() * ratio) + 1;
        const int bottom = static_cast<int>(plot().toPixels(x, std::min(yFrom, yTo)).y() * ratio);
        double best = 0.0;
        for (int c = column - 1; c <= column + 1; ++c) {
            int inked = 0;
            for (int row = top; row < bottom; ++row)
                inked += image.pixelColor(c, row) == color ? 1 : 0;
            best = std::max(best, static_cast<double>(inked) / (bottom - top));
        }
        return best;
    }

    // Whether a pixel in the given colour lies within a pixel of a point.
    bool colourNear(const QColor& color, double x, double y)
    {
        const QImage& image = plot().image();
        const QPoint centre = (plot().toPixels(x, y) * image.devicePixelRatio()).toPoint();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixelColor(centre + QPoint(dx, dy)) == color)
                    return true;
        return false;
    }

    // The share of a text's ink, drawn alone in the given colour over the
    // given background with its top-left corner at (x, y), that the diagram
    // shows there in the same colour: 1 when the text is written there, low
    // when it is not.
    double textShown(double x, double y, const QString& text, const QColor& background = kWhite,
                     const QColor& colour = kBlack)
    {
        PlotSurface reference;
        reference.setFixedSize(plot().size());
        reference.setScale(-2.1, 45, 2.1, -45);
        reference.clear();
        reference.setPenColor(background);
        reference.drawBox(-2.1, 45, 2.1, -45, true);
        reference.setPenColor(colour);
        reference.drawText(x, y, text);
        const QImage& expected = reference.image();
        const QImage& actual = plot().image();
        int ink = 0;
        int matched = 0;
        for (int row = 0; row < expected.height(); ++row) {
            for (int column = 0; column < expected.width(); ++column) {
                if (expected.pixelColor(column, row) == background)
                    continue;
                ++ink;
                const QColor wanted = expected.pixelColor(column, row);
                matched += actual.pixelColor(column, row) == wanted ? 1 : 0;
            }
        }
        return ink == 0 ? 0.0 : static_cast<double>(matched) / ink;
    }

    // The legend's value in a row (top at y) reads exactly this text.
    bool legendShows(double y, const QString& text) { return textShown(-1.86, y, text) == 1.0; }

    FakeDialogs fake;
    GeometricalForm window;
};

// No element of the window's ranges makes the calculation fail; a window
// whose calculation failed all the same, as a fault of the engine would.
class FailedGeometricalForm : public GeometricalForm {
public:
    FailedGeometricalForm() { showCalcFailure("calcElements", "the lens has no focal points"); }
};

// No diagram and no number of the element before stays and the pin finds
// nothing; dragging the object moves it, which calculates again.
TEST(GeometricalFailure, ShowsNoResultUntilTheNextChange)
{
    FakeDialogs fake;
    FailedGeometricalForm window;
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, calcErrorText("calcElements", "The lens has no focal points."));
    expectNotAvailable(window, {"fldPower", "fldPrincipal1", "fldPrincipal2", "fldFront", "fldThickness"});
    PlotSurface& plot = *window.findChild<PlotSurface*>("picElements");
    EXPECT_TRUE(showsOnlyNoResultsLine(plot.image()));
    window.pinElement();
    EXPECT_TRUE(showsOnlyNoResultsLine(plot.image()));

    emit plot.mouseMove(Qt::LeftButton, Qt::NoModifier, -0.5, 10.0);
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(window.findChild<QLabel*>("fldPower")->text(), "+3.00");
    EXPECT_EQ(window.objectPosition(), -0.5);
    EXPECT_FALSE(showsOnlyNoResultsLine(plot.image()));
    EXPECT_EQ(pinnedPixels(plot), 0) << "nothing was pinned";
}

TEST_F(GeometricalFormTest, OpensWithTheThreeDioptreThinLens)
{
    EXPECT_EQ(window.windowTitle(), "Kavenda - Geometrical Analysis");
    EXPECT_TRUE(window.findChild<QRadioButton*>("optElements0")->isChecked());
    EXPECT_EQ(materials().count(), 20);
    EXPECT_EQ(materials().currentText(), "CR-39 Plastic");
    EXPECT_EQ(frame().title(), "Lens Element");
    // F1 = F2 = 1.5 D in CR-39: r = 0.499/1.5 m.
    EXPECT_EQ(field("fldPower"), "+3.00");
    EXPECT_EQ(field("fldPrincipal1"), "+0.0");
    EXPECT_EQ(field("fldPrincipal2"), "+0.0");
    EXPECT_EQ(field("fldFront"), "+332.7");
    EXPECT_EQ(field("fldThickness"), "0.0");
    // Object at -1 m: L = -1 D, L' = +2 D, m = -0.5.
    EXPECT_TRUE(legendShows(40, "+3.00 D"));
    EXPECT_TRUE(legendShows(35, "-1.00 D"));
    EXPECT_TRUE(legendShows(30, "+2.00 D"));
    EXPECT_TRUE(legendShows(25, "-50.0%"));
    EXPECT_EQ(textShown(-0.66, 40, "n1 = 1.000"), 1.0);
    EXPECT_EQ(textShown(0.28, 40, "n2 = 1.000"), 1.0);
    EXPECT_EQ(window.image().imageHeight, -10.0);
    EXPECT_TRUE(fake.messages.empty());

    EXPECT_EQ(plot().toolTip(), "Drag red object to set object distance.");
    EXPECT_EQ(plot().cursor().shape(), Qt::CrossCursor);
    const QPushButton* help = window.findChild<QPushButton*>("cmdHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), "&Help");
    EXPECT_LT(help->x(), window.saveButton()->x());
}

TEST_F(GeometricalFormTest, SlidersHaveTheirRangesAndSteps)
{
    const Slider& power = slider("sldPower");
    EXPECT_EQ(power.minimum(), -20);
    EXPECT_EQ(power.maximum(), 20);
    EXPECT_EQ(power.value(), 12);
    EXPECT_EQ(power.pageStep(), 4);
    EXPECT_EQ(power.singleStep(), 1);
    EXPECT_EQ(power.tickInterval(), 4);
    const Slider& thickness = slider("sldThickness");
    EXPECT_EQ(thickness.minimum(), 0);
    EXPECT_EQ(thickness.maximum(), 30);
    EXPECT_EQ(thickness.value(), 0);
    EXPECT_EQ(thickness.pageStep(), 5);
    EXPECT_EQ(thickness.tickInterval(), 1);
}

// A biconvex outline: element blue at the centre 0.03 m either side of the
// axis (each half 0.0375 m), white beyond; no shaded medium for a lens.
TEST_F(GeometricalFormTest, DrawsTheLensWithoutASecondMedium)
{
    EXPECT_EQ(plot().colorAt(-0.02, 12), kElementBlue);
    EXPECT_EQ(plot().colorAt(0.02, 12), kElementBlue);
    EXPECT_EQ(plot().colorAt(0.06, 12), kWhite);
    EXPECT_EQ(plot().colorAt(1.8, 28), kWhite);
}

struct ElementCase {
    const char* name;
    int option;
    const char* caption;
    bool materialShown;
    bool thicknessShown;
    QColor behindElement;  // at (1.8, 28), right of the element
    const char* secondIndex;
};

void PrintTo(const ElementCase& c, std::ostream* os)
{
    *os << c.name;
}

class ElementOptionTest : public GeometricalFormTest,
                          public ::testing::WithParamInterface<ElementCase> {};

TEST_P(ElementOptionTest, ShowsTheElementsControlsAndMedia)
{
    const ElementCase& c = GetParam();
    selectElement(c.option);
    EXPECT_EQ(frame().title(), c.caption);
    EXPECT_EQ(!materials().isHidden(), c.materialShown);
    for (const char* name : {"sldThickness", "lblThickness", "lblCenterThickness", "fldThickness",
                             "lblThicknessUnit"})
        EXPECT_EQ(!window.findChild<QWidget*>(name)->isHidden(), c.thicknessShown) << name;
    EXPECT_EQ(plot().colorAt(1.8, 28), c.behindElement);
    EXPECT_EQ(plot().colorAt(-1.8, 15), kWhite);
    EXPECT_EQ(textShown(0.28, 40, c.secondIndex), 1.0);
}

const ElementCase kElementCases[] = {
    {"Lens", 0, "Lens Element", true, true, kWhite, "n2 = 1.000"},
    {"Mirror", 1, "Mirror Element", false, false, kSecondMedium, "n2 = -1.000"},
    {"Surface", 2, "Surface Element", true, false, kSecondMedium, "n2 = 1.499"},
};

INSTANTIATE_TEST_SUITE_P(Elements, ElementOptionTest, ::testing::ValuesIn(kElementCases),
                         rowName);

TEST_F(GeometricalFormTest, BackToTheLensShowsItsControlsAgain)
{
    selectElement(1);
    selectElement(0);
    EXPECT_FALSE(materials().isHidden());
    EXPECT_FALSE(slider("sldThickness").isHidden());
    EXPECT_EQ(frame().title(), "Lens Element");
    EXPECT_EQ(plot().colorAt(1.8, 28), kWhite);
}

// Concave mirror of +3 D: r = C = -2/3 m, both focal points at -1/3 m, the
// image of the object at -1 m real at -0.5 m. The nodal points are at the
// centre of curvature, so "N" is written on C and not on the vertex.
TEST_F(GeometricalFormTest, ConcaveMirrorHasItsNodalPointAtTheCentre)
{
    selectElement(1);
    EXPECT_EQ(field("fldPower"), "+3.00");
    EXPECT_EQ(field("fldFront"), "-666.7");
    EXPECT_EQ(field("fldPrincipal1"), "+0.0");
    EXPECT_TRUE(legendShows(30, "+2.00 D"));
    EXPECT_TRUE(legendShows(25, "-50.0%"));
    const double c = -2.0 / 3;
    EXPECT_EQ(textShown(c - 0.025, 6, "N"), 1.0);
    EXPECT_EQ(textShown(c - 0.025, -2, "C"), 1.0);
    EXPECT_LT(textShown(-0.025, 6, "N"), 0.5) << "nothing called N at the vertex";
    EXPECT_EQ(textShown(-1.0 / 3 - 0.025, -2, "F"), 1.0);
    EXPECT_LT(textShown(-1.0 / 3 - 0.025, -2, "F'"), 1.0) << "f = f': only F is labelled";
    // The rim curves towards the light: element blue left of the vertex at
    // the rim, none at the centre.
    EXPECT_EQ(plot().colorAt(-0.06, 29.5), kElementBlue);
    EXPECT_NE(plot().colorAt(-0.06, 3), kElementBlue);
    EXPECT_TRUE(fake.messages.empty());
}

// Surface of +3 D into CR-39: r = 0.499/3 m, "N" on "C" in the shaded
// glass; f' = 1.499/3 m differs from f, so "F'" is labelled.
TEST_F(GeometricalFormTest, SurfaceHasItsNodalPointAtTheCentre)
{
    selectElement(2);
    EXPECT_EQ(field("fldFront"), "+166.3");
    const double c = 0.499 / 3;
    EXPECT_EQ(textShown(c - 0.025, 6, "N", kSecondMedium), 1.0);
    EXPECT_EQ(textShown(c - 0.025, -2, "C", kSecondMedium), 1.0);
    EXPECT_EQ(textShown(1.499 / 3 - 0.025, -2, "F'", kSecondMedium), 1.0);
}

TEST_F(GeometricalFormTest, DraggingThePowerSliderShowsItsValueAndRecalculates)
{
    Slider& power = slider("sldPower");
    power.setSliderDown(true);
    power.setSliderPosition(10);
    EXPECT_EQ(power.tipText(), "+2.50 D");
    // F = 1.25 D: r = 0.499/1.25 = 0.3992 m.
    EXPECT_EQ(field("fldPower"), "+2.50");
    EXPECT_EQ(field("fldFront"), "+399.2");
    power.setSliderPosition(-3);
    EXPECT_EQ(power.tipText(), "-0.75 D");
    EXPECT_EQ(field("fldPower"), "-0.75");
    power.setSliderDown(false);
    EXPECT_EQ(field("fldPower"), "-0.75");
}

// 5 D and 150 mm in CR-39: the principal planes 16.4 mm inside the centre,
// r = 170.3 mm.
TEST_F(GeometricalFormTest, ThickLensSeparatesThePrincipalPlanes)
{
    dragSlider("sldPower", 20);
    Slider& thickness = slider("sldThickness");
    thickness.setSliderDown(true);
    thickness.setSliderPosition(30);
    EXPECT_EQ(thickness.tipText(), "150.0 mm");
    thickness.setSliderDown(false);
    EXPECT_EQ(field("fldThickness"), "150.0");
    EXPECT_EQ(field("fldPrincipal1"), "-16.4");
    EXPECT_EQ(field("fldPrincipal2"), "+16.4");
    EXPECT_EQ(field("fldFront"), "+170.3");
    // The outline widened by 0.075 m each side: blue at the rim 0.07 m out.
    EXPECT_EQ(plot().colorAt(-0.07, 29.5), kElementBlue);
    EXPECT_EQ(plot().colorAt(0.07, 29.5), kElementBlue);
}

TEST_F(GeometricalFormTest, ZeroPowerShowsTheFloorAndUnboundedLengths)
{
    dragSlider("sldPower", 0);
    EXPECT_EQ(field("fldPower"), "-0.00");
    EXPECT_EQ(field("fldFront"), "Infinite");
    EXPECT_EQ(field("fldPrincipal1"), "+0.0");
    dragSlider("sldThickness", 30);
    EXPECT_EQ(field("fldPrincipal1"), "Infinity");
    EXPECT_EQ(field("fldPrincipal2"), "Infinity");
    selectElement(1);
    EXPECT_EQ(field("fldPower"), "+0.00");
    selectElement(2);
    EXPECT_EQ(field("fldPower"), "+0.00");
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(GeometricalFormTest, KeyboardStepsRecalculateToo)
{
    QTest::keyClick(&slider("sldPower"), Qt::Key_Right);
    EXPECT_EQ(field("fldPower"), "+3.25");
    QTest::keyClick(&slider("sldThickness"), Qt::Key_PageUp);
    EXPECT_EQ(field("fldThickness"), "25.0");
}

// Surface into polycarbonate: r = (1.586 - 1)/3 m.
TEST_F(GeometricalFormTest, ChoosingAMaterialRecalculates)
{
    selectElement(2);
    materials().setCurrentIndex(1);
    EXPECT_EQ(field("fldFront"), "+195.3");
    EXPECT_EQ(textShown(0.28, 40, "n2 = 1.586"), 1.0);
}

struct DragCase {
    const char* name;
    double y;  // mm
    Qt::MouseButtons buttons;
    bool moves;
};

void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

class DragTest : public GeometricalFormTest, public ::testing::WithParamInterface<DragCase> {};

// The object follows the pointer only inside the height band of its arrow
// and only with the left button alone.
TEST_P(DragTest, ObjectFollowsTheLeftButtonInsideTheHeightBand)
{
    const DragCase& c = GetParam();
    moveMouse(-1.5, c.y, c.buttons);
    EXPECT_EQ(window.objectPosition(), c.moves ? -1.5 : -1.0);
    EXPECT_TRUE(legendShows(35, c.moves ? "-0.67 D" : "-1.00 D"));
}

const DragCase kDragCases[] = {
    {"InsideTheBand", 10.0, Qt::LeftButton, true},
    {"NearTheFoot", 0.5, Qt::LeftButton, true},
    {"NearTheTip", 19.5, Qt::LeftButton, true},
    {"AboveTheArrow", 25.0, Qt::LeftButton, false},
    {"BelowTheAxis", -5.0, Qt::LeftButton, false},
    {"RightButton", 10.0, Qt::RightButton, false},
    {"BothButtons", 10.0, Qt::LeftButton | Qt::RightButton, false},
    {"NoButton", 10.0, Qt::NoButton, false},
};

INSTANTIATE_TEST_SUITE_P(Pointer, DragTest, ::testing::ValuesIn(kDragCases),
                         rowName);

// Real object and image: solid red and green arrows.
TEST_F(GeometricalFormTest, RealArrowsAreSolid)
{
    EXPECT_GT(inkAlong(kObjectRed, -1.0, 1, 17), 0.9);
    EXPECT_GT(inkAlong(kImageGreen, 0.5, -1, -9), 0.9);
}

// Object between F and the lens: the image is virtual, 0.5 m in front of
// the lens, and its arrow is dotted; the real outgoing rays run to the
// right of the lens (the nodal one from P' towards (+0.5, -50)).
TEST_F(GeometricalFormTest, VirtualImageIsDottedWithRealRaysLeavingTheLens)
{
    moveMouse(-0.2, 10);
    EXPECT_NEAR(window.image().imageDistance, -0.5, 1e-9);
    const double green = inkAlong(kImageGreen, -0.5, 1, 40);
    EXPECT_GT(green, 0.2);
    EXPECT_LT(green, 0.8);
    EXPECT_GT(inkAlong(kObjectRed, -0.2, 1, 9), 0.9) << "the object stays real";
    EXPECT_TRUE(colourNear(kRayBlue, 0.25, -25));
    EXPECT_TRUE(legendShows(25, "250.0%"));
}

// Object dragged to the right of the lens: it is virtual (dotted), and its
// real incoming rays arrive from the left (the nodal one from (-0.5, -20)).
TEST_F(GeometricalFormTest, ObjectDraggedRightOfTheLensIsVirtual)
{
    moveMouse(0.5, 10);
    EXPECT_EQ(window.objectPosition(), 0.5);
    const double red = inkAlong(kObjectRed, 0.5, 1, 17);
    EXPECT_GT(red, 0.2);
    EXPECT_LT(red, 0.8);
    EXPECT_TRUE(colourNear(kRayBlue, -0.25, -10));
    // L = +2, L' = +5 D: a real image at +0.2 m.
    EXPECT_TRUE(legendShows(35, "+2.00 D"));
    EXPECT_TRUE(legendShows(30, "+5.00 D"));
    EXPECT_GT(inkAlong(kImageGreen, 0.2, 1, 7), 0.9);
}

// Object on the first focal point: the image is kilometres away and the
// magnification is not shown.
TEST_F(GeometricalFormTest, ObjectOnTheFocalPointShowsNoMagnification)
{
    moveMouse(-1.0 / 3, 10);
    EXPECT_TRUE(legendShows(25, "---"));
    EXPECT_GT(std::fabs(window.image().imageDistance), 5.0);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(GeometricalFormTest, ObjectStaysWhereItWasDraggedAcrossElementsAndMaterials)
{
    moveMouse(-0.8, 10);
    selectElement(1);
    materials().setCurrentIndex(5);
    selectElement(2);
    EXPECT_EQ(window.objectPosition(), -0.8);
    EXPECT_TRUE(legendShows(35, "-1.25 D"));
}

// -3.25 D with the object at -0.25 m: L = -4.00 D, L' = -7.25 D, so the
// virtual image stands at -0.138 m. Its distance, written from 0.1 m left of
// its mark, would run into the object's "-0.25 m"; it moves right instead,
// 0.03 m past the object's. The object's reads whole, nothing red stands in
// the gap after it, and the image's is written beyond (where the lens and
// its principal plane run through it, so only most of its ink matches).
TEST_F(GeometricalFormTest, DistanceLabelsKeepClearOfEachOther)
{
    dragSlider("sldPower", -13);
    moveMouse(-0.25, 10);
    ASSERT_TRUE(legendShows(30, "-7.25 D"));
    constexpr double kRow = -28.5;
    EXPECT_EQ(textShown(-0.35, kRow, "-0.25 m", kWhite, kDarkRed), 1.0);

    const double objectEnd = -0.35 + plot().textWidth("-0.25 m");
    const QImage& image = plot().image();
    const double ratio = image.devicePixelRatio();
    const QPoint gapTop = (plot().toPixels(objectEnd, kRow) * ratio).toPoint();
    const QPoint gapBottom =
        (plot().toPixels(objectEnd + 0.03, kRow - plot().textHeight("-0.14 m")) * ratio).toPoint();
    int redInk = 0;
    for (int x = gapTop.x() + 1; x < gapBottom.x(); ++x)
        for (int y = gapTop.y(); y < gapBottom.y(); ++y) {
            const QColor c = image.pixelColor(x, y);
            redInk += c.red() - c.green() > 30;
        }
    EXPECT_EQ(redInk, 0) << "a clear gap after the object's distance";
    EXPECT_GT(textShown(objectEnd + 0.03, kRow, "-0.14 m", kWhite, kDarkRed), 0.7);
}

TEST_F(GeometricalFormTest, SaveWritesThePlotAsABitmap)
{
    QTemporaryDir directory;
    const QString path = directory.filePath("diagram.bmp");
    fake.fileAnswers.push_back(path);
    window.saveButton()->click();
    ASSERT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_EQ(fake.saveRequests[0].filter, "Bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png|SVG drawing (*.svg)|*.svg|PDF document (*.pdf)|*.pdf");
    EXPECT_TRUE(fake.messages.empty());
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              plot().image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(GeometricalFormTest, CancelledSaveIsSilent)
{
    window.saveButton()->click();
    EXPECT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_TRUE(fake.messages.empty());
}

// The start lens (+3.00 D, object at -1 m, image at +0.50 m and -10 mm)
// pinned, then its power raised to +5.00 D (image at +0.25 m and -5 mm).
class GeometricalPinTest : public GeometricalFormTest {
protected:
    void SetUp() override
    {
        GeometricalFormTest::SetUp();
        ASSERT_EQ(pinnedPixels(plot()), 0);
        triggerAction(window, "Pin for Comparison");
        dragSlider("sldPower", 20);
        ASSERT_EQ(field("fldPower"), "+5.00");
    }
    int pinnedIn(double x1, double y1, double x2, double y2)
    {
        return pixelsIn(plot(), QRectF(QPointF(x1, y1), QPointF(x2, y2)), kPinnedGrey);
    }
};

TEST_F(GeometricalPinTest, DiagramShowsThePinnedElementImageAndPoints)
{
    EXPECT_GT(pinnedIn(0.48, -1.5, 0.52, -9.0), 3) << "the pinned image arrow";
    EXPECT_GT(inkAlong(kImageGreen, 0.25, -1.0, -4.5), 0.9) << "the live image arrow";
    // The pinned focal points at 1/3 m either side, the live ones at 1/5 m.
    for (double x : {-1.0 / 3.0, 1.0 / 3.0})
        EXPECT_GT(pinnedIn(x - 0.02, 3.5, x + 0.02, 1.0), 0) << x;
    EXPECT_GT(legendTextIn(plot(), QRectF(QPointF(0.75, 44.5), QPointF(2.1, 40.5))), 5);
}

TEST_F(GeometricalPinTest, PinStaysAcrossElementsUntilCleared)
{
    selectElement(1);
    EXPECT_GT(pinnedIn(0.48, -1.5, 0.52, -9.0), 3);
    // The pinned lens, hidden inside the thicker live lens before, shows
    // around the thin mirror: its surfaces lie within 0.0375 m of the centre.
    EXPECT_GT(pinnedIn(-0.06, 25.0, 0.06, 12.0), 4);
    triggerAction(window, "Clear Pin");
    EXPECT_EQ(pinnedPixels(plot()), 0);
}

TEST_F(GeometricalPinTest, SavedImageContainsThePin)
{
    const QImage saved = saveWithButton(*window.saveButton(), fake, "element.bmp");
    ASSERT_FALSE(saved.isNull());
    EXPECT_GT(pinnedPixels(saved), 50);
}

}  // namespace
}  // namespace kavenda
