/*
 * These tests drive a ProgressiveForm window through its widgets and check its labels, slider
 * values and plot pixels. The fixture finds each child by object name. Modal dialogs and file
 * prompts are answered from queues in FakeDialogs, and mouse events are built at plot coordinates
 * through PlotSurface::toPixels. An options action has to be queued before cmdOptions is clicked,
 * because the click opens the dialog at once and takes the next queued action. ProgressivePinTest
 * pins the start-up design and then raises the add, so its tests compare a grey pinned profile
 * against the live blue one.
 */
#include "ui/options_dialog.h"
#include "ui/window_registry.h"
#include "common/format_value.h"
#include "ui/plot_surface.h"
#include "ui/slider.h"
#include "progressive/dlg_progressive.h"
#include "progressive/point_optics.h"
#include "progressive/progressive_form.h"
#include "progressive/progressive_map.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/move_slider.h"
#include "tests/support/pin_pixels.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

// Expected plot colours, as the tests use them: black rim, green vectors, dark red reference
// circles, grey chart background, blue add profile and red probe cross.
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 155, 0);
const QColor kDarkRed(155, 0, 0);
const QColor kChartGrey(240, 240, 240);
const QColor kProfileBlue(0, 0, 155);
const QColor kProbeRed(255, 0, 0);

// The values shown for a point off the lens, and before any analysis.
// The fields of a point's analysis.
constexpr const char* kAnalysisFields[] = {"fldMean",  "fldCyl",     "fldAxis",  "fldSkew",
                                           "fldComa", "fldTrefoil", "fldThird", "fldPrism"};

// Turns a band's colour into a QColor so it can be compared directly with PlotSurface::colorAt.
QColor colourOf(int band)
{
    const BandColour c = bandColour(band);
    return QColor(c.red, c.green, c.blue);
}

class ProgressiveFormTest : public ::testing::Test {
protected:
    // Deletes whatever window the registry holds under dlgProgressive, so nothing carries over
    // into the next test.
    void TearDown() override { delete existingWindow(WindowId::dlgProgressive); }

    // The named label must exist: findChild returns null for an unknown name, and the result is
    // dereferenced straight away.
    QString field(const char* name) const { return window.findChild<QLabel*>(name)->text(); }

    PlotSurface& plot() const { return *window.findChild<PlotSurface*>("picPlot"); }

    void click(const char* name) { window.findChild<QAbstractButton*>(name)->click(); }

    Slider& slider(const char* name) const { return *window.findChild<Slider*>(name); }

    // Opens the options dialog and lets the user set it up before OK.
    void setOptions(std::function<void(QDialog&)> action)
    {
        // Returning Accepted makes the form apply whatever the action set, as if OK had been
        // pressed.
        fake.modalActions.push_back([action](QDialog& dialog) {
            action(dialog);
            return int(QDialog::Accepted);
        });
        window.findChild<QPushButton*>("cmdOptions")->click();
    }

    void setProbing(bool on)
    {
        setOptions([on](QDialog& d) {
            auto* box = d.findChild<QCheckBox*>("chkProbe");
            // A click toggles the box, so the test clicks only when the state differs; asking for
            // the current state leaves it as it is.
            if (box->isChecked() != on)
                box->click();
        });
    }

    void setVectors(bool on)
    {
        setOptions([on](QDialog& d) {
            auto* box = d.findChild<QCheckBox*>("chkVector");
            if (box->isChecked() != on)
                box->click();
        });
    }

    // Positions are in plot units and converted to widget pixels. A move reports no held buttons,
    // so a hover never looks like a drag; a press reports its own button as held.
    void mouse(QEvent::Type type, double x, double y, Qt::MouseButton button = Qt::NoButton)
    {
        PlotSurface& p = plot();
        const QPointF at = p.toPixels(x, y);
        const Qt::MouseButtons held =
            type == QEvent::MouseMove ? Qt::MouseButtons() : Qt::MouseButtons(button);
        QMouseEvent event(type, at, p.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&p, &event);
    }

