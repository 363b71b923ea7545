#include "ui/analysis_window.h"
#include "common/calc_error.h"
#include "ui/form_builder.h"
#include "ui/plot_pin.h"
#include "ui/plot_surface.h"
#include "ui/shown_results.h"
#include "ui/window_print.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/print_qstring.h"
#include "tests/support/calc_failure.h"
#include "tests/support/vector_files.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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
        setPlotForms({&plot}, [this] { return PlotForms{&plot, [this] { draw(false); }, [this] { draw(true); }}; });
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

    using AnalysisWindow::calcFailure;
    using AnalysisWindow::calculate;
    using AnalysisWindow::printWindow;
    using AnalysisWindow::reportCalcError;
    using AnalysisWindow::showDetails;

    PlotSurface plot;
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

// An empty name is never written, not even as ".bmp".
TEST_F(AnalysisWindowTest, EmptyNameIsTheSaveError)
{
    fake.fileAnswers.push_back(QString());
    window.saveButton()->click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Windows encountered an error while saving file.\rNo file name was given.");
    EXPECT_EQ(fake.messages[0].title, "File Save Error");
    EXPECT_FALSE(QFileInfo::exists(".bmp"));
    EXPECT_EQ(window.plot.colorAt(10, 5), QColor(Qt::red));
}

TEST_F(AnalysisWindowTest, FailedWriteShowsTheSaveErrorBox)
{
    const QString path = directory.filePath("missing/directory/plot.bmp");
    fake.fileAnswers.push_back(path);
    window.saveButton()->click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text,
              "Windows encountered an error while saving file.\r'" + path + "': No such file or directory");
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

// A save the user agreed to replaces an old file only once the new one is
// written whole; on a disk too full for it the old file survives, whole,
// and no part of the new one is left beside it.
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
    fake.questionAnswers.push_back(true);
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
    EXPECT_EQ(fake.messages[0].text, "Windows encountered an error while saving file.\r'" + path + "': File too large")
        << "the disk's limit as the system words it";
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

struct SpecialFileCase {
    const char* name;
    const char* typed;  // in the test's folder unless it starts with '/'
    const char* reason;
};

class SaveOntoASpecialFile : public AnalysisWindowTest, public ::testing::WithParamInterface<SpecialFileCase> {};

