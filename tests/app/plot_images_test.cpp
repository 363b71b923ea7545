#include "app/menu_pictures.h"
#include "ui/plot_surface.h"
#include "ui/slider.h"
#include "ui/window_registry.h"
#include "geometrical/geometrical_form.h"
#include "prescription/entry_fields.h"
#include "prescription/prescription_form.h"
#include "progressive/dlg_progressive.h"
#include "progressive/progressive_form.h"
#include "singlevision/optical_form.h"
#include "spectral/spectral_form.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/move_slider.h"
#include "tscherning/tscherning_form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Every plot of the program, drawn at a start state and at states that draw
// the most, compared pixel for pixel with the pictures stored under
// tests/app/plots. Those pictures record the drawings as they are meant to
// be; a change to the plot surface must leave every pixel alone.
//
// A deliberate change of a drawing renews them: run
//   KAVENDA_RENEW_PLOT_IMAGES=1 build/bin/app_tests --gtest_filter='PlotImages*'
// and look at every picture that changed before committing it.

namespace kavenda {
namespace {

using kavenda::PrintTo;

// A plot as its window drew it on the screen, and the same drawing made
// again both ways: on the screen image, which keeps text layouts and marks
// between redraws, and afresh on an image of its own, which draws every call
// directly.
struct PlotDrawings {
    QImage screen;
    QImage kept;
    QImage afresh;
};

struct PlotImageCase {
    const char* name;
    // Sets a window up and returns the drawings of its plot.
    std::function<PlotDrawings()> draw;
};

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// `redraw` draws the plot again in the state it has.
template <class Window>
PlotDrawings plotOf(Window& window, const char* plotName, const std::function<void()>& redraw)
{
    PlotSurface& plot = *window.template findChild<PlotSurface*>(plotName);
    PlotDrawings drawings;
    drawings.screen = rgb(plot.image());
    redraw();
    drawings.kept = rgb(plot.image());
    drawings.afresh = QImage(drawings.kept.size(), QImage::Format_RGB32);
    drawings.afresh.setDevicePixelRatio(drawings.kept.devicePixelRatio());
    plot.drawOn(drawings.afresh);
    redraw();
    plot.endDrawing();
    return drawings;
}

// Counts the pixels where the drawing differs from the one it should match,
// and keeps the drawing in the temporary folder to look at when any do.
int differingPixels(const QImage& drawn, const QImage& expected, const QString& name)
{
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    if (differing > 0)
        drawn.save(QDir::temp().filePath(name + "-drawn.png"), "PNG");
    return differing;
}

void click(QWidget& window, const QString& name)
{
    window.findChild<QAbstractButton*>(name)->click();
}

PlotDrawings opticalPlot(bool steepest)
{
    OpticalForm window;
    if (steepest) {
        // +8.00 D on a +16.00 D front, 76 mm asked: every half millimetre traced.
        moveSlider(*window.findChild<Slider*>("sldDiameter"), 76);
        moveSlider(*window.findChild<Slider*>("sldFront"), 64);
        moveSlider(*window.findChild<Slider*>("sldPower"), 32);
    }
    return plotOf(window, "picLens", [&] { window.clearPin(); });
}

PlotDrawings tscherningPlot(bool widest)
{
    TscherningForm window;
    if (widest) {
        // Index 2.0, Percival, 5 mm: the ellipse spans the whole chart.
        click(window, "optDesign1");
        moveSlider(*window.findChild<Slider*>("sldVertex"), 20);
        moveSlider(*window.findChild<Slider*>("sldIndex"), 200);
    }
    return plotOf(window, "picChart", [&] { window.clearPin(); });
}

PlotDrawings prescriptionPlot(bool wrapped)
{
    PrescriptionForm window;
    if (wrapped) {
        // The cat eye tilted and wrapped, an oblique cylinder, unequal eyes.
        const std::pair<EntryField, const char*> texts[] = {
            {EntryField::framePanto, "10.0"}, {EntryField::frameWrap, "12.0"},
            {EntryField::rtSphere, "-2.50"},  {EntryField::rtCylinder, "-1.00"},
            {EntryField::rtAxis, "030"},      {EntryField::ltSphere, "+1.25"},
            {EntryField::ltPD, "33.0"},       {EntryField::rtAbove, "2.5"},
        };
        for (const auto& [field, text] : texts)
            window.entryBox(field)->setText(text);
        window.findChild<QComboBox*>("cmbFrame")->setCurrentIndex(3);
        window.calcLens();
    }
    return plotOf(window, "picJob", [&] { window.calcLens(); });
}

// The filter of the list at that position, both charts.
PlotDrawings spectralPlot(int filter, const char* chart)
{
    SpectralForm window;
    window.findChild<QComboBox*>("cmbMaterial")->setCurrentIndex(filter);
    return plotOf(window, chart, [&] { window.clearPin(); });
}

// The first photochromic filter of the list, drawn with its companion curve.
int photochromicFilter()
{
    SpectralForm window;
    int filter = 0;
    while (filter < static_cast<int>(window.filters().size()) && window.filters()[filter].companionOffset != 1)
        ++filter;
    return filter;
}

// A map (0 astigmatism, 1 mean power, 2 high order, 3 prism) with its
// vectors and the probe, on the design of the hardness and corridor
// sliders' positions.
PlotDrawings progressivePlot(int map, int hardness, int corridor)
{
    FakeDialogs fake;
    ProgressiveForm window;
    dlgProgressive().findChild<QCheckBox*>("chkVector")->setChecked(true);
    dlgProgressive().findChild<QCheckBox*>("chkProbe")->setChecked(true);
    click(window, QString("optPlot%1").arg(map));
    moveSlider(*window.findChild<Slider*>("sldHardness"), hardness);
    moveSlider(*window.findChild<Slider*>("sldCorridor"), corridor);
    PlotDrawings drawings = plotOf(window, "picPlot", [&] { window.clearPin(); });
    delete existingWindow(WindowId::dlgProgressive);
    return drawings;
}

PlotDrawings geometricalPlot(int element, int power, int thickness)
{
    GeometricalForm window;
    click(window, QString("optElements%1").arg(element));
    moveSlider(*window.findChild<Slider*>("sldPower"), power);
    moveSlider(*window.findChild<Slider*>("sldThickness"), thickness);
    return plotOf(window, "picElements", [&] { window.clearPin(); });
}

std::vector<PlotImageCase> plotImageCases()
{
    std::vector<PlotImageCase> cases = {
        {"OpticalStart", [] { return opticalPlot(false); }},
        {"OpticalSteepest", [] { return opticalPlot(true); }},
        {"TscherningStart", [] { return tscherningPlot(false); }},
        {"TscherningWidest", [] { return tscherningPlot(true); }},
        {"PrescriptionStart", [] { return prescriptionPlot(false); }},
        {"PrescriptionWrapped", [] { return prescriptionPlot(true); }},
        {"SpectralStartTransmittance", [] { return spectralPlot(0, "picChart"); }},
        {"SpectralStartChromaticity", [] { return spectralPlot(0, "picCIE"); }},
        {"SpectralPhotochromicTransmittance", [] { return spectralPlot(photochromicFilter(), "picChart"); }},
        {"SpectralPhotochromicChromaticity", [] { return spectralPlot(photochromicFilter(), "picCIE"); }},
        {"ProgressiveAstigmatism", [] { return progressivePlot(0, 3, 20); }},
        {"ProgressiveMeanPower", [] { return progressivePlot(1, 1, 50); }},
        {"ProgressiveHighOrder", [] { return progressivePlot(2, 7, 10); }},
        {"ProgressivePrism", [] { return progressivePlot(3, 5, 40); }},
        {"GeometricalThinLens", [] { return geometricalPlot(0, 12, 0); }},
        {"GeometricalThickLens", [] { return geometricalPlot(0, 20, 30); }},
        {"GeometricalConcaveMirror", [] { return geometricalPlot(1, 4, 0); }},
        {"GeometricalSurface", [] { return geometricalPlot(2, 12, 0); }},
    };
    const std::pair<const char*, MenuSubject> subjects[] = {
        {"MenuOptical", MenuSubject::optical},         {"MenuSpectral", MenuSubject::spectral},
        {"MenuPrescription", MenuSubject::prescription}, {"MenuGeometrical", MenuSubject::geometrical},
        {"MenuTscherning", MenuSubject::tscherning},   {"MenuProgressive", MenuSubject::progressive},
    };
    for (const auto& [name, subject] : subjects)
        cases.push_back({name, [subject = subject] { return PlotDrawings{rgb(menuPicture(subject)), {}, {}}; }});
    return cases;
}

QString storedPath(const char* name)
{
    return QString(KAVENDA_PLOT_IMAGES_DIR) + '/' + name + ".png";
}

class PlotImages : public ::testing::TestWithParam<PlotImageCase> {};

TEST_P(PlotImages, MatchTheStoredPicturePixelForPixel)
{
    const QImage drawn = GetParam().draw().screen;
    if (drawn.devicePixelRatio() != 1.0)
        GTEST_SKIP() << "the stored pictures are drawn at scale 1";
    const QString path = storedPath(GetParam().name);
    if (qEnvironmentVariableIsSet("KAVENDA_RENEW_PLOT_IMAGES")) {
        ASSERT_TRUE(drawn.save(path, "PNG")) << path.toStdString();
        return;
    }
    const QImage stored = rgb(QImage(path));
    ASSERT_FALSE(stored.isNull()) << path.toStdString();
    ASSERT_EQ(drawn.size(), stored.size());
    const int differing = differingPixels(drawn, stored, GetParam().name);
    EXPECT_EQ(differing, 0) << "the drawing is in the temporary folder";
}

// What the screen image keeps between redraws (text layouts, marks) must
// not move a pixel at any device pixel ratio: the test runs at scale 1 and,
// as a test of its own, at ratio 3.
TEST_P(PlotImages, KeptDrawingsMatchDrawingAfreshPixelForPixel)
{
    const PlotDrawings drawings = GetParam().draw();
    if (drawings.kept.isNull())
        GTEST_SKIP() << "a picture, not a plot";
    EXPECT_TRUE(drawings.kept == drawings.screen) << "a redraw in the same state changed the plot";
    ASSERT_EQ(drawings.kept.size(), drawings.afresh.size());
    const int differing = differingPixels(drawings.kept, drawings.afresh, GetParam().name);
    EXPECT_EQ(differing, 0) << "at device pixel ratio " << drawings.kept.devicePixelRatio()
                            << "; the drawing is in the temporary folder";
}

INSTANTIATE_TEST_SUITE_P(EveryPlot, PlotImages, ::testing::ValuesIn(plotImageCases()), rowName);

}  // namespace
}  // namespace kavenda
