#include "ui/help_dialog.h"
#include "ui/plot_surface.h"
#include "ui/slider.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/case_name.h"
#include "tests/support/calc_failure.h"
#include "tests/support/pin_pixels.h"
#include "tscherning/tscherning_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace kavenda {
namespace {

using kavenda::PrintTo;

const QColor kRed(255, 0, 0);
const QColor kWollastonGreen(0, 155, 0);
const QColor kOstwaltBlue(0, 0, 155);

class TscherningFormTest : public ::testing::Test {
protected:
    template <class Control>
    Control* control(const char* name)
    {
        auto* found = window.findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString text(const char* label) { return control<QLabel>(label)->text(); }
    PlotSurface& chart() { return *control<PlotSurface>("picChart"); }
    QComboBox& materials() { return *control<QComboBox>("cmbMaterial"); }

    // A drag of the thumb: Scroll events while it moves, then the release.
    void drag(const char* slider, int value)
    {
        Slider* s = control<Slider>(slider);
        s->setSliderDown(true);
        s->setSliderPosition(value);
        tipWhileDragging = s->tipText();
        s->setSliderDown(false);
    }

    // What the list's drop-down does when the user picks a row, even the
    // row already shown.
    void chooseMaterial(int row)
    {
        materials().setCurrentIndex(row);
        emit materials().activated(row);
    }

    void click(const char* option) { control<QRadioButton>(option)->click(); }

    // Moving the pointer over the chart with the left button held, the pointer
    // at a lens power (D); the surface reports it in user coordinates.
    void dragVernier(double power, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        emit chart().mouseMove(buttons, Qt::NoModifier, power, 10.0);
    }

    // The same through a real mouse event at the pixel of that power.
    void dragVernierWithMouse(double power)
    {
        const QPointF pixel = chart().toPixels(power, 10.0);
        QMouseEvent move(QEvent::MouseMove, pixel, chart().mapToGlobal(pixel), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&chart(), &move);
    }

    // Whether the chart shows the colour at a point, give or take the pixel
    // on either side that rasterizing a line may pick.
    bool chartShows(double x, double y, const QColor& color)
    {
        const QImage& image = chart().image();
        const QPoint centre = (chart().toPixels(x, y) * image.devicePixelRatio()).toPoint();
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint p = centre + QPoint(dx, dy);
                if (image.rect().contains(p) && image.pixelColor(p) == color)
                    return true;
            }
        }
        return false;
    }

    bool listShowsButtonFace()
    {
        return materials().palette().color(QPalette::Button)
               == window.palette().color(QPalette::Button);
    }

    // The lightness of the list's face as drawn, beside its text.
    int listFaceLightness()
    {
        const QImage face = materials().grab().toImage();
        return face.pixelColor(4, face.height() / 2).lightness();
    }

    FakeDialogs fake;
    TscherningForm window;
    QString tipWhileDragging;
};

// No input of the chart makes the solver fail; a window whose calculation
// failed all the same, as a fault of the engine would make it fail.
class FailedTscherningForm : public TscherningForm {
public:
    FailedTscherningForm() { showCalcFailure("calcLens", "the ellipse has no real forms"); }
};

// No ellipse and no number of the design before stays; the vernier and
// the pin find nothing to act on; the next change of design calculates.
TEST(TscherningFailure, ShowsNoResultUntilTheNextChange)
{
    FakeDialogs fake;
    FailedTscherningForm window;
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, calcErrorText("calcLens", "The ellipse has no real forms."));
    expectNotAvailable(window, {"fldMaximum", "fldMinimum", "fldPower", "fldWollaston", "fldOstwalt"});
    PlotSurface& chart = *window.findChild<PlotSurface*>("picChart");
    const QImage blank = chart.image();
    EXPECT_TRUE(showsOnlyNoResultsLine(blank));

    emit chart.mouseMove(Qt::LeftButton, Qt::NoModifier, -5.0, 10.0);
    window.pinEllipse();
    EXPECT_EQ(chart.image(), blank);
    expectNotAvailable(window, {"fldPower"});

    window.findChild<QRadioButton*>("optDesign1")->click();
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(window.findChild<QLabel*>("fldMaximum")->text(), "+11.50") << "the Percival end";
    EXPECT_EQ(window.findChild<QLabel*>("fldPower")->text(), "+0.00");
    EXPECT_FALSE(showsOnlyNoResultsLine(chart.image()));
    EXPECT_EQ(pinnedPixels(chart), 0) << "nothing was pinned";
}