// A named pipe or a device is refused at once, with the save error naming
// it, never written under another name (the name as typed has no
// extension) and never opened: the pipe's reading end stands open, so a
// write into it would not wait but would land there.
TEST_P(SaveOntoASpecialFile, IsRefusedWithTheSaveError)
{
    const SpecialFileCase& c = GetParam();
    const QString pipe = directory.filePath("plot");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const int reader = ::open(pipe.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const QString path = c.typed[0] == '/' ? QString(c.typed) : directory.filePath(c.typed);
    fake.fileAnswers.push_back(path);
    window.saveButton()->click();
    const QString misnamed = path + ".bmp";
    const bool written = QFileInfo::exists(misnamed);
    QFile::remove(misnamed);
    char byte = 0;
    const ssize_t received = ::read(reader, &byte, 1);
    ::close(reader);

    EXPECT_FALSE(written) << "written as " << misnamed.toStdString();
    EXPECT_LE(received, 0) << "the pipe received the plot";
    EXPECT_TRUE(fake.questions.empty());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Windows encountered an error while saving file.\r'" + path + "': " + c.reason);
    EXPECT_EQ(fake.messages[0].title, "File Save Error");
    EXPECT_EQ(window.plot.colorAt(10, 5), QColor(Qt::red)) << "the screen form is back";
    EXPECT_EQ(fileDialogFolder(), QDir::homePath()) << "the next dialog does not start beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveOntoASpecialFile,
    ::testing::Values(SpecialFileCase{"namedPipe", "plot", "it is a named pipe, not a file"},
                      SpecialFileCase{"fullDisk", "/dev/full", "it is a device, not a file"}),
    rowName);

struct SaveNameCase {
    const char* name;
    const char* typed;
    const char* type;           // the extension of the file type chosen
    const char* existing;       // an old file in the folder, or nullptr
    std::vector<bool> answers;  // to the replace questions, in order
    const char* written;        // the file the plot is written to, or nullptr
    int questions;              // questions asked
};

class SaveName : public AnalysisWindowTest, public ::testing::WithParamInterface<SaveNameCase> {};

// The extension goes on a name typed without one before anything else, so
// that the question about an old file asks about the file to be written;
// that file is replaced only on Yes, and No brings the dialog back at that
// name (the test then cancels it).
TEST_P(SaveName, AsksBeforeReplacingTheFileItWrites)
{
    const SaveNameCase& c = GetParam();
    const QByteArray old = "old file";
    if (c.existing) {
        QFile file(directory.filePath(c.existing));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    fake.fileAnswers.push_back(directory.filePath(c.typed));
    fake.chosenTypes.push_back(c.type);
    fake.questionAnswers.assign(c.answers.begin(), c.answers.end());
    window.saveButton()->click();

    ASSERT_EQ(fake.questions.size(), static_cast<std::size_t>(c.questions));
    if (c.questions > 0) {
        const QString asked = directory.filePath(c.existing);
        EXPECT_EQ(fake.questions[0].text, asked + " already exists.\rDo you want to replace it?");
        EXPECT_EQ(fake.questions[0].title, "Replace File");
    }
    if (c.questions > 0 && !c.answers.front()) {
        ASSERT_EQ(fake.saveRequests.size(), 2u) << "No brings the dialog back";
        EXPECT_EQ(fake.saveRequests[1].initialDirectory, QFileInfo(directory.path()).absoluteFilePath());
        EXPECT_EQ(fake.saveRequests[1].fileName, c.existing);
    }
    EXPECT_TRUE(fake.messages.empty());
    if (c.existing && (!c.written || QString(c.written) != c.existing)) {
        QFile file(directory.filePath(c.existing));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old) << "the old file is kept";
    }
    QStringList expected = c.existing ? QStringList{c.existing} : QStringList();
    if (c.written && !expected.contains(c.written))
        expected << c.written;
    expected.sort();
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), expected);
    if (c.written) {
        EXPECT_EQ(QImage(directory.filePath(c.written)).size(), window.plot.image().size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveName,
    ::testing::Values(SaveNameCase{"typedOverAnOldBitmapNo", "plot", "bmp", "plot.bmp", {false}, nullptr, 1},
                      SaveNameCase{"typedOverAnOldBitmapYes", "plot", "bmp", "plot.bmp", {true}, "plot.bmp", 1},
                      SaveNameCase{"pickedOldBitmapNo", "plot.bmp", "bmp", "plot.bmp", {false}, nullptr, 1},
                      SaveNameCase{"typedNewName", "plot", "bmp", nullptr, {}, "plot.bmp", 0},
                      SaveNameCase{"typedUnderPng", "plot", "png", "plot.bmp", {}, "plot.png", 0},
                      SaveNameCase{"typedUnderPngOverPng", "plot", "png", "plot.png", {true}, "plot.png", 1},
                      SaveNameCase{"extensionGivenStays", "plot.png", "bmp", "plot.bmp", {}, "plot.png", 0},
                      SaveNameCase{"extensionlessOldFileKept", "plot", "bmp", "plot", {}, "plot.bmp", 0}),
    rowName);

struct FormatCase {
    const char* name;
    const char* file;
    QByteArray magic;  // the first bytes of the file written
    int tolerance;     // of a colour channel: JPEG stores colours nearly
};

class SaveFormat : public AnalysisWindowTest, public ::testing::WithParamInterface<FormatCase> {};

// The name's extension says the format, whatever type the dialog showed:
// a name ending in .jpg is a JPEG image, not a bitmap under that name.
TEST_P(SaveFormat, WritesTheFormatTheExtensionNames)
{
    const QString path = directory.filePath(GetParam().file);
    fake.fileAnswers.push_back(path);
    fake.chosenTypes.push_back("bmp");
    window.saveButton()->click();
    EXPECT_TRUE(fake.messages.empty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_TRUE(data.startsWith(GetParam().magic));
    const QImage saved = QImage::fromData(data);
    EXPECT_EQ(saved.size(), window.plot.image().size());
    const QColor inBox = saved.pixelColor(window.plot.toPixels(10, 5).toPoint());
    EXPECT_LE(std::abs(inBox.red()) + std::abs(inBox.green()) + std::abs(inBox.blue() - 255), GetParam().tolerance)
        << "blue, without the red vernier: the save form";
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveFormat,
                         ::testing::Values(FormatCase{"bmp", "plot.bmp", "BM", 0},
                                           FormatCase{"upperCaseBmp", "PLOT.BMP", "BM", 0},
                                           FormatCase{"png", "plot.png", "\x89PNG", 0},
                                           FormatCase{"jpg", "pic.jpg", "\xff\xd8\xff", 12},
                                           FormatCase{"jpeg", "pic.JPEG", "\xff\xd8\xff", 12}),
                         rowName);

// An extension that names no format the plot is written in is refused,
// naming the ones there are; nothing is written.
TEST_F(AnalysisWindowTest, OtherExtensionsAreRefused)
{
    for (const char* name : {"plot.gif", "plot.txt", "plot.v2"}) {
        SCOPED_TRACE(name);
        fake.messages.clear();
        const QString path = directory.filePath(name);
        fake.fileAnswers.push_back(path);
        window.saveButton()->click();
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].text, "Windows encountered an error while saving file.\r'" + path
                                             + "': a plot is saved as a .bmp, .png, .jpg, .svg or .pdf file");
        EXPECT_TRUE(QDir(directory.path()).isEmpty());
        EXPECT_EQ(window.plot.colorAt(10, 5), QColor(Qt::red));
    }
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
        EXPECT_FALSE(printWindow(window, printer).written);
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QDir(directory.path()).isEmpty());
}