    void hover(double x, double y) { mouse(QEvent::MouseMove, x, y); }
    void clickPlot(double x, double y) { mouse(QEvent::MouseButtonPress, x, y, Qt::LeftButton); }

    // Whether a pixel of that colour lies within `reach` pixels of a point.
    static bool colourNear(const QImage& image, const PlotSurface& p, double x, double y,
                           const QColor& colour, int reach = 2)
    {
        // The image may hold more pixels than the widget; for example, at a ratio of 2 the widget
        // point (100, 50) becomes image pixel (200, 100).
        const QPointF centre = p.toPixels(x, y) * image.devicePixelRatio();
        // Scans a square of (2 × reach + 1)² pixels: reach 0 tests only the centre pixel, and the
        // default of 2 tests 25. Pixels outside the image are skipped.
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const QPoint at(static_cast<int>(centre.x()) + dx,
                                static_cast<int>(centre.y()) + dy);
                if (image.rect().contains(at) && image.pixelColor(at) == colour)
                    return true;
            }
        return false;
    }

    // Tests the plot's current on-screen image.
    bool colourNear(double x, double y, const QColor& colour, int reach = 2) const
    {
        return colourNear(plot().image(), plot(), x, y, colour, reach);
    }

    // Pixels of a colour over the lens part of the plot.
    int countOnLens(const QColor& colour) const
    {
        const QImage& image = plot().image();
        // The box runs from (-25.5, 25.5) to (25.5, -25.5), half a unit beyond the rim at radius
        // 25. Pixel y grows downward, so the positive-y corner is the top left, and the right and
        // bottom edges are excluded.
        const QPointF left = plot().toPixels(-25.5, 25.5) * image.devicePixelRatio();
        const QPointF right = plot().toPixels(25.5, -25.5) * image.devicePixelRatio();
        int count = 0;
        for (int y = static_cast<int>(left.y()); y < static_cast<int>(right.y()); ++y)
            for (int x = static_cast<int>(left.x()); x < static_cast<int>(right.x()); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    }

    FakeDialogs fake;
    ProgressiveForm window;
};

