#include "ui/window_registry.h"
#include "ui/plot_surface.h"
#include "ui/slider.h"
#include "singlevision/dlg_optical.h"
#include "singlevision/optical_form.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/move_slider.h"
#include "tests/support/calc_failure.h"
#include "tests/support/pin_pixels.h"
#include "tests/support/print_qstring.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kavenda {
namespace {

const QColor kRed(255, 0, 0);
// The last line of the Details with the start-up options.
const QString kStartOptionsLine =
    QString::fromUtf8("Options Used = \tObject at infinity \u00b7 minimum centre automatic \u00b7 vertex distance "
                      "13.50 mm\r");

class OpticalFormTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        delete existingWindow(WindowId::dlgOptical);
    }

    QString field(const char* name) const
    {
        return window.findChild<QLabel*>(name)->text();
    }

    Slider* slider(const char* name) const
    {
        return window.findChild<Slider*>(name);
    }

    // A drag of the vernier to height y (mm) with the left button held.
    void dragTo(double y)
    {
        PlotSurface& plot = *window.lensPlot();
        const QPointF at = plot.toPixels(0, y);
        QMouseEvent move(QEvent::MouseMove, at, plot.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&plot, &move);
    }

    // Whether a row of the plot at height y holds the vernier's red.
    bool redLineAt(const QImage& image, double y) const
    {
        const PlotSurface& plot = *window.lensPlot();
        const double ratio = image.devicePixelRatio();
        const int row = static_cast<int>(plot.toPixels(0, y).y() * ratio);
        int red = 0;
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, row) == kRed;
        return red > image.width() / 2;
    }

    FakeDialogs fake;
    OpticalForm window;
};