// The printing error names the file a printout to a file failed to write,
// and why.
TEST_F(AnalysisWindowTest, FailedPrintoutToAFileNamesItAndWhy)
{
    const QString pdf = directory.filePath("window.pdf");
    fake.printerFiles.push_back(pdf);
    {
        const FileSizeLimit limit(1000);
        window.printWindow();
    }
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Windows encountered an error while printing.\r'" + pdf + "': File too large");
    EXPECT_EQ(fake.messages[0].title, "Printing Error");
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

// The engine's reason stands between the routine and the bug-report line,
// as a sentence of its own.
TEST_F(AnalysisWindowTest, CalculationErrorNamesTheRoutineTheReasonAndWhereToReport)
{
    window.reportCalcError("calcElements", "the front surface cannot reach the 31.25 mm blank radius");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text,
              "Windows encountered an error in the 'calcElements' routine.\r"
              "The front surface cannot reach the 31.25 mm blank radius.\r"
              "Please report program bug to support@kavenda.org.");
    EXPECT_EQ(fake.messages[0].title, "Invalid Calculation");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::error);
}

// Two results panels: the lower one built first, so that the screen's order
// is not the order of building; a row without a unit; a row hidden as a
// window hides a result it has no value for.
class ResultsWindowTest : public AnalysisWindowTest {
protected:
    static constexpr ResultRowLayout kRows = {120, 1500, 1700, 600, 2400, 400, 300, 255, 255};