// CR-39 (1.499), 13.5 mm, infinity, point-focal: ends -21.75 and +7.00 D, plano
// forms +18.48 (c (n - 1), surfaces concentric with the centre of rotation) and +7.92 D.
TEST_F(TscherningFormTest, StartsWithCr39PointFocalAtInfinity)
{
    EXPECT_EQ(window.windowTitle(), "Kavenda - Tscherning Analysis");
    EXPECT_EQ(materials().currentText(), "CR-39 Plastic");
    EXPECT_EQ(control<QGroupBox>("frmParameters")->title(), "Point-Focal Design Parameters");
    EXPECT_EQ(text("fldVertex"), "13.50");
    EXPECT_EQ(text("fldIndex"), "1.499");
    EXPECT_EQ(text("fldIndexSurface"), "1.499");
    EXPECT_EQ(text("fldObject"), "Infinity");
    EXPECT_EQ(text("fldMaximum"), "+7.00");
    EXPECT_EQ(text("fldMinimum"), "-21.75");
    EXPECT_EQ(text("fldPower"), "+0.00");
    EXPECT_EQ(text("fldWollaston"), "+18.48");
    EXPECT_EQ(text("fldOstwalt"), "+7.92");
    EXPECT_EQ(control<Slider>("sldIndex")->value(), 150);
    EXPECT_FALSE(listShowsButtonFace());
    EXPECT_TRUE(chartShows(0.0, 25.0, kRed)) << "vernier at plano";
    EXPECT_EQ(chart().toolTip(), "Drag red vernier line for analysis by focal power.");
}

TEST_F(TscherningFormTest, ChartShowsFieldLegendBranchesAndMinusEndJoin)
{
    EXPECT_EQ(chart().colorAt(-22.0, 12.0), QColor(240, 240, 240)) << "plot field";
    EXPECT_EQ(chart().colorAt(-25.0, 26.0), QColor(Qt::white)) << "inside the legend";
    EXPECT_EQ(chart().colorAt(-32.0, 10.0), QColor(Qt::white)) << "outside the field";
    EXPECT_EQ(chart().colorAt(-20.0, 20.0), QColor(150, 150, 150)) << "grid line";
    // At -5 D the CR-39 forms are +16.751 (Wollaston) and +4.648 D (Ostwalt),
    // worked by hand from the point-focal quadratic.
    EXPECT_TRUE(chartShows(-5.0, 16.751, kWollastonGreen));
    EXPECT_TRUE(chartShows(-5.0, 4.648, kOstwaltBlue));
    // A vertical green stroke closes the ellipse at -21.75 D, halfway between
    // its branches (+3.23 and +1.42 D); the plus end at +7 D (+17.54 and
    // +15.86 D) stays open.
    EXPECT_TRUE(chartShows(-21.75, 2.32, kWollastonGreen));
    EXPECT_EQ(chart().colorAt(7.0, 16.7), QColor(240, 240, 240));
}

TEST_F(TscherningFormTest, PercivalDesignMovesTheEndsAndTheForms)
{
    click("optDesign1");
    // Third-order Percival ends and plano forms of CR-39 at 13.5 mm for a
    // distant object, worked from the Percival quadratic; the ray-trace tests
    // confirm that such forms zero the mean oblique error.
    EXPECT_EQ(control<QGroupBox>("frmParameters")->title(), "Percival Design Parameters");
    EXPECT_EQ(text("fldMinimum"), "-20.75");
    EXPECT_EQ(text("fldMaximum"), "+11.50");
    EXPECT_EQ(text("fldWollaston"), "+20.43");
    EXPECT_EQ(text("fldOstwalt"), "+5.97");

    click("optDesign0");
    EXPECT_EQ(control<QGroupBox>("frmParameters")->title(), "Point-Focal Design Parameters");
    EXPECT_EQ(text("fldMaximum"), "+7.00");
}

