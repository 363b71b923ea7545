#include "geometrical/geometrical_form.h"
#include "prescription/prescription_form.h"
#include "progressive/progressive_form.h"
#include "singlevision/optical_form.h"
#include "spectral/spectral_form.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/vector_files.h"
#include "tscherning/tscherning_form.h"
#include "ui/plot_surface.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Every window's Save writes its plot as an SVG drawing and as a PDF
// document drawn by the same drawing calls as the screen: the texts stay
// text, the page is the plot's size on the screen, and the drawing rendered
// back is the saved bitmap but for the edges that anti-aliasing softens.

namespace kavenda {
namespace {

using kavenda::PrintTo;

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
// A pixel counts as differing when a channel is off by more than this; the
// share of such pixels (text and line edges drawn with anti-aliasing in the
// rendered drawing, without it on the screen) stays below the threshold.
constexpr int kChannelTolerance = 96;
constexpr double kDifferingShareThreshold = 0.03;

struct VectorSaveCase {
    const char* name;
    std::function<std::unique_ptr<AnalysisWindow>()> open;
    const char* plot;
    QStringList labels;
};

template <class Window>
std::function<std::unique_ptr<AnalysisWindow>()> opening(const char* option = nullptr)
{
    return [option] {
        auto window = std::make_unique<Window>();
        if (option)
            window->template findChild<QRadioButton*>(option)->click();
        return std::unique_ptr<AnalysisWindow>(std::move(window));
    };
}

class VectorSave : public ::testing::TestWithParam<VectorSaveCase> {
protected:
    void SetUp() override
    {
        window = GetParam().open();
        plot = window->findChild<PlotSurface*>(GetParam().plot);
        ASSERT_NE(plot, nullptr);
    }

    QString save(const QString& file)
    {
        const QString path = directory.filePath(file);
        fake.fileAnswers.push_back(path);
        window->saveButton()->click();
        EXPECT_TRUE(fake.messages.empty()) << file.toStdString();
        return path;
    }

    FakeDialogs fake;
    QTemporaryDir directory;
    std::unique_ptr<AnalysisWindow> window;
    PlotSurface* plot = nullptr;
};

TEST_P(VectorSave, SvgHoldsTheLabelsAsTextAndRendersAsTheBitmap)
{
    const QImage screen = plot->image().copy();
    const QImage bitmap(save("plot.bmp"));
    const QString svg = save("plot.svg");
    EXPECT_EQ(plot->image(), screen) << "the screen form is back";

    const QStringList texts = svgTexts(svg);
    for (const QString& label : GetParam().labels)
        EXPECT_TRUE(texts.contains(label)) << label.toStdString() << " in " << texts.join('|').toStdString();

    const double dpi = plot->logicalDpiX();
    const QSizeF size = svgSizeMm(svg);
    EXPECT_NEAR(size.width(), plot->width() / dpi * kMillimetresPerInch, 0.1);
    EXPECT_NEAR(size.height(), plot->height() / dpi * kMillimetresPerInch, 0.1);

    const QImage rendered = renderSvg(svg, bitmap.size());
    ASSERT_FALSE(rendered.isNull()) << "the drawing parses";
    const double share = differingShare(rendered, bitmap, kChannelTolerance);
    EXPECT_LT(share, kDifferingShareThreshold);
    RecordProperty("differingShare", QString::number(share, 'f', 4).toStdString());
}

TEST_P(VectorSave, PdfHoldsTheLabelsAsTextOnAPageOfThePlotsSize)
{
    const QString pdf = save("plot.pdf");
    const double dpi = plot->logicalDpiX();
    const QSizeF page = pdfPageSize(pdf);
    EXPECT_NEAR(page.width(), plot->width() / dpi * kPointsPerInch, 1.0);
    EXPECT_NEAR(page.height(), plot->height() / dpi * kPointsPerInch, 1.0);
    EXPECT_GE(pdfTextObjects(pdf), GetParam().labels.size());

    const std::optional<QString> text = pdfToText(pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    for (const QString& label : GetParam().labels)
        EXPECT_TRUE(text->contains(label)) << label.toStdString() << " in " << text->toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, VectorSave,
    ::testing::Values(
        VectorSaveCase{"Optical", opening<OpticalForm>(), "picLens", {"Power Error (D)", "Tan", "Sag"}},
        VectorSaveCase{"Tscherning", opening<TscherningForm>(), "picChart",
                       {"Focal Power (D)", "Front (D)", "Wollaston", "Ostwalt"}},
        VectorSaveCase{"Prescription", opening<PrescriptionForm>(), "picJob", {"Dec Hor", "Dec Ver"}},
        VectorSaveCase{"SpectralTransmittance", opening<SpectralForm>(), "picChart",
                       {"Wavelength (nm)", "Spectral", "Luminous"}},
        VectorSaveCase{"SpectralChromaticity", opening<SpectralForm>("optChart1"), "picCIE", {"CIE 1931"}},
        VectorSaveCase{"Progressive", opening<ProgressiveForm>(), "picPlot", {"Add Power"}},
        VectorSaveCase{"Geometrical", opening<GeometricalForm>(), "picElements", {"Distance (m)"}}),
    rowName);

}  // namespace
}  // namespace kavenda