    ResultsWindowTest()
    {
        QGroupBox* lower = makeBlueFrame(&window, "Lens", 240, 3000, 3000, 1200);
        power = makeResultRow(lower, kRows, 0, {"Lens Power", "D"}).value;
        makeResultRow(lower, kRows, 1, {"Abbe Value", ""}).value->setText("58");
        weight = makeResultRow(lower, kRows, 2, {"Lens Weight", "g"});
        QGroupBox* upper = makeBlueFrame(&window, "Material", 240, 1800, 3000, 900);
        makeResultRow(upper, kRows, 0, {"Refractive Index", "He d"}).value->setText("1.498");
        power->setText("-6.25");
        weight.value->setText("12.3");
        for (QLabel* label : {weight.caption, weight.value, weight.unit})
            label->hide();
        panels = {upper, lower};
    }

    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    QLabel* power = nullptr;
    ResultRow weight{};
    std::vector<QGroupBox*> panels;
};

TEST_F(ResultsWindowTest, CopyPutsTheShownResultsInScreenOrder)
{
    QGuiApplication::clipboard()->clear();
    window.copyAction()->trigger();
    EXPECT_EQ(clipboardText(), "Refractive Index\t1.498\tHe d\n"
                               "Lens Power\t-6.25\tD\n"
                               "Abbe Value\t58\t\n");

    power->setText("+2.00");
    for (QLabel* label : {weight.caption, weight.value, weight.unit})
        label->show();
    window.copyAction()->trigger();
    EXPECT_EQ(clipboardText(), "Refractive Index\t1.498\tHe d\n"
                               "Lens Power\t+2.00\tD\n"
                               "Abbe Value\t58\t\n"
                               "Lens Weight\t12.3\tg\n")
        << "what the labels show at the moment of copying";
    EXPECT_EQ(window.copyAction()->text(), "Copy Results");
    EXPECT_EQ(window.copyAction()->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Alt+C"), QKeySequence("Ctrl+C")}));
}

TEST_F(ResultsWindowTest, EveryPanelAndThePlotOfferTheCopyActionsInTheirMenus)
{
    for (QGroupBox* panel : panels) {
        EXPECT_EQ(panel->contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_EQ(panel->actions(), (QList<QAction*>{window.copyAction(), window.copyPlotAction()}));
    }
    EXPECT_EQ(window.copyPlotAction()->text(), "Copy Plot");
    EXPECT_EQ(window.copyPlotAction()->shortcut(), QKeySequence("Ctrl+Shift+C"));
    EXPECT_EQ(window.plot.actions().mid(0, 2), (QList<QAction*>{window.copyAction(), window.copyPlotAction()}))
        << "the copy actions head the plot's menu";
}

// The image is the bitmap Save writes; the drawing is the SVG Save writes,
// made by the same drawing calls.
TEST_F(ResultsWindowTest, CopyPlotPutsTheSaveFormAsAnImageAndAnSvgDrawing)
{
    const QString bitmap = directory.filePath("plot.bmp");
    const QString svg = directory.filePath("plot.svg");
    fake.fileAnswers = {bitmap, svg};
    window.saveButton()->click();
    window.saveButton()->click();

    window.copyPlotAction()->trigger();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QImage image = qvariant_cast<QImage>(copied->imageData());
    EXPECT_EQ(image.size(), window.plot.image().size());
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), QImage(bitmap).convertToFormat(QImage::Format_RGB32));
    ASSERT_TRUE(copied->hasFormat("image/svg+xml"));
    QFile saved(svg);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied->data("image/svg+xml"), saved.readAll());
    EXPECT_EQ(window.plot.colorAt(10, 5), QColor(Qt::red)) << "the screen form is back";
}