TEST_F(TscherningFormTest, ToolingIndexScalesTheCurvesButNotTheEnds)
{
    click("optSurface1");
    // 18.4815 and 7.9176 D times (1.53 - 1) / (1.499 - 1) = 1.06212.
    EXPECT_EQ(text("fldIndexSurface"), "1.530");
    EXPECT_EQ(text("fldWollaston"), "+19.63");
    EXPECT_EQ(text("fldOstwalt"), "+8.41");
    EXPECT_EQ(text("fldMinimum"), "-21.75");
    EXPECT_EQ(text("fldMaximum"), "+7.00");
}

TEST_F(TscherningFormTest, IndexSliderTakesOverFromTheMaterialList)
{
    const int materialFace = listFaceLightness();
    drag("sldIndex", 186);
    EXPECT_LT(listFaceLightness(), materialFace) << "the list turns button-face grey";
    EXPECT_EQ(tipWhileDragging, "1.860");
    EXPECT_EQ(text("fldIndex"), "1.860");
    EXPECT_EQ(text("fldIndexSurface"), "1.860");
    // Plano point-focal Wollaston form c (n - 1) = 37.037 x 0.86.
    EXPECT_EQ(text("fldWollaston"), "+31.85");
    EXPECT_TRUE(listShowsButtonFace());
    EXPECT_EQ(materials().currentIndex(), -1) << "no material is shown as ruling";
    EXPECT_EQ(materials().placeholderText(), "Index 1.860");

    // Choosing the material shown before gives the catalogue index back.
    chooseMaterial(0);
    EXPECT_EQ(materials().currentText(), "CR-39 Plastic");
    EXPECT_EQ(text("fldIndex"), "1.499");
    EXPECT_EQ(text("fldWollaston"), "+18.48");
    EXPECT_FALSE(listShowsButtonFace());
    EXPECT_EQ(control<Slider>("sldIndex")->value(), 150);
}

struct MaterialCase {
    const char* name;
    int row;
    const char* index;
    int slider;  // whole number nearest 100 n
};

class TscherningMaterialTest : public TscherningFormTest,
                               public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(TscherningMaterialTest, MaterialMovesTheIndexSliderToItsIndex)
{
    drag("sldIndex", 140);
    chooseMaterial(GetParam().row);
    EXPECT_EQ(text("fldIndex"), GetParam().index);
    EXPECT_EQ(control<Slider>("sldIndex")->value(), GetParam().slider);
    EXPECT_FALSE(listShowsButtonFace());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TscherningMaterialTest,
                         ::testing::Values(MaterialCase{"Polycarbonate", 1, "1.586", 159},
                                           MaterialCase{"HiVex", 7, "1.560", 156},
                                           MaterialCase{"Mr174", 14, "1.732", 173},
                                           MaterialCase{"Schott19", 19, "1.886", 189}),
                         rowName);

TEST_F(TscherningFormTest, TwinMaterialsGiveIdenticalResults)
{
    chooseMaterial(2);
    const QString trivex = text("fldMinimum") + text("fldMaximum") + text("fldWollaston");
    chooseMaterial(3);
    EXPECT_EQ(text("fldMinimum") + text("fldMaximum") + text("fldWollaston"), trivex);
}

TEST_F(TscherningFormTest, VertexSliderSetsTheDistanceInQuarterMillimetres)
{
    drag("sldVertex", 80);
    EXPECT_EQ(tipWhileDragging, "20.00 mm");
    EXPECT_EQ(text("fldVertex"), "20.00");
    // c = 1000 / 33.5 = 29.851 D; plano Wollaston c (n - 1) = 14.90 D.
    EXPECT_EQ(text("fldWollaston"), "+14.90");
    drag("sldVertex", 21);
    EXPECT_EQ(tipWhileDragging, "5.25 mm");
    EXPECT_EQ(text("fldVertex"), "5.25");
}

TEST_F(TscherningFormTest, KeyboardStepOnASliderRecalculatesToo)
{
    QTest::keyClick(control<Slider>("sldVertex"), Qt::Key_Right);
    EXPECT_EQ(text("fldVertex"), "13.75");
    QTest::keyClick(control<Slider>("sldIndex"), Qt::Key_Left);
    EXPECT_EQ(text("fldIndex"), "1.490");
    EXPECT_TRUE(listShowsButtonFace());
}

