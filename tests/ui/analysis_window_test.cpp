#include "ui/analysis_window.h"
#include "ui/plot_surface.h"
#include "ui/window_print.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/vector_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <thread>

namespace kavenda {
namespace {

// A window with a plot whose save form differs from its screen form, the
// way a window hides its vernier line while saving.
class PlotWindow : public AnalysisWindow {
public:
    PlotWindow() : AnalysisWindow(WindowId::opticalForm)
    {
        plot.setParent(this);
        plot.setGeometry(8, 8, 200, 100);
        plot.setScale(0, 10, 20, 0);
        draw(true);
    }

    void draw(bool withVernier)
    {
        plot.clear();
        plot.setPenColor(Qt::blue);
        plot.drawBox(2, 2, 18, 8, true);
        plot.setPenColor(Qt::black);
        plot.drawText(3, 9.5, "Power");
        if (withVernier) {
            plot.setPenColor(Qt::red);
            plot.drawLine(10, 0, 10, 10);
        }
    }

    using AnalysisWindow::reportCalcError;
    using AnalysisWindow::showDetails;

    PlotSurface plot;

protected:
    void save() override
    {
        savePlot(plot, [this] { draw(false); }, [this] { draw(true); });
    }
};

struct BitmapHeader {
    QByteArray magic;
    quint32 infoSize;
    qint32 width;
    qint32 height;
    quint16 bitsPerPixel;
};

BitmapHeader readBitmapHeader(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_GE(data.size(), 54);
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    return {data.left(2), qFromLittleEndian<quint32>(bytes + 14), qFromLittleEndian<qint32>(bytes + 18),
            qFromLittleEndian<qint32>(bytes + 22), qFromLittleEndian<quint16>(bytes + 28)};
}

class AnalysisWindowTest : public ::testing::Test {
protected:
    FakeDialogs fake;
    PlotWindow window;
    QTemporaryDir directory;
};

TEST_F(AnalysisWindowTest, SaveWritesTheSaveFormAsAWindowsBitmap)
{
    const QString path = directory.filePath("plot.bmp");
    fake.fileAnswers.push_back(path);
    window.saveButton()->click();

    ASSERT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_EQ(fake.saveRequests[0].fileName, "");
    EXPECT_EQ(fake.saveRequests[0].filter, "Bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png|"
                                           "SVG drawing (*.svg)|*.svg|PDF document (*.pdf)|*.pdf");
    EXPECT_EQ(fake.saveRequests[0].defaultExtension, "bmp");
    EXPECT_TRUE(fake.messages.empty());

    const BitmapHeader header = readBitmapHeader(path);
    EXPECT_EQ(header.magic, "BM");
    EXPECT_EQ(header.infoSize, 40u);
    EXPECT_EQ(header.bitsPerPixel, 24);
    EXPECT_EQ(header.width, window.plot.image().width());
    EXPECT_EQ(std::abs(header.height), window.plot.image().height());

    QImage saved(path);
    const QPointF vernier = window.plot.toPixels(10, 5) * window.plot.image().devicePixelRatio();
    EXPECT_EQ(saved.pixelColor(vernier.toPoint()), QColor(Qt::blue)) << "saved without the vernier";
    EXPECT_EQ(window.plot.colorAt(10, 5), QColor(Qt::red)) << "the screen form is back";
}

TEST_F(AnalysisWindowTest, SaveWritesAPngImageWhenThatIsChosen)
{
    const QString path = directory.filePath("plot.png");
    fake.fileAnswers.push_back(path);
    window.saveButton()->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(8).startsWith("\x89PNG"));
    EXPECT_EQ(QImage(path).size(), window.plot.image().size());
    EXPECT_TRUE(fake.messages.empty());
}

// The drawing is made by the plot's drawing calls, in its save form: the
// fill a rectangle, the text a text, no picture of the screen, and the
// vernier left out.
TEST_F(AnalysisWindowTest, SaveWritesTheSaveFormAsAnSvgDrawing)
{
    const QString path = directory.filePath("plot.SVG");
    fake.fileAnswers.push_back(path);
    window.saveButton()->click();
    EXPECT_TRUE(fake.messages.empty());

    EXPECT_EQ(svgTexts(path), QStringList{"Power"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_FALSE(svg.contains("<image")) << "vectors, not a picture";
    EXPECT_TRUE(svg.contains("<title>" + window.windowTitle().toUtf8() + "</title>"));

    const double dpi = window.plot.logicalDpiX();
    const QSizeF size = svgSizeMm(path);
    EXPECT_NEAR(size.width(), 200 / dpi * 25.4, 0.05);
    EXPECT_NEAR(size.height(), 100 / dpi * 25.4, 0.05);

    const QImage rendered = renderSvg(path, QSize(200, 100));
    ASSERT_FALSE(rendered.isNull());
    EXPECT_EQ(rendered.pixelColor(window.plot.toPixels(10, 5).toPoint()), QColor(Qt::blue))
        << "saved without the vernier";
    EXPECT_EQ(rendered.pixelColor(window.plot.toPixels(1, 1).toPoint()), QColor(Qt::white));
    EXPECT_EQ(window.plot.colorAt(10, 5), QColor(Qt::red)) << "the screen form is back";
}

// A 200 x 100 pixel plot at the screen's resolution is 150 x 75 points at 96 dpi.
TEST_F(AnalysisWindowTest, SaveWritesTheSaveFormAsAPdfDocumentWithText)
{
    const QString path = directory.filePath("plot.pdf");
    fake.fileAnswers.push_back(path);
    window.saveButton()->click();
    EXPECT_TRUE(fake.messages.empty());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_FALSE(pdf.contains("/Subtype /Image")) << "vectors, not a picture";
    const double dpi = window.plot.logicalDpiX();
    const QSizeF page = pdfPageSize(path);
    EXPECT_NEAR(page.width(), 200 / dpi * 72, 0.5);
    EXPECT_NEAR(page.height(), 100 / dpi * 72, 0.5);
    EXPECT_EQ(pdfTextObjects(path), 1);
    if (const std::optional<QString> text = pdfToText(path)) {
        EXPECT_EQ(text->trimmed(), "Power");
    }
    EXPECT_EQ(window.plot.colorAt(10, 5), QColor(Qt::red)) << "the screen form is back";
}

TEST_F(AnalysisWindowTest, CancelledSaveWritesNothingAndSaysNothing)
{
    window.saveButton()->click();
    EXPECT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(QDir(directory.path()).isEmpty());
    EXPECT_EQ(window.plot.colorAt(10, 5), QColor(Qt::red));
}

TEST_F(AnalysisWindowTest, FailedWriteShowsTheSaveErrorBox)
{
    fake.fileAnswers.push_back(directory.filePath("missing/directory/plot.bmp"));
    window.saveButton()->click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Windows encountered an error while saving file.");
    EXPECT_EQ(fake.messages[0].title, "File Save Error");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::error);
    EXPECT_FALSE(QFileInfo::exists(directory.filePath("missing/directory/plot.bmp")));
    EXPECT_EQ(window.plot.colorAt(10, 5), QColor(Qt::red)) << "the screen form is back";
}

struct SaveOverCase {
    const char* name;
    const char* file;
    long diskRoom;  // bytes a file may take; -1 for no limit
    bool saved;
};

class SaveOverAnOldFile : public AnalysisWindowTest, public ::testing::WithParamInterface<SaveOverCase> {};

// A save replaces an old file only once the new one is written whole; on a
// disk too full for it the old file survives, whole, and no part of the new
// one is left beside it.
TEST_P(SaveOverAnOldFile, ReplacesItWholeOrNotAtAll)
{
    const SaveOverCase& c = GetParam();
    const QString path = directory.filePath(c.file);
    const QByteArray old(4096, 'o');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    fake.fileAnswers.push_back(path);
    {
        std::optional<FileSizeLimit> limit;
        if (c.diskRoom >= 0)
            limit.emplace(c.diskRoom);
        window.saveButton()->click();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray now = file.readAll();
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), QStringList{c.file}) << "no partial file is left";
    if (c.saved) {
        EXPECT_TRUE(fake.messages.empty());
        EXPECT_EQ(QImage::fromData(now).size(), window.plot.image().size());
        return;
    }
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "File Save Error");
    EXPECT_EQ(now, old) << "the old file survives";
    EXPECT_EQ(window.plot.colorAt(10, 5), QColor(Qt::red)) << "the screen form is back";
}