// The window is 400 x 300 pixels. The page is laid out in whole points: A5
// landscape is 595 x 420, 10 mm margins are 28, and the printable area
// 539 x 364 points, so the window fills its height: 485.3 x 364 points.
TEST_F(ResultsWindowTest, PrintsTheWindowOnTheChosenPageWithItsTextsAsText)
{
    window.setFixedSize(400, 300);
    window.show();
    const QString pdf = directory.filePath("window.pdf");
    fake.printerFiles.push_back(pdf);
    fake.printerPage = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                   QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    window.printWindow();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(window.saveButton()->isVisible());

    const QSizeF page = pdfPageSize(pdf);
    EXPECT_EQ(page, QSizeF(595, 420));
    const std::optional<QString> text = pdfToText(pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    for (const char* shown : {"Power", "Refractive Index", "1.498", "Lens Power", "-6.25", "Material"})
        EXPECT_TRUE(text->contains(shown)) << shown << " in " << text->toStdString();
    EXPECT_FALSE(text->contains("Save")) << "the buttons are not printed";
    EXPECT_FALSE(text->contains("Lens Weight")) << "a hidden row is not printed";

    const std::optional<QImage> printed = pdfPageImage(pdf, 72);
    ASSERT_TRUE(printed.has_value());
    const QRect ink = inkBounds(*printed);
    EXPECT_NEAR(ink.left(), 28.0, 1.0);
    EXPECT_NEAR(ink.top(), 28.0, 1.0);
    EXPECT_NEAR(ink.height(), 364.0, 1.0);
    EXPECT_NEAR(ink.width(), 364.0 * 4.0 / 3.0, 1.0);
}

// A run that fails halfway (after writing one result) leaves no number of
// its own or of an earlier run: every result reads a dash, the note of the
// options stays, the plot shows only the reason, and Save and Details say
// the same; the next run that succeeds brings the window back.
TEST_F(ResultsWindowTest, FailedCalculationShowsNoResultAndSaysWhy)
{
    QLabel* note = makeLabel(&window, "object at infinity", 240, 4500, 3000, 255);
    ShownResults::of(window).addNote("Options used", *note, [note] { return note->text(); });
    const bool calculated = window.calculate("calcLens", [this] {
        power->setText("+5.00");
        throw CalcError("the plus lens does not settle");
    });
    EXPECT_FALSE(calculated);
    EXPECT_EQ(window.calcFailure(), "the plus lens does not settle");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, calcErrorText("calcLens", "The plus lens does not settle."));
    EXPECT_EQ(fake.messages[0].title, "Invalid Calculation");

    window.copyAction()->trigger();
    EXPECT_EQ(clipboardText(), QString::fromUtf8("Refractive Index\t\u2014\tHe d\n"
                                                 "Lens Power\t\u2014\tD\n"
                                                 "Abbe Value\t\u2014\t\n"
                                                 "Options used\tobject at infinity\t\n"));

    EXPECT_TRUE(showsOnlyNoResultsLine(window.plot.image())) << "neither the drawing nor its vernier";

    const QString path = directory.filePath("plot.bmp");
    fake.fileAnswers.push_back(path);
    window.saveButton()->click();
    EXPECT_TRUE(showsOnlyNoResultsLine(QImage(path))) << "the saved plot says why too";

    window.showDetails("Additional Optical Details", notAvailable({{"Lens Back Surface Power = ", "-6.25"}}));
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[1].text, QString::fromUtf8("Lens Back Surface Power = \t\u2014\r"
                                                       "Calculation Failed = \tThe plus lens does not settle.\r"));

    EXPECT_TRUE(window.calculate("calcLens", [this] {
        power->setText("+2.00");
        window.draw(true);
    }));
    EXPECT_TRUE(window.calcFailure().isEmpty());
    fake.fileAnswers.push_back(path);
    fake.questionAnswers.push_back(true);
    window.saveButton()->click();
    EXPECT_EQ(QImage(path).pixelColor((window.plot.toPixels(10, 5) * window.plot.image().devicePixelRatio()).toPoint()),
              QColor(Qt::blue))
        << "the save form is the plot's own again";
    EXPECT_EQ(fake.messages.size(), 2u);
}

TEST_F(AnalysisWindowTest, PrintsTheWholeWindow)
{
    const QString pdf = directory.filePath("window.pdf");
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(printWindow(window, printer).written);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

}  // namespace
}  // namespace kavenda