TEST_F(OpticalFormTest, StartsWithTheStartUpLensAnalysedAtFifteenMillimetres)
{
    const std::pair<const char*, const char*> expected[] = {
        {"fldPower", "+2.00"}, {"fldDiameter", "60.0"}, {"fldFront", "+6.00"},
        {"fldAsphericity", "1.0"}, {"fldCenter", "2.9"}, {"fldEdge", "1.0"},
        {"fldWeight", "7.3"}, {"fldPlate", "6.6"}, {"fldIndex", "1.499"},
        {"fldAbbe", "58"}, {"fldDensity", "1.32"}, {"fldVertex", "13.5"},
        {"fldY", "15.0"}, {"fldRotation", "29.9"}, {"fldObject", "0.00"},
        {"fldTangential", "+0.07"}, {"fldSagittal", "-0.05"}, {"fldAstigmatism", "0.12"},
        {"fldMean", "+0.01"}, {"fldRMS", "0.06"}, {"fldDistortion", "2.5"},
        {"fldChromatism", "0.07"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(field(name), text) << name;
    EXPECT_EQ(window.windowTitle(), "Kavenda - Optical Analysis");
    EXPECT_EQ(window.findChild<QComboBox*>("cmbMaterial")->currentText(), "CR-39 Plastic");
    EXPECT_TRUE(redLineAt(window.lensPlot()->image(), 15.0));
}

TEST_F(OpticalFormTest, PlotShowsLensEyeAndBothErrorCurves)
{
    const PlotSurface& plot = *window.lensPlot();
    // The lens section at mid height, between its front and back surfaces.
    EXPECT_EQ(plot.colorAt(2.0, 10.0), QColor(117, 117, 255));
    // Mirrored below the axis, clear of the vernier: the tangential curve
    // passes near +0.07 D (x = 59.3) at 15 mm, the sagittal near -0.05 D (x = 60.5).
    const auto inkedBetween = [&plot](double x1, double x2, double y, const QColor& colour) {
        for (double x = x1; x <= x2; x += 0.1)
            if (plot.colorAt(x, y) == colour)
                return true;
        return false;
    };
    EXPECT_TRUE(inkedBetween(58.0, 60.0, -15.0, QColor(155, 0, 0)));
    EXPECT_TRUE(inkedBetween(60.0, 61.5, -15.0, QColor(0, 155, 0)));
    // The eye's globe about the centre of rotation, 29.9 mm behind the front vertex.
    EXPECT_EQ(plot.colorAt(29.9 + 6.0, 5.0), QColor(250, 250, 250));
}

TEST_F(OpticalFormTest, VernierSnapsOntoTheAxisAndStopsAtTheRim)
{
    dragTo(0.4);
    EXPECT_EQ(window.selectedHeight(), 0.0);
    for (const char* name : {"fldTangential", "fldSagittal", "fldMean"})
        EXPECT_EQ(field(name), "+0.00") << name;
    EXPECT_EQ(field("fldAstigmatism"), "0.00");
    EXPECT_EQ(field("fldRotation"), "0.0");

    dragTo(35.0);
    EXPECT_EQ(field("fldY"), "30.0") << "held at the rim of the 60 mm lens";
    dragTo(12.0);
    const QString rotation = field("fldRotation");
    dragTo(-12.0);
    EXPECT_EQ(field("fldY"), "-12.0");
    EXPECT_EQ(field("fldRotation"), "-" + rotation) << "the eye turns the other way";
    dragTo(41.0);
    EXPECT_DOUBLE_EQ(window.selectedHeight(), -12.0) << "outside the surface nothing happens";
}

TEST_F(OpticalFormTest, SteepFrontReducesTheDiameterSliderWithoutAnotherRun)
{
    moveSlider(*slider("sldDiameter"), 76);
    moveSlider(*slider("sldFront"), 64);
    moveSlider(*slider("sldPower"), 32);
    EXPECT_EQ(slider("sldDiameter")->value(), 60);
    EXPECT_EQ(field("fldDiameter"), "60.0");
    EXPECT_EQ(field("fldCenter"), "12.9");
    EXPECT_EQ(field("fldEdge"), "1.0");
}

TEST_F(OpticalFormTest, LostRayReadsNotAvailableWithARedWarning)
{
    window.findChild<QComboBox*>("cmbMaterial")->setCurrentIndex(14);
    moveSlider(*slider("sldPower"), -48);
    moveSlider(*slider("sldFront"), -16);
    moveSlider(*slider("sldDiameter"), 70);
    dragTo(25.0);
    for (const char* name : {"fldObject", "fldTangential", "fldSagittal", "fldAstigmatism", "fldMean",
                             "fldRMS", "fldDistortion", "fldChromatism"})
        EXPECT_EQ(field(name), "NA") << name;
    EXPECT_EQ(field("fldY"), "25.0");
    EXPECT_NE(field("fldRotation"), "NA");
    // The warning hangs below the vernier, from x = 12.5.
    const PlotSurface& plot = *window.lensPlot();
    int red = 0;
    for (double x = 13.0; x < 60.0; x += 0.25)
        for (double y = 24.5; y > 21.0; y -= 0.25) {
            const QColor c = plot.colorAt(x, y);
            red += c.red() > 200 && c.green() < 120 && c.blue() < 120;
        }
    EXPECT_GT(red, 20);
}

// -12.00 D on a -4.00 D CR-39 front loses its rays beyond 19 mm. Above the
// vernier at -26 mm the warning would run through the legend box (22.5 to
// 37.5 across, -25 to -15 up); it hangs below the line instead.
TEST_F(OpticalFormTest, LostRayWarningKeepsClearOfTheLegend)
{
    moveSlider(*slider("sldPower"), -48);
    moveSlider(*slider("sldFront"), -16);
    dragTo(-26.0);
    ASSERT_EQ(field("fldTangential"), "NA");
    const PlotSurface& plot = *window.lensPlot();
    const auto redIn = [&plot](double left, double right, double top, double bottom) {
        int red = 0;
        for (double x = left; x < right; x += 0.25)
            for (double y = top; y > bottom; y -= 0.25) {
                const QColor c = plot.colorAt(x, y);
                red += c.red() > 200 && c.green() < 120 && c.blue() < 120;
            }
        return red;
    };
    EXPECT_EQ(redIn(23.0, 37.0, -15.5, -24.5), 0) << "nothing red inside the legend";
    EXPECT_GT(redIn(13.0, 60.0, -26.75, -31.0), 20) << "the warning below the vernier";
}

// +8.00 D on a -4.00 D front: the tangential error grows past +1 D within
// a few millimetres of the axis, so its curve runs through the eye's globe
// (radius 12 mm about the centre of rotation, 13.5 mm behind the cornea).
// The curves stay visible there.
TEST_F(OpticalFormTest, ErrorCurvesShowThroughTheEye)
{
    moveSlider(*slider("sldPower"), 32);
    moveSlider(*slider("sldFront"), -16);
    const PlotSurface& plot = *window.lensPlot();
    const double centre = field("fldCenter").toDouble() + field("fldVertex").toDouble() + 13.5;
    int curve = 0;
    for (double x = centre - 10.0; x < centre + 10.0; x += 0.1)
        for (double y = -10.0; y < 10.0; y += 0.1)
            if (std::hypot(x - centre, y) < 10.0) {
                const QColor c = plot.colorAt(x, y);
                curve += c == QColor(155, 0, 0) || c == QColor(0, 155, 0);
            }
    EXPECT_GT(curve, 20);
    // The globe is still drawn under them.
    EXPECT_EQ(plot.colorAt(centre + 6.0, -5.0), QColor(250, 250, 250));
}

TEST_F(OpticalFormTest, AsphericitySliderNamesTheSurface)
{
    Slider* s = slider("sldAsphericity");
    const std::pair<int, const char*> cases[] = {
        {10, "Oblate Ellipsoid 2.0 p"}, {5, "Sphere 1.0 p"}, {3, "Prolate Ellipsoid 0.6 p"},
        {0, "Paraboloid 0.0 p"}, {-7, "Hyperboloid -1.4 p"}};
    for (const auto& [value, tip] : cases) {
        s->setSliderDown(true);
        s->setSliderPosition(value);
        s->setSliderDown(false);
        EXPECT_EQ(s->tipText(), tip) << value;
    }
    EXPECT_EQ(field("fldAsphericity"), "-1.4");
}

TEST_F(OpticalFormTest, DetailsListBackPowerNearErrorAndRotationCentre)
{
    window.findChild<QPushButton*>("cmdDetails")->click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Additional Optical Details");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::information);
    EXPECT_EQ(fake.messages[0].text,
              "Lens Back Surface Power = \t-4.07\r"
              "Near Vision Effectivity Error = \t-0.00\r"
              "Center of Rotation Distance = \t27.0\r"
                  + kStartOptionsLine);
}

TEST_F(OpticalFormTest, SavedBitmapLooksStraightAheadWithoutTheVernier)
{
    QTemporaryDir directory;
    const QString path = directory.filePath("lens.bmp");
    fake.fileAnswers.push_back(path);
    window.saveButton()->click();
    EXPECT_TRUE(fake.messages.empty());
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    QImage withRatio = saved;
    withRatio.setDevicePixelRatio(window.lensPlot()->image().devicePixelRatio());
    EXPECT_FALSE(redLineAt(withRatio, 15.0));
    EXPECT_FALSE(redLineAt(withRatio, 0.0));
    EXPECT_DOUBLE_EQ(window.selectedHeight(), 15.0);
    EXPECT_TRUE(redLineAt(window.lensPlot()->image(), 15.0));
}

TEST_F(OpticalFormTest, FailedSaveKeepsTheVernierAndSaysSo)
{
    QTemporaryDir directory;
    fake.fileAnswers.push_back(directory.filePath("no/such/folder/lens.bmp"));
    window.saveButton()->click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "File Save Error");
    EXPECT_DOUBLE_EQ(window.selectedHeight(), 15.0);
    EXPECT_TRUE(redLineAt(window.lensPlot()->image(), 15.0));
}

TEST_F(OpticalFormTest, OptionsTakeEffectWhenTheDialogCloses)
{
    fake.modalActions.push_back([](QDialog& dialog) {
        auto& options = static_cast<DlgOptical&>(dialog);
        options.vertexSlider()->setValue(60);
        options.objectOption(1)->setChecked(true);
        options.minimumOption(3)->setChecked(true);
        options.okButton()->click();
        return int(QDialog::Accepted);
    });
    window.findChild<QPushButton*>("cmdOptions")->click();
    EXPECT_EQ(fake.modalTitles, std::vector<QString>{"Optical Analysis Options"});
    EXPECT_EQ(field("fldVertex"), "15.0");
    // 40 cm object seen 15 mm up: along the oblique ray the object plane lies
    // 400 / cos(psi) mm away, psi about 26.6 degrees, so 2.5 cos(psi) = 2.23 D.
    EXPECT_EQ(field("fldObject"), "2.23");

    // The close box throws the settings away: the next run uses the start ones.
    fake.modalActions.push_back([](QDialog& dialog) {
        static_cast<DlgOptical&>(dialog).vertexSlider()->setValue(20);
        dialog.close();
        return int(QDialog::Rejected);
    });
    window.findChild<QPushButton*>("cmdOptions")->click();
    EXPECT_EQ(field("fldVertex"), "13.5");
    EXPECT_EQ(field("fldObject"), "0.00");
}

TEST_F(OpticalFormTest, ResetRestoresTheStartSettings)
{
    DlgOptical& options = dlgOptical();
    options.vertexSlider()->setValue(21);
    options.objectOption(3)->setChecked(true);
    options.minimumOption(1)->setChecked(true);
    options.resetButton()->click();
    EXPECT_EQ(options.vertexDistance(), 13.5);
    EXPECT_EQ(options.nearVergence(), 0.0);
    EXPECT_EQ(options.minimumCenter(), MinimumCenter::automatic);
}

// +5.00 D on a +5.00 D hyperboloid in MR-174, 70 mm, cannot be formed: the
// run reports it once and the window goes on working.
TEST_F(OpticalFormTest, FailingCalculationIsReportedOnceAndTheWindowGoesOn)
{
    window.findChild<QComboBox*>("cmbMaterial")->setCurrentIndex(14);
    moveSlider(*slider("sldDiameter"), 70);
    moveSlider(*slider("sldFront"), 20);
    moveSlider(*slider("sldAsphericity"), -15);
    fake.messages.clear();
    moveSlider(*slider("sldPower"), 20);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Invalid Calculation");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::error);
    EXPECT_TRUE(fake.messages[0].text.startsWith(
        "Windows encountered an error in the 'calcLens' routine.\r"));

    moveSlider(*slider("sldPower"), 8);
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(field("fldPower"), "+2.00");
}

// A user's report: +5.00 D on a +5.00 D front, p -3, 70 mm, made in CR-39,
// then MR-174 chosen. No such lens settles in MR-174: the box says why, the
// list keeps MR-174, the rows show the lens as chosen and nothing of the
// CR-39 lens stays, on the rows, on the plot or in the Details; the
// vernier moves nothing back; CR-39 again calculates again.
TEST_F(OpticalFormTest, FailedCalculationShowsNoResultOfTheLensBefore)
{
    moveSlider(*slider("sldDiameter"), 70);
    moveSlider(*slider("sldFront"), 20);
    moveSlider(*slider("sldAsphericity"), -15);
    moveSlider(*slider("sldPower"), 20);
    ASSERT_TRUE(fake.messages.empty()) << "the lens can be made in CR-39";
    ASSERT_EQ(field("fldCenter"), "6.5");

    auto* materials = window.findChild<QComboBox*>("cmbMaterial");
    QStringList whileTheBoxIsUp;
    fake.onMessage = [&](const FakeDialogs::Message&) {
        whileTheBoxIsUp = {field("fldIndex"), field("fldCenter")};
    };
    materials->setCurrentIndex(14);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(whileTheBoxIsUp, QStringList({"1.732", QString::fromUtf8("\u2014")}))
        << "the window shows the state the box speaks of";
    EXPECT_EQ(fake.messages[0].title, "Invalid Calculation");
    EXPECT_EQ(fake.messages[0].text,
              calcErrorText("calcLens",
                            "The plus lens does not settle on a thickness with a 1 mm edge at the 70.0 mm diameter."));
    EXPECT_EQ(materials->currentText(), "MR-174 1.74 Plastic");

    const std::pair<const char*, const char*> inputs[] = {
        {"fldPower", "+5.00"}, {"fldFront", "+5.00"}, {"fldAsphericity", "-3.0"}, {"fldIndex", "1.732"},
        {"fldAbbe", "33"},     {"fldDensity", "1.47"}, {"fldVertex", "13.5"}};
    for (const auto& [name, shown] : inputs)
        EXPECT_EQ(field(name), shown) << name;
    expectNotAvailable(window, {"fldDiameter", "fldCenter", "fldEdge", "fldWeight", "fldPlate", "fldY",
                                "fldRotation", "fldObject", "fldTangential", "fldSagittal", "fldAstigmatism",
                                "fldMean", "fldRMS", "fldDistortion", "fldChromatism"});
    EXPECT_TRUE(showsOnlyNoResultsLine(window.lensPlot()->image()));

    window.findChild<QPushButton*>("cmdDetails")->click();
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[1].text,
              QString::fromUtf8("Lens Back Surface Power = \t\u2014\r"
                                "Near Vision Effectivity Error = \t\u2014\r"
                                "Center of Rotation Distance = \t\u2014\r")
                  + kStartOptionsLine
                  + "Calculation Failed = \tThe plus lens does not settle on a thickness with a 1 mm edge at the "
                    "70.0 mm diameter.\r");

    const QImage blank = window.lensPlot()->image();
    dragTo(-10.0);
    EXPECT_EQ(window.lensPlot()->image(), blank) << "no lens to drag the vernier over";
    expectNotAvailable(window, {"fldY"});

    materials->setCurrentIndex(0);
    EXPECT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(field("fldCenter"), "6.5");
    EXPECT_EQ(field("fldY"), "15.0") << "the vernier where it stood on the last lens";
}