// The plot is 200 x 100 pixels: some 60 KB as a bitmap.
INSTANTIATE_TEST_SUITE_P(
    Disks, SaveOverAnOldFile,
    ::testing::Values(SaveOverCase{"bitmapOnARoomyDisk", "old.bmp", -1, true},
                      SaveOverCase{"bitmapOnAFullDisk", "old.bmp", 20000, false},
                      SaveOverCase{"pngOnAFullDisk", "old.png", 100, false},
                      SaveOverCase{"svgOnAFullDisk", "old.svg", 100, false},
                      SaveOverCase{"pdfOnAFullDisk", "old.pdf", 100, false}),
    rowName);

// A save into a named pipe streams the image to its reader and leaves the
// pipe a pipe.
TEST_F(AnalysisWindowTest, SaveIntoANamedPipeWritesThroughIt)
{
    const QString pipe = directory.filePath("plot.bmp");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    QByteArray received;
    std::thread reader([&] {
        QFile file(pipe);
        if (file.open(QIODevice::ReadOnly))
            received = file.readAll();
    });
    fake.fileAnswers.push_back(pipe);
    window.saveButton()->click();
    reader.join();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(received.startsWith("BM"));
    EXPECT_EQ(QImage::fromData(received).size(), window.plot.image().size());
    EXPECT_FALSE(QFileInfo(pipe).isFile()) << "still a pipe";
}

// A printout to a PDF file the disk cannot hold is a failed print.
TEST_F(AnalysisWindowTest, PrintOntoAFullDiskFails)
{
    const QString pdf = directory.filePath("window.pdf");
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(pdf);
    {
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(printWindowImage(window, printer));
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QDir(directory.path()).isEmpty());
}

TEST_F(AnalysisWindowTest, DetailsAreLabelTabValueLinesEndingInCarriageReturns)
{
    window.showDetails("Additional Lens Details", {{"Lens Back Surface Power = ", "-6.25"},
                                                   {"Center of Rotation Distance = ", "27.0"}});
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text,
              "Lens Back Surface Power = \t-6.25\rCenter of Rotation Distance = \t27.0\r");
    EXPECT_EQ(fake.messages[0].title, "Additional Lens Details");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::information);
}

TEST_F(AnalysisWindowTest, CalculationErrorNamesTheRoutineAndWhereToReport)
{
    window.reportCalcError("calcElements");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text,
              "Windows encountered an error in the 'calcElements' routine.\r"
              "Please report program bug to support@kavenda.org.");
    EXPECT_EQ(fake.messages[0].title, "Invalid Calculation");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::error);
}

TEST_F(AnalysisWindowTest, PrintsTheWholeWindowImage)
{
    const QString pdf = directory.filePath("window.pdf");
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(printWindowImage(window, printer));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

}  // namespace
}  // namespace kavenda