struct ObjectCase {
    const char* name;
    int value;
    const char* tip;
    const char* field;
};

class TscherningObjectTest : public TscherningFormTest,
                             public ::testing::WithParamInterface<ObjectCase> {};

TEST_P(TscherningObjectTest, ObjectSliderStepsThroughSevenDistances)
{
    // Start from the far end of the slider so that every position is a move.
    drag("sldObject", GetParam().value == 1 ? 7 : 1);
    drag("sldObject", GetParam().value);
    EXPECT_EQ(tipWhileDragging, GetParam().tip);
    EXPECT_EQ(text("fldObject"), GetParam().field);
    // A plano point-focal Wollaston form does not depend on the object.
    EXPECT_EQ(text("fldWollaston"), "+18.48");
}

INSTANTIATE_TEST_SUITE_P(Distances, TscherningObjectTest,
                         ::testing::Values(ObjectCase{"At20cm", 1, "20 cm", "20"},
                                           ObjectCase{"At25cm", 2, "25 cm", "25"},
                                           ObjectCase{"At33cm", 3, "33 cm", "33"},
                                           ObjectCase{"At40cmWithoutBlank", 4, "40cm", "40"},
                                           ObjectCase{"At50cm", 5, "50 cm", "50"},
                                           ObjectCase{"At1m", 6, "100 cm", "100"},
                                           ObjectCase{"AtInfinity", 7, "Infinity", "Infinity"}),
                         rowName);

TEST_F(TscherningFormTest, NearObjectChangesTheEllipse)
{
    drag("sldObject", 1);
    EXPECT_NE(text("fldMinimum"), "-21.75");
    EXPECT_NE(text("fldOstwalt"), "+7.92");
}

struct VernierCase {
    const char* name;
    double pointer;  // D under the pointer
    const char* power;
};

class TscherningVernierTest : public TscherningFormTest,
                              public ::testing::WithParamInterface<VernierCase> {};

// The pointer snaps to quarter dioptres (halves to the even quarter) and the
// line stays on the ellipse: beyond an end it rests at the end.
TEST_P(TscherningVernierTest, DragReadsTheNearestQuarterOnTheEllipse)
{
    dragVernier(GetParam().pointer);
    EXPECT_EQ(text("fldPower"), GetParam().power);
}

INSTANTIATE_TEST_SUITE_P(Pointer, TscherningVernierTest,
                         ::testing::Values(VernierCase{"Plus3", 3.0, "+3.00"},
                                           VernierCase{"SnapsDown", 1.1, "+1.00"},
                                           VernierCase{"HalfQuarterToEvenZero", 0.125, "+0.00"},
                                           VernierCase{"HalfQuarterToEvenHalf", 0.375, "+0.50"},
                                           VernierCase{"MinusHalfQuarter", -2.625, "-2.50"},
                                           VernierCase{"BeyondPlusEnd", 12.0, "+7.00"},
                                           VernierCase{"BeyondMinusEnd", -30.0, "-21.75"}),
                         rowName);

TEST_F(TscherningFormTest, VernierFollowsTheMouseAndMovesTheRedLine)
{
    dragVernierWithMouse(-8.0);
    const double power = text("fldPower").toDouble();
    EXPECT_NEAR(power, -8.0, 0.25);
    EXPECT_TRUE(chartShows(power, 25.0, kRed));
    EXPECT_FALSE(chartShows(0.0, 25.0, kRed)) << "the old line is gone";
    EXPECT_NE(text("fldWollaston"), "+18.48");
}

TEST_F(TscherningFormTest, PointerAtOrBeyondTheSurfaceEdgesIsIgnored)
{
    dragVernier(3.0);
    for (double pointer : {24.0, 30.0, -35.0, -40.0}) {
        dragVernier(pointer);
        EXPECT_EQ(text("fldPower"), "+3.00") << pointer;
    }
}

TEST_F(TscherningFormTest, MovingWithoutTheLeftButtonDoesNothing)
{
    dragVernier(3.0, Qt::NoButton);
    dragVernier(4.0, Qt::RightButton);
    EXPECT_EQ(text("fldPower"), "+0.00");
}