// The start lens (front +6.00 D) pinned, then its front flattened to
// +2.00 D: the pinned section and curves stay in dashed grey beside the live ones.
class OpticalPinTest : public OpticalFormTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(pinnedPixels(plot()), 0) << "no pin at the start";
        triggerAction(window, "Pin for Comparison");
        moveSlider(*slider("sldFront"), 8);
        ASSERT_EQ(field("fldFront"), "+2.00");
    }
    PlotSurface& plot() const { return *window.lensPlot(); }
    int pinnedIn(double x1, double y1, double x2, double y2) const
    {
        return pixelsIn(plot(), QRectF(QPointF(x1, y1), QPointF(x2, y2)), kPinnedGrey);
    }
};

TEST_F(OpticalPinTest, PlotShowsThePinnedLensUnderTheLiveOne)
{
    // The pinned tangential curve passes +0.07 D (x = 59.3) at 15 mm, the
    // pinned sagittal -0.05 D (x = 60.5); below the axis, clear of the vernier.
    EXPECT_GT(pinnedIn(58.8, -13.0, 59.8, -17.0), 0);
    EXPECT_GT(pinnedIn(60.0, -13.0, 61.0, -17.0), 0);
    // The live tangential curve of the flatter lens has moved off: +0.69 D
    // at 15 mm (x = 53.1), drawn in dark red where no pin is.
    EXPECT_EQ(field("fldTangential"), "+0.69");
    EXPECT_GT(pixelsIn(plot(), QRectF(QPointF(52.6, -14.0), QPointF(53.6, -16.0)), QColor(155, 0, 0)), 0);
    EXPECT_EQ(pinnedIn(52.6, -14.0, 53.6, -16.0), 0);
    // The pinned front surface lies about 3.9 mm behind its vertex plane at
    // 25 mm, outside the flatter live lens, which ends before 3 mm.
    EXPECT_GT(pinnedIn(3.3, -24.0, 4.5, -26.0), 0);
    EXPECT_EQ(plot().colorAt(2.0, -10.0), QColor(117, 117, 255)) << "the live lens is drawn over the pin";
    // The legend line names what differs: the pinned front curve.
    EXPECT_GT(legendTextIn(plot(), QRectF(QPointF(22.5, -26.0), QPointF(60.0, -30.0))), 10);
}