TEST_F(ProgressiveFormTest, OpensWithTheStartUpDesignAnalysed)
{
    EXPECT_EQ(window.windowTitle(), "Kavenda - Progressive Analysis");
    const std::pair<const char*, const char*> expected[] = {
        {"fldAddition", "+2.00"}, {"fldCorridor", "15.0"}, {"fldHardness", "3"},
        {"fldWidth1", "15.0"},    {"fldWidth2", "15.0"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(field(name), text) << name;
    // No point is analysed until the pointer comes over the lens.
    for (const char* name : {"fldX", "fldY"})
        EXPECT_EQ(field(name), QString::fromUtf8("\u2014")) << name;
    // Every analysis field shows the same dash as the coordinates.
    for (const char* name : kAnalysisFields)
        EXPECT_EQ(field(name), QString::fromUtf8("\u2014")) << name;

    EXPECT_TRUE(window.findChild<QRadioButton*>("optType0")->isChecked());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(window.findChild<QRadioButton*>(QString("optPlot%1").arg(i))->isChecked());
    // Slider steps are quarter dioptres for the add (8 × 0.25 = +2.00) and half millimetres for
    // the corridor (30 × 0.5 = 15.0).
    EXPECT_EQ(window.findChild<Slider*>("sldAddition")->value(), 8);
    EXPECT_EQ(window.findChild<Slider*>("sldCorridor")->value(), 30);
    EXPECT_EQ(window.findChild<Slider*>("sldHardness")->value(), 3);
    EXPECT_EQ(window.findChild<QComboBox*>("cmbMaterial")->currentText(), "CR-39 Plastic");
    // With no plot option checked (as asserted above), the lens is drawn white in the next test.
    EXPECT_EQ(plot().toolTip(), "Manual Probing is off.");
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ProgressiveFormTest, ButtonsRunHelpOptionsSaveExitFromTheLeft)
{
    const char* names[] = {"cmdHelp", "cmdOptions", "cmdSave", "cmdExit"};
    const char* captions[] = {"&Help", "&Options", "&Save", "E&xit"};
    // Starting at -1 lets a first button at x = 0 pass; each later button must lie further right.
    int left = -1;
    for (int i = 0; i < 4; ++i) {
        auto* button = window.findChild<QPushButton*>(names[i]);
        ASSERT_NE(button, nullptr) << names[i];
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_GT(button->x(), left);
        left = button->x();
    }
    EXPECT_TRUE(window.findChild<QPushButton*>("cmdExit")->isDefault());
}

TEST_F(ProgressiveFormTest, FirstOpeningShowsAWhiteLensWithRimReferencePointsAndChart)
{
    // White is band 0, the colour of a lens square with no quantity chosen.
    for (auto [x, y] : {std::pair{10.0, 10.0}, {-12.0, -15.0}, {18.0, -3.0}})
        EXPECT_EQ(plot().colorAt(x, y), kWhite) << x << ", " << y;
    EXPECT_TRUE(colourNear(-25.0, 0.0, kBlack));
    EXPECT_TRUE(colourNear(0.0, 25.0, kBlack));
    // Reference circles of radius 2 about the DRP (0, 5) and the NRP (0, -10),
    // and at the same heights on the chart's zero line.
    EXPECT_TRUE(colourNear(2.0, 5.0, kDarkRed));
    EXPECT_TRUE(colourNear(-2.0, -10.0, kDarkRed));
    // The chart's zero line is x = 32, so (30, 5) and (34, -10) are the left and right edges of
    // radius-2 circles centred at (32, 5) and (32, -10).
    EXPECT_TRUE(colourNear(30.0, 5.0, kDarkRed));
    EXPECT_TRUE(colourNear(34.0, -10.0, kDarkRed));
    // A point inside the chart box that no line or circle crosses.
    EXPECT_EQ(plot().colorAt(45.5, 17.5), kChartGrey);
    // The profile: 0 D (x = 32) above the progression, about 2.04 D
    // (x = 32 + 5.5 * 2.04 = 43.2) below the NRP, about 0.39 D at y = 0.
    EXPECT_TRUE(colourNear(32.0, 12.0, kProfileBlue, 1));
    EXPECT_TRUE(colourNear(43.2, -15.0, kProfileBlue, 1));
    // 32 + 5.5 × 0.39 ≈ 34.1 on the y = 0 line.
    EXPECT_TRUE(colourNear(32.0 + 5.5 * 0.39, 0.0, kProfileBlue, 1));
}

TEST_F(ProgressiveFormTest, EachPlotOptionDrawsItsBandsMirroredAboutTheCentreLine)
{
    // Bands of the start-up design (values by the point analysis):
    // (12.5, 3) 2.04 D astigmatism, 1.02 D mean add, 0.013 um, 1.02 prism;
    // (15, -15) 1.65 D, 1.21 D, 0.142 um, 3.99 prism dioptres;
    // (5, -15) 0.00 D, 2.04 D, 0.008 um, 2.76 prism dioptres.
    struct Case {
        const char* option;
        double x, y;
        int band;
    };
    // Each band is the value divided by its step and rounded down. For astigmatism and mean add
    // the step is 0.5 D, so 2.04 gives 4 and 1.65 gives 3. High order uses 0.1 um, so 0.142 gives
    // 1. Prism uses 0.5 prism dioptres, so 3.99 gives 7 and 2.76 gives 5.
    const Case cases[] = {
        {"optPlot0", 12.5, 3.0, 4}, {"optPlot0", 15.0, -15.0, 3}, {"optPlot0", 5.0, -15.0, 0},
        {"optPlot1", 12.5, 3.0, 2}, {"optPlot1", 15.0, -15.0, 2}, {"optPlot1", 5.0, -15.0, 4},
        {"optPlot2", 12.5, 3.0, 0}, {"optPlot2", 15.0, -15.0, 1}, {"optPlot2", 5.0, -15.0, 0},
        {"optPlot3", 12.5, 3.0, 2}, {"optPlot3", 15.0, -15.0, 7}, {"optPlot3", 5.0, -15.0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.option << " at " << c.x << ", " << c.y);
        click(c.option);
        EXPECT_EQ(plot().colorAt(c.x, c.y), colourOf(c.band));
        // The same band at -x checks the mirror half.
        EXPECT_EQ(plot().colorAt(-c.x, c.y), colourOf(c.band));
    }
}

TEST_F(ProgressiveFormTest, WholeMapIsMirrorSymmetric)
{
    // Every map square inside the rim and clear of the reference circles
    // has the colour of its mirror square.
    click("optPlot3");
    int compared = 0;
    // The 0.5 steps match the map's square spacing. Squares within one unit of the rim (radius 24
    // against a rim at 25) or of the radius-2 circles about (0, 5) and (0, -10) are skipped,
    // because drawn lines would break the comparison.
    for (double y = -24.0; y <= 24.0; y += 0.5)
        for (double x = 0.5; x <= 24.0; x += 0.5) {
            if (std::hypot(x, y) > 24.0 || std::hypot(x, y - 5.0) < 3.0
                || std::hypot(x, y + 10.0) < 3.0)
                continue;
            ASSERT_EQ(plot().colorAt(x, y), plot().colorAt(-x, y)) << x << ", " << y;
            ++compared;
        }
    // Ensures the skips did not leave almost nothing compared.
    EXPECT_GT(compared, 1000);
}

TEST_F(ProgressiveFormTest, VectorsOnlyOverAstigmatismAndPrism)
{
    setVectors(true);
    // Mean power and high order are drawn with no vectors, even with vectors switched on.
    for (const char* option : {"optPlot1", "optPlot2"}) {
        click(option);
        EXPECT_EQ(countOnLens(kGreen), 0) << option;
    }
    // Astigmatism at (20, 10): 2.04 D at 135 degrees, so the vector reaches
    // 2.04 mm along the axis to either side; its mirror runs at 45 degrees.
    click("optPlot0");
    // Each half of the vector is 2.04 long at 45° to both axes, so both its components are 2.04 /
    // √2 ≈ 1.44. The right-hand endpoints are therefore (18.56, 11.44) and (21.44, 8.56).
    const double reach = 2.04 / std::sqrt(2.0);
    EXPECT_TRUE(colourNear(20.0 - reach, 10.0 + reach, kGreen, 1));
    EXPECT_TRUE(colourNear(20.0 + reach, 10.0 - reach, kGreen, 1));
    EXPECT_TRUE(colourNear(-20.0 + reach, 10.0 + reach, kGreen, 1));
    EXPECT_TRUE(colourNear(-20.0 - reach, 10.0 - reach, kGreen, 1));
    click("optPlot3");
    EXPECT_GT(countOnLens(kGreen), 0);

    setVectors(false);
    // The prism plot stays selected, so this shows that switching the option off removes vectors
    // that were already drawn.
    EXPECT_EQ(countOnLens(kGreen), 0);
}

TEST_F(ProgressiveFormTest, SlidersShowTheirValueWhileDraggedAndRecalculateOnRelease)
{
    struct Case {
        const char* slider;
        int position;
        const char* tip;
        const char* field;
        const char* shown;
    };
    const Case cases[] = {
        {"sldAddition", 9, "+2.25 D", "fldAddition", "+2.25"},
        {"sldCorridor", 25, "12.5 mm", "fldCorridor", "12.5"},
        {"sldHardness", 1, "1.0", "fldHardness", "1"},
        {"sldHardness", 7, "7.0", "fldHardness", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        Slider* s = window.findChild<Slider*>(c.slider);
        const QString before = field(c.field);
        // A held slider changes only its tip text; the readout is recalculated once the slider is
        // released.
        s->setSliderDown(true);
        s->setSliderPosition(c.position);
        EXPECT_EQ(s->tipText(), c.tip);
        EXPECT_EQ(field(c.field), before) << "no recalculation while dragging";
        s->setSliderDown(false);
        EXPECT_EQ(field(c.field), c.shown);
    }
}

TEST_F(ProgressiveFormTest, FullAddRunsThePastTheChartBoxAndLongCorridorMovesTheNrp)
{
    // 12 × 0.25 gives +3.00.
    moveSlider(slider("sldAddition"), 12);
    EXPECT_EQ(field("fldAddition"), "+3.00");
    // About 3.02 to 3.04 D below the NRP: x = 32 + 5.5 * 3.03 = 48.7.
    EXPECT_TRUE(colourNear(48.7, -15.0, kProfileBlue, 1));
    // Above the progression the profile stays on the zero line at x = 32.
    EXPECT_FALSE(colourNear(48.7, 12.0, kProfileBlue, 1));

    // 50 × 0.5 gives 25.0 mm. The NRP sits the corridor length below the DRP at y = 5: 5 - 15 =
    // -10 before, and 5 - 25 = -20 now.
    moveSlider(slider("sldCorridor"), 50);
    EXPECT_EQ(field("fldCorridor"), "25.0");
    // The NRP at y = -20, on the chart's bottom grid line.
    EXPECT_TRUE(colourNear(0.0, -22.0, kDarkRed));
    EXPECT_TRUE(colourNear(32.0, -18.0, kDarkRed));
    EXPECT_FALSE(colourNear(-2.0, -10.0, kDarkRed));
}

TEST_F(ProgressiveFormTest, DesignAndMaterialChangesRecalculate)
{
    click("optType1");
    // The elephant trunk's astigmatism stays under 1 D out to 12.4 mm.
    EXPECT_EQ(field("fldWidth1"), "24.8");
    EXPECT_EQ(field("fldWidth2"), "24.8");

    // A slider set by code raises nothing; the next material choice reads it.
    window.findChild<Slider*>("sldAddition")->setValue(4);
    EXPECT_EQ(field("fldAddition"), "+2.00");
    window.findChild<QComboBox*>("cmbMaterial")->setCurrentIndex(1);
    EXPECT_EQ(field("fldAddition"), "+1.00");
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ProgressiveFormTest, HoveringWithoutProbingAnalysesThePointer)
{
    // (0, -15) lies below the NRP, so it reads nearly the full add.
    hover(0.0, -15.0);
    EXPECT_EQ(field("fldX"), "0.0");
    EXPECT_EQ(field("fldY"), "-15.0");
    EXPECT_EQ(field("fldMean"), "+2.04");
    EXPECT_EQ(field("fldPrism"), "2.56");

    hover(10.0, -5.0);
    EXPECT_EQ(field("fldX"), "10.0");
    EXPECT_EQ(field("fldY"), "-5.0");
    EXPECT_EQ(field("fldMean"), "+1.03");
    EXPECT_EQ(field("fldCyl"), "2.04");
    // The axis is 135 on the right side and 045 at the mirrored point (-10, -5), zero-padded to
    // three digits.
    EXPECT_EQ(field("fldAxis"), "135");
    EXPECT_EQ(field("fldSkew"), "2.04");
    EXPECT_EQ(field("fldThird"), "0.008");
    EXPECT_EQ(field("fldPrism"), "1.81");

    // Off the lens there is no point: no coordinates and no values, which
    // zeros beside the last point's coordinates would claim.
    hover(24.0, 20.0);
    for (const char* name : {"fldX", "fldY"})
        EXPECT_EQ(field(name), QString::fromUtf8("\u2014")) << name;
    for (const char* name : kAnalysisFields)
        EXPECT_EQ(field(name), QString::fromUtf8("\u2014")) << name;

    // A click stores the point even with probing off; the redraw leaves the
    // fields and draws no cross.
    clickPlot(-10.0, -5.0);
    EXPECT_EQ(countOnLens(kProbeRed), 0);
    // The stored point is not used when probing is off, so the off-lens hover still shows dashes.
    hover(-24.0, 20.0);
    EXPECT_EQ(field("fldX"), QString::fromUtf8("\u2014"));
    EXPECT_EQ(field("fldMean"), QString::fromUtf8("\u2014"));
}

TEST_F(ProgressiveFormTest, ProbingShowsTheClickedPointUntilTheNextClick)
{
    setProbing(true);
    EXPECT_EQ(plot().toolTip(), "Click plot for point-by-point manual Probing.");
    // The probe starts at the lens centre: 0.39 D and 0.200 um of high order.
    EXPECT_TRUE(colourNear(0.0, 0.0, kProbeRed, 0));
    EXPECT_EQ(field("fldMean"), "+0.39");
    EXPECT_EQ(field("fldThird"), "0.200");

    clickPlot(-10.0, -5.0);
    EXPECT_TRUE(colourNear(-10.0, -5.0, kProbeRed, 0));
    EXPECT_FALSE(colourNear(0.0, 0.0, kProbeRed, 0));
    EXPECT_EQ(field("fldX"), "-10.0");
    EXPECT_EQ(field("fldY"), "-5.0");
    EXPECT_EQ(field("fldAxis"), "045");
    EXPECT_EQ(field("fldCyl"), "2.04");

    // Hovering keeps the probe point's coordinates beside its values.
    hover(0.0, -15.0);
    EXPECT_EQ(field("fldX"), "-10.0");
    EXPECT_EQ(field("fldY"), "-5.0");
    EXPECT_EQ(field("fldAxis"), "045");
    // +1.03 is the probe point's mean; the hovered point (0, -15) would read +2.04.
    EXPECT_EQ(field("fldMean"), "+1.03");

    // A right click stores nothing.
    mouse(QEvent::MouseButtonPress, 5.0, 5.0, Qt::RightButton);
    EXPECT_TRUE(colourNear(-10.0, -5.0, kProbeRed, 0));
}

TEST_F(ProgressiveFormTest, AProbeClickedOffTheLensReturnsToTheCentre)
{
    setProbing(true);
    // hypot(22, 22) ≈ 31.1, which is off the lens.
    clickPlot(22.0, 22.0);
    EXPECT_TRUE(colourNear(0.0, 0.0, kProbeRed, 0));
    EXPECT_FALSE(colourNear(22.0, 22.0, kProbeRed, 1));
    EXPECT_EQ(field("fldX"), "0.0");
    EXPECT_EQ(field("fldY"), "0.0");
    EXPECT_EQ(field("fldMean"), "+0.39");
}

TEST_F(ProgressiveFormTest, PupilSizeScalesTheZernikeValues)
{
    setProbing(true);
    // At the centre 0.200 um over 6 mm; (8 / 6)^3 times that over 8 mm and
    // (4 / 6)^3 over 4 mm.
    setOptions([](QDialog& d) { d.findChild<QRadioButton*>("optPupil3")->click(); });
    // (8 / 6)³ ≈ 2.370, and 2.370 × 0.200 ≈ 0.474. The readout's 0.475 comes from the unrounded
    // centre value.
    EXPECT_EQ(field("fldThird"), "0.475");
    setOptions([](QDialog& d) { d.findChild<QRadioButton*>("optPupil0")->click(); });
    // (4 / 6)³ ≈ 0.296, which gives 0.059. Mean power does not depend on the pupil.
    EXPECT_EQ(field("fldThird"), "0.059");
    EXPECT_EQ(field("fldMean"), "+0.39");
}

TEST_F(ProgressiveFormTest, OptionsDialogStartsClearedAndResetRestoresIt)
{
    std::vector<bool> seen;
    fake.modalActions.push_back([&seen](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Progressive Analysis Options");
        auto* probe = d.findChild<QCheckBox*>("chkProbe");
        auto* vectors = d.findChild<QCheckBox*>("chkVector");
        EXPECT_EQ(probe->text(), "Activate Manual Probing on Mouse Click");
        EXPECT_EQ(vectors->text(), "Show Vectors over Plots (Up to 15 D)");
        // Records the dialog's opening state first: both boxes cleared and the 6 mm pupil
        // (optPupil2) chosen.
        seen = {probe->isChecked(), vectors->isChecked(),
                d.findChild<QRadioButton*>("optPupil2")->isChecked()};
        probe->click();
        vectors->click();
        d.findChild<QRadioButton*>("optPupil0")->click();
        // Reset comes after every change and before OK, so the accepted dialog leaves probing off.
        // That is why the tooltip below stays at "off".
        static_cast<OptionsDialog&>(d).resetButton()->click();
        seen.push_back(probe->isChecked() || vectors->isChecked());
        seen.push_back(d.findChild<QRadioButton*>("optPupil2")->isChecked());
        return int(QDialog::Accepted);
    });
    window.findChild<QPushButton*>("cmdOptions")->click();
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(plot().toolTip(), "Manual Probing is off.");
}

TEST_F(ProgressiveFormTest, SavedBitmapHasNoProbeCross)
{
    setProbing(true);
    clickPlot(-10.0, -5.0);
    QTemporaryDir directory;
    const QString path = directory.filePath("map.bmp");
    // The queued path answers the save prompt that cmdSave raises.
    fake.fileAnswers.push_back(path);
    window.findChild<QPushButton*>("cmdSave")->click();
    EXPECT_TRUE(fake.messages.empty());

    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    // Reach 3 is used so that no part of the cross survives near the probe point in the saved
    // image.
    EXPECT_FALSE(colourNear(saved, plot(), -10.0, -5.0, kProbeRed, 3));
    EXPECT_TRUE(colourNear(saved, plot(), 2.0, 5.0, kDarkRed));
    // The cross is absent only from the saved file.
    EXPECT_TRUE(colourNear(-10.0, -5.0, kProbeRed, 0)) << "the cross is back on screen";
}

// The start design (+2.00 D add) pinned, then the add raised to +3.00 D.
class ProgressivePinTest : public ProgressiveFormTest {
protected:
    void SetUp() override
    {
        // Nothing may be pinned before the pin action, so every later pinned pixel comes from it.
        ASSERT_EQ(pinnedPixels(plot()), 0);
        triggerAction(window, "Pin for Comparison");
        moveSlider(slider("sldAddition"), 12);
        ASSERT_EQ(field("fldAddition"), "+3.00");
    }
    int pinnedIn(double x1, double y1, double x2, double y2) const
    {
        // Counts kPinnedGrey pixels inside the rectangle given by two plot-coordinate corners.
        return pixelsIn(plot(), QRectF(QPointF(x1, y1), QPointF(x2, y2)), kPinnedGrey);
    }
};

TEST_F(ProgressivePinTest, AddChartShowsThePinnedProfileAndTheMapsStayLive)
{
    // Below the NRP the pinned profile reads about 2 D (x = 32 + 5.5 * 2 = 43),
    // the live one about 3.03 D (x = 48.7).
    EXPECT_GT(pinnedIn(42.0, -13.0, 44.5, -18.0), 0);
    EXPECT_EQ(pinnedIn(47.0, -13.0, 49.5, -18.0), 0);
    EXPECT_TRUE(colourNear(48.7, -15.0, kProfileBlue, 1));
    // At the distance reference point both read no add: the pinned line lies under the live one.
    EXPECT_TRUE(colourNear(32.0, 15.0, kProfileBlue, 1));
    // A strip below the lens must hold more than five legend-text pixels.
    EXPECT_GT(legendTextIn(plot(), QRectF(QPointF(-26.5, -25.4), QPointF(10.0, -28.0))), 5);

    click("optPlot0");
    // The pin shows only on the add chart, and switching the map leaves the chart's pin in place.
    EXPECT_EQ(pinnedIn(-25.0, 25.0, 25.0, -24.0), 0) << "no pin on the map";
    EXPECT_GT(pinnedIn(42.0, -13.0, 44.5, -18.0), 0);
}

TEST_F(ProgressivePinTest, ClearRemovesThePinnedProfile)
{
    triggerAction(window, "Clear Pin");
    // Clearing leaves no grey pixel anywhere on the plot.
    EXPECT_EQ(pinnedPixels(plot()), 0);
}

TEST_F(ProgressivePinTest, SavedImageContainsThePin)
{
    const QImage saved = saveWithButton(*window.findChild<QPushButton*>("cmdSave"), fake, "design.bmp");
    ASSERT_FALSE(saved.isNull());
    // The saved file holds exactly as many pinned pixels as the screen.
    EXPECT_EQ(pinnedPixels(saved), pinnedPixels(plot()));
}

}  // namespace
}  // namespace kavenda