TEST_F(TscherningFormTest, InputChangeDrawsTheVernierBackToTheNewEnd)
{
    dragVernier(7.0);
    drag("sldVertex", 80);
    // At 20 mm the point-focal CR-39 ellipse ends at +5.75 D.
    EXPECT_EQ(text("fldMaximum"), "+5.75");
    EXPECT_EQ(text("fldPower"), "+5.75");
    EXPECT_TRUE(chartShows(5.75, 25.0, kRed));
}

TEST_F(TscherningFormTest, SavedBitmapLeavesOutTheVernier)
{
    QTemporaryDir directory;
    const QString path = directory.filePath("ellipse.bmp");
    fake.fileAnswers.push_back(path);
    dragVernier(-9.0);
    window.saveButton()->click();

    EXPECT_TRUE(fake.messages.empty());
    const QImage saved(path);
    ASSERT_EQ(saved.size(), chart().image().size());
    // Where the line stood the bitmap shows the bare plot field.
    const QPoint vernier =
        (chart().toPixels(-9.0, 22.0) * chart().image().devicePixelRatio()).toPoint();
    for (int dx = -1; dx <= 1; ++dx)
        EXPECT_EQ(saved.pixelColor(vernier + QPoint(dx, 0)), QColor(240, 240, 240)) << dx;
    EXPECT_TRUE(chartShows(-9.0, 22.0, kRed)) << "the window shows the line again";
    EXPECT_EQ(text("fldPower"), "-9.00");
}

TEST_F(TscherningFormTest, HelpOpensTheManualAtThisWindowsHeading)
{
    QString heading;
    fake.modalActions.push_back([&heading](QDialog& dialog) {
        heading = static_cast<HelpDialog&>(dialog).heading();
        return 0;
    });
    control<QPushButton>("cmdHelp")->click();
    EXPECT_EQ(heading, "TSCHERNING ANALYSIS");
}

// The point-focal ellipse of CR-39 pinned, then the Percival design chosen:
// the pinned ellipse stays in dashed grey under the Percival one.
class TscherningPinTest : public TscherningFormTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(pinnedPixels(chart()), 0);
        triggerAction(window, "Pin for Comparison");
        click("optDesign1");
        ASSERT_EQ(text("fldMaximum"), "+11.50");
    }
    int pinnedNear(double power, double front)
    {
        return pixelsIn(chart(), QRectF(QPointF(power - 0.5, front + 0.6), QPointF(power + 0.5, front - 0.6)),
                        kPinnedGrey);
    }
};

TEST_F(TscherningPinTest, ChartShowsThePinnedEllipseUnderTheLiveOne)
{
    // The point-focal forms at -5 D, +16.751 and +4.648 D, on both branches.
    EXPECT_GT(pinnedNear(-5.0, 16.751), 0);
    EXPECT_GT(pinnedNear(-5.0, 4.648), 0);
    // The Percival forms at plano, +20.43 and +5.97 D, are live.
    EXPECT_TRUE(chartShows(0.0, 20.43, kWollastonGreen) || chartShows(0.5, 20.6, kWollastonGreen));
    // The pinned ellipse ends at +7 D; the live one runs on to +11.50 D.
    EXPECT_GT(pinnedNear(6.5, 17.4), 0);
    EXPECT_EQ(pinnedNear(9.5, 18.0) + pinnedNear(9.5, 12.0), 0);
    EXPECT_GT(legendTextIn(chart(), QRectF(QPointF(-29.5, 22.8), QPointF(-5.0, 19.5))), 5);
}

TEST_F(TscherningPinTest, PinStaysThroughInputsAndTheVernierUntilCleared)
{
    chooseMaterial(14);
    drag("sldVertex", 40);
    dragVernier(-9.0);
    EXPECT_GT(pinnedNear(-5.0, 16.751), 0);
    triggerAction(window, "Clear Pin");
    EXPECT_EQ(pinnedPixels(chart()), 0);
}

TEST_F(TscherningPinTest, SavedImageContainsThePin)
{
    const QImage saved = saveWithButton(*window.saveButton(), fake, "ellipse.png");
    ASSERT_FALSE(saved.isNull());
    EXPECT_GT(pinnedPixels(saved), 100);
}

}  // namespace
}  // namespace kavenda