TEST_F(OpticalPinTest, ClearRemovesThePinAndANewPinReplacesIt)
{
    triggerAction(window, "Pin for Comparison");
    EXPECT_EQ(pinnedIn(58.8, -13.0, 59.8, -17.0), 0) << "the old pin is gone";
    EXPECT_GT(pinnedPixels(plot()), 0);
    triggerAction(window, "Clear Pin");
    EXPECT_EQ(pinnedPixels(plot()), 0);
}

TEST_F(OpticalPinTest, PinStaysThroughMaterialOptionsAndTheVernier)
{
    window.findChild<QComboBox*>("cmbMaterial")->setCurrentIndex(14);
    window.findChild<QPushButton*>("cmdOptions")->click();
    dragTo(-5.0);
    EXPECT_GT(pinnedIn(58.8, -13.0, 59.8, -17.0), 0);
}

TEST_F(OpticalPinTest, DetailsListPinnedAndCurrentSideBySide)
{
    window.findChild<QPushButton*>("cmdDetails")->click();
    ASSERT_EQ(fake.messages.size(), 1u);
    // The flat +2.00 D front leaves a back surface of about
    // 2 - 2 / (1 - 0.0029 m / 1.499 x 2 D) = -0.008 D.
    EXPECT_EQ(fake.messages[0].text,
              "\tPinned\tCurrent\r"
              "Lens Back Surface Power = \t-4.07\t-0.01\r"
              "Near Vision Effectivity Error = \t-0.00\t+0.00\r"
              "Center of Rotation Distance = \t27.0\t27.0\r"
                  + QString::fromUtf8("Options Used = \tObject at infinity \u00b7 minimum centre automatic \u00b7 "
                                      "vertex distance 13.50 mm\tObject at infinity \u00b7 minimum centre "
                                      "automatic \u00b7 vertex distance 13.50 mm\r"));
}

TEST_F(OpticalPinTest, SavedImageContainsThePin)
{
    const QImage saved = saveWithButton(*window.saveButton(), fake, "lens.png");
    ASSERT_FALSE(saved.isNull());
    EXPECT_GT(pinnedPixels(saved), 100);
}

}  // namespace
}  // namespace kavenda
