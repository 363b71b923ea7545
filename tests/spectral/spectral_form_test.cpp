/*
 * Drives the spectral analysis window through its widgets, with FakeDialogs recording every
 * message box and answering file and modal dialogs from queued answers. Each test points the
 * program directory at a fresh temporary folder. In that folder, kavenda.dat is either copied from
 * a data file, written from LensFilter records, made unreadable, or left absent. The test then
 * opens the window and reads its labels by object name. It emits PlotSurface mouse signals in data
 * coordinates and checks the rendered pixels. SpectralPinTest pins one filter before each of its
 * tests, and the last two tests check the chromaticity picture's pixel mapping.
 */
#include "ui/program_directory.h"
#include "ui/window_registry.h"
#include "ui/plot_surface.h"
#include "spectral/chromaticity_picture.h"
#include "spectral/display_color.h"
#include "spectral/dlg_spectral.h"
#include "spectral/spectral_form.h"
#include "ui/form_builder.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/calc_failure.h"
#include "tests/support/pin_pixels.h"
#include "tests/support/print_qstring.h"
#include "test_filters.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace kavenda {
namespace {

// These colours are compared with pixels for exact equality. Red is the vernier and the colour
// cross, green is the luminous curve, and the blue is the companion curve. The grey is the plot
// background that shows once the legend is gone.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 155, 0);
const QColor kCompanionBlue(92, 92, 255);
const QColor kPlotAreaGrey(240, 240, 240);

// This is the first line of every file-read error message below. The lines of a message are
// separated by \r.
constexpr char kFileErrorLine[] = "Windows encountered a file error while loading the lens filter data.";

// A data-file record of a filter, numbers plain.
std::string recordText(const LensFilter& filter)
{
    // Writes a record as the quoted name, then the companion offset, index, Abbe value and
    // density. std::to_string writes six decimals, so 1.586 becomes "1.586000".
    std::string text = "\"" + filter.name + "\"," + std::to_string(filter.companionOffset) + ","
                       + std::to_string(filter.refractiveIndex) + "," + std::to_string(filter.abbeValue) + ","
                       + std::to_string(filter.density);
    for (int i = 0; i < kSampleCount; ++i)
        text += (i % 10 == 0 ? "\n" : ",") + std::to_string(filter.transmittance[i]);
    // The blank line closes the record.
    return text + "\n\n";
}

// Takes the filter by value, so the caller's filter keeps its name.
LensFilter named(LensFilter filter, const std::string& name)
{
    filter.name = name;
    return filter;
}

// The filters of the test data file, in list order.
enum TestFilter { temporary, purple, opaque, grey };

// The "Blue and Red" filter passes nothing from 460 to 620 nm, both ends included, and gives a
// purple colour. The opaque filter passes light only below 380 nm, outside the 380 to 780 nm band
// the calculation needs.
std::vector<LensFilter> testFilters()
{
    return {
        temporaryLens(),
        named(filterWith([](double l) { return l < 460 || l > 620 ? 1.0 : 0.0; }), "Blue and Red"),
        named(filterWith([](double l) { return l < 380 ? 0.5 : 0.0; }), "Opaque in the Visible"),
        named(neutralFilter(0.5), "Grey 50%"),
    };
}

class SpectralFormTest : public ::testing::Test {
protected:
    // The form reads kavenda.dat from the program directory, so each test gets its own empty
    // folder.
    void SetUp() override { setProgramDirectory(directory.path()); }

    void TearDown() override
    {
        // The window goes first. Then the window registered as the options dialog is deleted and
        // the directory is cleared, so neither the options nor the folder carry into the next
        // test.
        window.reset();
        delete existingWindow(WindowId::dlgSpectral);
        setProgramDirectory(QString());
    }

    QString dataPath() const { return directory.filePath("kavenda.dat"); }

    // QFile::copy refuses to overwrite an existing file, so each test calls this once, before
    // open().
    void useDataFile(const QString& source) { ASSERT_TRUE(QFile::copy(source, dataPath())); }

    void useFilters(const std::vector<LensFilter>& filters)
    {
        // Binary mode keeps the "\n" line endings as written. Each call replaces the previous
        // file.
        std::ofstream out(dataPath().toStdString(), std::ios::binary);
        for (const LensFilter& filter : filters)
            out << recordText(filter);
    }

    SpectralForm& open()
    {
        // Replacing the pointer destroys any window a previous open() made in the same test.
        window = std::make_unique<SpectralForm>();
        return *window;
    }

    QString field(const char* name) const
    {
        const auto* label = window->findChild<QLabel*>(name);
        // A missing label gives text that names it, so the comparison fails with a readable
        // message rather than a crash.
        return label ? label->text() : QString("no label %1").arg(name);
    }

    template <class Control>
    Control& control(const char* name) const
    {
        auto* found = window->findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // picChart is the transmittance chart and picCIE is the chromaticity diagram.
    PlotSurface& chart() const { return control<PlotSurface>("picChart"); }
    PlotSurface& diagram() const { return control<PlotSurface>("picCIE"); }

    // QComboBox::setCurrentIndex emits the change signal, so the form reacts as it would to a
    // user's choice.
    void select(int row) { control<QComboBox>("cmbMaterial").setCurrentIndex(row); }

    void dragVernier(double x, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // Emits the signal directly in data coordinates, with x as the wavelength in nm and y at
        // mid-height, which skips the pixel mapping. VernierFollowsARealDrag covers the real mouse
        // event path.
        emit chart().mouseMove(buttons, Qt::NoModifier, x, 0.5);
    }

    // Runs Options with the dialog set by `change` before it closes.
    void changeOptions(std::function<void(DlgSpectral&)> change)
    {
        // The queued action runs when the form opens its modal dialog. It casts that dialog to
        // DlgSpectral and returns Accepted, as an OK press would.
        fake.modalActions.push_back([change](QDialog& dialog) {
            change(static_cast<DlgSpectral&>(dialog));
            return int(QDialog::Accepted);
        });
        control<QPushButton>("cmdOptions").click();
    }

    // Whether a colour shows within `reach` pixels of a point of a plot.
    static bool colourNear(const PlotSurface& plot, double x, double y, const QColor& colour, int reach = 2)
    {
        // Searches a square of (2 × reach + 1)² pixels around the mapped point, for example 25
        // pixels for the default reach of 2. Pixels outside the image are skipped.
        const QPoint centre = plot.toPixels(x, y).toPoint();
        for (int dx = -reach; dx <= reach; ++dx) {
            for (int dy = -reach; dy <= reach; ++dy) {
                const QPoint p = centre + QPoint(dx, dy);
                if (plot.image().rect().contains(p) && plot.image().pixelColor(p) == colour)
                    return true;
            }
        }
        return false;
    }

    // Counts only exact matches, so blended edge pixels of a line are not counted.
    static int pixelsOf(const QImage& image, const QColor& colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour;
        }
        return count;
    }

    FakeDialogs fake;
    QTemporaryDir directory;
    std::unique_ptr<SpectralForm> window;
};

// Without a data file the temporary lens stands in, and the window shows
// its worked values under D65 with solar UV weighting and the luminous curve.
TEST_F(SpectralFormTest, MissingDataFileShowsTheTemporaryLens)
{
    // With no kavenda.dat in the temporary folder, this opens on a missing file.
    open();
    // The only message is the load error, so nothing else fires while the temporary lens is being
    // rated.
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, QString(kFileErrorLine)
                                         + "\rPlease ensure that the 'kavenda.dat' file is located in the "
                                           "Kavenda program directory.\r'"
                                         + dataPath() + "': No such file or directory\r");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::error);
    EXPECT_EQ(fake.messages[0].title, "File Read Error");

    QComboBox& list = control<QComboBox>("cmbMaterial");
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.currentText(), "No Data Loaded, Temporary Lens Displayed");

    const std::pair<const char*, const char*> shown[] = {
        {"fldIndex", "1.586"},  {"fldAbbe", "30"},      {"fldDensity", "1.20"},  {"fldLTF", "90.3"},
        {"fldUVA", "0.0"},      {"fldUVB", "0.0"},      {"fldBLT", "88.2"},      {"fldCategory", "0"},
        {"fldShade", "1.10"},   {"fldCut", "381"},      {"fldIlluminant", "D65"}, {"fldHue", "568"},
        {"fldPurity", "1.0"},   {"fldCIEx", "0.314"},   {"fldCIEy", "0.331"},    {"fldCIEz", "0.355"},
        {"fldWavelength", "380"}, {"fldSpectral", "0.4"}, {"fldLuminous", "0.0"}, {"fldSigR", "1.00"},
        {"fldSigY", "1.00"},    {"fldSigG", "1.00"},    {"fldSigB", "1.00"},
        // Cauchy fit through nd 1.586 with nF - nC = 0.586 / 30, at 380 nm.
        {"fldIndexWave", "1.627"},
        {"lblUVA", "Solar UVA Trans."}, {"lblUVB", "Solar UVB Trans."},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(field(name), text) << name;

    // Details shows a second message, and its values are separated by tabs.
    control<QPushButton>("cmdDetails").click();
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[1].text,
              QString::fromUtf8("Bare Substrate Reflectance = \t9.8%\rMercury e Refractive Index = \t1.591\r"
                                "ASTM Yellowness Index = \t1.6\r"
                                "Options Used = \tIlluminant D65 \u00b7 UV by ISO Solar\r"));
    EXPECT_EQ(fake.messages[1].title, "Additional Filter Details");
    EXPECT_EQ(fake.messages[1].icon, MessageIcon::information);
}

// A data file that cannot be read is a missing one: the temporary lens and
// the two-line message with the file and the system's reason, never a crash.
TEST_F(SpectralFormTest, UnreadableDataFileShowsTheTemporaryLens)
{
    for (const auto& [kind, reason] : {std::pair("folder", "it is a folder"), std::pair("ioError", "Input/output error")}) {
        SCOPED_TRACE(kind);
        // A previous iteration may have left either a file link or a folder here, so both are
        // removed before the next one is made.
        QFile::remove(dataPath());
        QDir().rmdir(dataPath());
        // The link points at /proc/self/mem, and reading it is expected to fail with "Input/output
        // error".
        ASSERT_TRUE(std::string(kind) == "folder" ? QDir().mkdir(dataPath())
                                                  : QFile::link("/proc/self/mem", dataPath()));
        // Clears the previous iteration's message, because the open() below replaces the window
        // and loads again.
        fake.messages.clear();
        open();
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].title, "File Read Error");
        EXPECT_TRUE(fake.messages[0].text.endsWith("Kavenda program directory.\r'" + dataPath() + "': " + reason + "\r"))
            << fake.messages[0].text.toStdString();
        EXPECT_EQ(control<QComboBox>("cmbMaterial").currentText(), "No Data Loaded, Temporary Lens Displayed");
        EXPECT_EQ(field("fldLTF"), "90.3");
    }
}

TEST_F(SpectralFormTest, ShippedLibraryOpensQuietlyOnItsFirstFilter)
{
    useDataFile(KAVENDA_SPECTRAL_DATA);
    SpectralForm& form = open();
    // The installed library loads with no message at all.
    EXPECT_TRUE(fake.messages.empty());
    QComboBox& list = control<QComboBox>("cmbMaterial");
    EXPECT_EQ(list.count(), static_cast<int>(form.filters().size()));
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(list.currentText(), QString::fromStdString(form.filters()[0].name));
    EXPECT_EQ(field("fldIndex"), "1.499");
    // The vernier starts at 380 nm, and the transmittance chart is the one shown first.
    EXPECT_EQ(form.selectedWavelength(), 380);
    EXPECT_TRUE(chart().isVisibleTo(&form));
    EXPECT_FALSE(diagram().isVisibleTo(&form));
    EXPECT_EQ(chart().toolTip(), "Drag red vernier line for analysis by wavelength.");
    EXPECT_EQ(diagram().toolTip(), "Click on an Illuminant to select a new Illuminant.");
}

// Names longer than the closed list are whole in its tooltip and in the open
// list, which is as wide as the longest name and scrolls instead of running
// down the screen.
TEST_F(SpectralFormTest, FilterListShowsWholeNamesInABoundedScrollingPopup)
{
    useDataFile(KAVENDA_SPECTRAL_DATA);
    SpectralForm& form = open();
    form.show();
    QComboBox& list = control<QComboBox>("cmbMaterial");
    // The list is longer than kLongListRows, so its popup must scroll.
    ASSERT_GT(list.count(), kLongListRows);
    EXPECT_EQ(list.toolTip(), list.currentText());
    select(3);
    EXPECT_EQ(list.toolTip(), list.itemText(3));
    int widest = 0;
    for (int row = 0; row < list.count(); ++row) {
        EXPECT_EQ(list.itemData(row, Qt::ToolTipRole).toString(), list.itemText(row));
        // Measures each name in the popup's own font to find the width the popup must fit.
        widest = std::max(widest, list.view()->fontMetrics().horizontalAdvance(list.itemText(row)));
    }
    list.showPopup();
    QAbstractItemView& popup = *list.view();
    EXPECT_GE(popup.viewport()->width(), widest) << "the longest name fits";
    // Allows at most one row more than kLongListRows, so the popup height is bounded rather than
    // following the list length.
    EXPECT_LE(popup.height(), (kLongListRows + 1) * popup.sizeHintForRow(0)) << "bounded height";
    EXPECT_TRUE(popup.verticalScrollBar()->isVisible());
    // Closes the popup so it does not outlast the test's window.
    list.hidePopup();
}

TEST_F(SpectralFormTest, DataFileCutShortKeepsItsFiltersWithAOneLineMessage)
{
    useDataFile(QString::fromStdString(fixture("truncated.dat")));
    open();
    ASSERT_EQ(fake.messages.size(), 1u);
    // A cut-short file gives a single line naming the record and why, without the line about the
    // program directory that a missing file adds.
    EXPECT_EQ(fake.messages[0].text, QString(kFileErrorLine) + "\r'" + dataPath()
                                         + "': record 3 ('Cut Short'): the file ends in the middle of this record\r");
    // The records before the cut are kept, and the first of them is shown.
    EXPECT_EQ(control<QComboBox>("cmbMaterial").count(), 2);
    EXPECT_EQ(field("fldLTF"), "90.0");
}

TEST_F(SpectralFormTest, VernierSnapsToTensAndStaysOnThePlot)
{
    open();
    struct Row {
        const char* name;
        double x;
        Qt::MouseButtons buttons;
        int wavelength;
    };
    // The rows run in order, and each move starts from where the previous row left the vernier.
    // The rows that must not move therefore expect 290, where the row before them left it. 384.9
    // rounds to 380 and 385 rounds up to 390. Values past the ends hold at 740 or 290.
    const Row rows[] = {
        {"384.9 rounds down", 384.9, Qt::LeftButton, 380},
        {"385 rounds up", 385.0, Qt::LeftButton, 390},
        {"beyond 740 holds at 740", 755.0, Qt::LeftButton, 740},
        {"below 290 holds at 290", 262.0, Qt::LeftButton, 290},
        {"right button moves nothing", 500.0, Qt::RightButton, 290},
        {"both buttons move nothing", 500.0, Qt::LeftButton | Qt::RightButton, 290},
        {"the chart's very edge moves nothing", 760.0, Qt::LeftButton, 290},
        {"500 nm", 501.0, Qt::LeftButton, 500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dragVernier(row.x, row.buttons);
        EXPECT_EQ(window->selectedWavelength(), row.wavelength);
        // The field shows three digits, zero-padded by arg's width and fill.
        EXPECT_EQ(field("fldWavelength"), QString("%1").arg(row.wavelength, 3, 10, QChar('0')));
        EXPECT_TRUE(colourNear(chart(), row.wavelength, 0.5, kRed, 1));
    }
    // At 500 nm the lens passes 90.065 % and the eye sees 0.323 x 109.354 x
    // 0.90065 / 103.5206 = 30.7 % of the daylight peak.
    EXPECT_EQ(field("fldSpectral"), "90.1");
    EXPECT_EQ(field("fldLuminous"), "30.7");
}

TEST_F(SpectralFormTest, VernierFollowsARealDrag)
{
    open();
    PlotSurface& plot = chart();
    const QPointF at = plot.toPixels(600.0, 0.5);
    // A move event carries no button of its own, but the held left button is given in the buttons
    // argument, as during a drag.
    QMouseEvent move(QEvent::MouseMove, at, plot.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent delivers the event at once, so the pixel position is mapped back to 600 nm before
    // the check.
    QApplication::sendEvent(&plot, &move);
    EXPECT_EQ(window->selectedWavelength(), 600);
}

TEST_F(SpectralFormTest, ChoosingAnotherFilterKeepsTheVernier)
{
    useFilters(testFilters());
    open();
    // The vernier is set on the temporary lens first. The grey filter chosen afterwards must read
    // its 50 % at that same 620 nm.
    dragVernier(620.0);
    select(grey);
    EXPECT_EQ(field("fldWavelength"), "620");
    EXPECT_EQ(field("fldSpectral"), "50.0");
    // The vernier is a vertical line, so a point at any height on it finds red.
    EXPECT_TRUE(colourNear(chart(), 620.0, 0.25, kRed, 1));
}

TEST_F(SpectralFormTest, UvStandardRenamesTheUvRows)
{
    open();
    const auto checkStandard = [this](const char* option) {
        changeOptions(
            [option](DlgSpectral& dialog) { dialog.findChild<QRadioButton*>(option)->setChecked(true); });
    };
    // optStandard1 selects the mean UV weighting and optStandard0 the solar one, and each choice
    // renames both UV rows.
    checkStandard("optStandard1");
    EXPECT_EQ(field("lblUVA"), "Mean UVA Trans.");
    EXPECT_EQ(field("lblUVB"), "Mean UVB Trans.");
    checkStandard("optStandard0");
    EXPECT_EQ(field("lblUVA"), "Solar UVA Trans.");
    EXPECT_EQ(field("lblUVB"), "Solar UVB Trans.");
}

TEST_F(SpectralFormTest, ClickOnAMarkerPicksItsIlluminant)
{
    open();
    // Shows the diagram, where clicks pick illuminants.
    control<QRadioButton>("optChart1").click();
    const Illuminant& d50 = illuminantTable[2];
    // A click 0.01 off D50's white point in both x and y still picks D50, index 2.
    emit diagram().mouseDown(Qt::LeftButton, Qt::NoModifier, d50.whiteX + 0.01, d50.whiteY - 0.01);
    EXPECT_EQ(dlgSpectral().illuminant(), 2);
    EXPECT_EQ(field("fldIlluminant"), "D50");

    // Far from every marker: recalculated, illuminant kept.
    emit diagram().mouseDown(Qt::LeftButton, Qt::NoModifier, 0.9, 0.9);
    EXPECT_EQ(dlgSpectral().illuminant(), 2);

    // On E, then between D50 and E, nearer D50 (0.0137 against 0.0143).
    emit diagram().mouseDown(Qt::LeftButton, Qt::NoModifier, 0.3333, 0.3333);
    EXPECT_EQ(field("fldIlluminant"), "E");
    emit diagram().mouseDown(Qt::LeftButton, Qt::NoModifier, 0.340, 0.346);
    EXPECT_EQ(field("fldIlluminant"), "D50");

    // Only the left button picks.
    emit diagram().mouseDown(Qt::RightButton, Qt::NoModifier, 0.44758, 0.40745);
    EXPECT_EQ(field("fldIlluminant"), "D50");
}

TEST_F(SpectralFormTest, LuminousCurveAndLegendFollowTheCheckBox)
{
    open();
    dragVernier(500.0);
    // Legend box: white inside it; the luminous curve green at 500 nm.
    EXPECT_EQ(chart().colorAt(395.0, 0.845), QColor(Qt::white));
    EXPECT_TRUE(colourNear(chart(), 500.0, 0.307, kGreen));

    changeOptions(
        [](DlgSpectral& dialog) { dialog.findChild<QCheckBox*>("chkLuminous")->setChecked(false); });
    EXPECT_EQ(chart().colorAt(395.0, 0.845), kPlotAreaGrey);
    // Not one pixel of the luminous curve's green is left anywhere on the chart.
    EXPECT_EQ(pixelsOf(chart().image(), kGreen), 0);
    EXPECT_EQ(field("fldLuminous"), "30.7") << "the wavelength frame still shows it";
}

TEST_F(SpectralFormTest, LineOfPurplesShowsNA)
{
    useFilters(testFilters());
    open();
    select(purple);
    // The colour lies on the line of purples, so it has no dominant wavelength, and the hue shows
    // "NA" while the purity is still given.
    EXPECT_EQ(field("fldHue"), "NA");
    EXPECT_EQ(field("fldPurity"), "93.5");
    // The label stands left of the boundary point (0.282, 0.055) at
    // (0.202, 0.075) in red; the red cross at the colour begins at x 0.259.
    const PlotSurface& plot = diagram();
    int red = 0;
    // Scans only x below 0.245, left of where the cross begins at 0.259. Any red found here is the
    // label, not the cross.
    for (double x = 0.202; x < 0.245; x += 0.002) {
        for (double y = 0.04; y < 0.075; y += 0.002)
            red += plot.colorAt(x, y) == kRed;
    }
    EXPECT_GT(red, 0);
}

// A filter that passes no visible light has no colour: the box says so, the
// list shows that filter, its material constants stand and every result of
// the filter before it is gone, from the rows, both charts, the vernier
// frame and the Details. The next filter calculates again.
TEST_F(SpectralFormTest, CalculationErrorShowsNoResultOfTheFilterBefore)
{
    useFilters(testFilters());
    open();
    select(opaque);
    ASSERT_EQ(fake.messages.size(), 1u);
    // calcErrorText puts together the failing routine's name and the reason as the message shows
    // them.
    EXPECT_EQ(fake.messages[0].text, calcErrorText("calcLens", "The filter passes no light between 380 and 780 nm."));
    EXPECT_EQ(fake.messages[0].title, "Invalid Calculation");
    EXPECT_EQ(control<QComboBox>("cmbMaterial").currentText(), "Opaque in the Visible");

    // An em dash stands in each field whose result is gone. The material constants still show the
    // lens's own values.
    const QString dash = QString::fromUtf8("\u2014");
    const std::pair<const char*, QString> shown[] = {
        {"fldIndex", "1.586"}, {"fldAbbe", "30"},      {"fldDensity", "1.20"},  {"fldIlluminant", "D65"},
        {"fldLTF", dash},      {"fldUVA", dash},        {"fldBLT", dash},        {"fldCategory", dash},
        {"fldHue", dash},      {"fldCIEx", dash},       {"fldWavelength", dash}, {"fldSpectral", dash},
        {"fldLuminous", dash}, {"fldIndexWave", dash},  {"fldSigR", dash},       {"fldSigB", dash},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(field(name), text) << name;
    EXPECT_TRUE(showsOnlyNoResultsLine(chart().image()));
    EXPECT_TRUE(showsOnlyNoResultsLine(diagram().image()));

    // With no chart to move over, a drag brings back neither a result nor a vernier.
    dragVernier(450.0);
    EXPECT_EQ(field("fldSpectral"), dash) << "no chart for the vernier";
    EXPECT_TRUE(showsOnlyNoResultsLine(chart().image()));

    control<QPushButton>("cmdDetails").click();
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[1].text,
              QString::fromUtf8("Bare Substrate Reflectance = \t\u2014\rMercury e Refractive Index = \t\u2014\r"
                                "ASTM Yellowness Index = \t\u2014\r"
                                "Options Used = \tIlluminant D65 \u00b7 UV by ISO Solar\r"
                                "Calculation Failed = \tThe filter passes no light between 380 and 780 nm.\r"));

    select(grey);
    // The grey filter calculates without a new message. Its vernier is at 380, because the drag at
    // 450 made while the results were gone was not kept.
    EXPECT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(field("fldLTF"), "50.0");
    EXPECT_EQ(field("fldWavelength"), "380") << "the vernier where it stood on the last filter";
    EXPECT_FALSE(showsOnlyNoResultsLine(chart().image()));
}

TEST_F(SpectralFormTest, SaveWritesTheTransmittanceChartWithoutTheVernier)
{
    open();
    const QString path = directory.filePath("chart.bmp");
    // The fake save dialog answers with this path.
    fake.fileAnswers.push_back(path);
    control<QPushButton>("cmdSave").click();
    // The only message is the missing-file message from start-up, so saving adds none.
    EXPECT_TRUE(fake.messages.size() == 1u) << "only the start-up message";
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    const QPoint vernier = chart().toPixels(380.0, 0.5).toPoint();
    // The saved image has no red at the vernier, while the screen chart has it back, checked at
    // the exact pixel with a reach of 0.
    EXPECT_NE(saved.pixelColor(vernier), kRed);
    EXPECT_TRUE(colourNear(chart(), 380.0, 0.5, kRed, 0)) << "the screen chart has it again";
}

TEST_F(SpectralFormTest, SaveWritesTheChromaticityChartAsShown)
{
    open();
    control<QRadioButton>("optChart1").click();
    const QString path = directory.filePath("diagram.bmp");
    fake.fileAnswers.push_back(path);
    control<QPushButton>("cmdSave").click();
    QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    // Both images are converted to RGB32 so that the pixels are compared rather than the formats
    // the BMP was read back in.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              diagram().image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(SpectralFormTest, LoadAppendsUserFiltersAndCountsThem)
{
    useFilters(testFilters());
    open();
    select(grey);
    fake.fileAnswers.push_back(QString::fromStdString(fixture("user_good.csv")));
    control<QPushButton>("cmdLoad").click();

    ASSERT_EQ(fake.openRequests.size(), 1u);
    const FakeDialogs::FileRequest& request = fake.openRequests[0];
    // The open dialog starts in the user's home folder, with user.csv as its name and the filter
    // written as description|pattern.
    EXPECT_EQ(request.initialDirectory, QDir::homePath()) << "not the program's folder";
    EXPECT_EQ(request.fileName, "user.csv");
    EXPECT_EQ(request.filter, "Comma-Delimited (*.csv)|*.csv");
    EXPECT_EQ(request.defaultExtension, "csv");
    EXPECT_TRUE(request.mustExist);

    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Total lens filters loaded: 2");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::information);
    EXPECT_EQ(fake.messages[0].title, "Lens Filters Loaded");
    QComboBox& list = control<QComboBox>("cmbMaterial");
    // The four filters from the data file plus the two loaded, with the first loaded one at row 4.
    EXPECT_EQ(list.count(), 6);
    EXPECT_EQ(list.itemText(4), "User Clear, CR-39");
    // The rows appended after the current one leave the selection and its results as they were.
    EXPECT_EQ(list.currentIndex(), int(grey)) << "the selection stays";
    EXPECT_EQ(field("fldLTF"), "50.0");

    select(5);
    EXPECT_EQ(field("fldLTF"), "40.0");
}

TEST_F(SpectralFormTest, LoadReportsReadErrorsAndIgnoresCancel)
{
    useFilters(testFilters());
    open();
    // With no answer queued, the fake file dialog returns none, which stands for a cancel here.
    control<QPushButton>("cmdLoad").click();
    EXPECT_TRUE(fake.messages.empty()) << "cancel is silent";

    fake.fileAnswers.push_back(QString::fromStdString(fixture("user_truncated.csv")));
    control<QPushButton>("cmdLoad").click();
    ASSERT_EQ(fake.messages.size(), 1u);
    // The read error is followed by the count of records read before the cut: one, making five
    // rows.
    EXPECT_EQ(fake.messages[0].text,
              QString(kFileErrorLine) + "\r'" + QString::fromStdString(fixture("user_truncated.csv"))
                  + "': record 2 ('User Grey in Percent'): the file ends in the middle of this record\r"
                    "Total lens filters loaded: 1");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::error);
    EXPECT_EQ(fake.messages[0].title, "File Read Error");
    EXPECT_EQ(control<QComboBox>("cmbMaterial").count(), 5);
}

// A named pipe is refused as soon as it is chosen, without being opened:
// with no program writing into it, reading it would wait for ever.
TEST_F(SpectralFormTest, LoadRefusesANamedPipeAtOnce)
{
    useFilters(testFilters());
    open();
    select(grey);
    const QString pipe = directory.filePath("user.csv");
    // A FIFO with no writer blocks on open or read. The refusal must therefore come from the
    // file's type, before any read.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    fake.fileAnswers.push_back(pipe);
    control<QPushButton>("cmdLoad").click();
    ASSERT_EQ(fake.messages.size(), 1u);
    // A refused pipe gives no count line, and the list keeps its four rows.
    EXPECT_EQ(fake.messages[0].text, QString(kFileErrorLine) + "\r'" + pipe + "': it is a named pipe, not a file");
    EXPECT_EQ(fake.messages[0].title, "File Read Error");
    EXPECT_EQ(control<QComboBox>("cmbMaterial").count(), 4);
    EXPECT_EQ(field("fldLTF"), "50.0");
}

// Loading a file that gives an I/O error, a folder, a file in UTF-16 or one
// holding a NUL byte reports a read error naming the file and why, with
// nothing appended, and leaves the window as it was.
TEST_F(SpectralFormTest, LoadOfAnUnreadableFileIsAReadError)
{
    useFilters(testFilters());
    open();
    select(grey);
    const QString utf16 = directory.filePath("utf16.csv");
    QFile file(utf16);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An FF FE byte-order mark followed by 18 bytes, the nine UTF-16 units of "Name,780\n" without
    // the terminator.
    file.write(QByteArray("\xff\xfe") + QByteArray::fromRawData(reinterpret_cast<const char*>(u"Name,780\n"), 18));
    file.close();
    const QString nul = directory.filePath("nul.csv");
    // Giving the length 19 keeps the embedded NUL, which a C string would end at. The header
    // "Name,780\r\n" takes bytes 1 to 10, so the quote, the "A" and the NUL are bytes 11, 12 and
    // 13. That is the "byte 13" the message names.
    std::ofstream(nul.toStdString(), std::ios::binary) << std::string("Name,780\r\n\"A\0B\",1.5", 19);
    const std::pair<QString, QString> rows[] = {
        {"/proc/self/mem", "Input/output error"},
        {directory.path(), "it is a folder"},
        {utf16, "it is written in UTF-16; save it as UTF-8 text"},
        {nul, "it holds a NUL byte on line 2 (byte 13), which a text file never holds"},
    };
    // Each file gives one message that ends with a count of 0. The list stays at four rows and the
    // grey filter stays selected with its 50.0.
    for (const auto& [path, reason] : rows) {
        SCOPED_TRACE(path.toStdString());
        fake.messages.clear();
        fake.fileAnswers.push_back(path);
        control<QPushButton>("cmdLoad").click();
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].text,
                  QString(kFileErrorLine) + "\r'" + path + "': " + reason + "\rTotal lens filters loaded: 0");
        EXPECT_EQ(fake.messages[0].title, "File Read Error");
        EXPECT_EQ(control<QComboBox>("cmbMaterial").count(), 4);
        EXPECT_EQ(field("fldLTF"), "50.0");
    }
}

// The records a load drops are named with why, after the count; the others
// are appended and rated as written.
TEST_F(SpectralFormTest, LoadNamesTheRecordsItDropped)
{
    useFilters(testFilters());
    open();
    // A record of one value, another at one sample, `samples` transmittances long.
    const auto record = [](const std::string& name, const std::string& value, int at = -1,
                           const std::string& odd = "", int samples = kSampleCount) {
        // Each record holds a quoted name, index 1.5, Abbe 58 and density 1.32, then the samples.
        // The sample at `at` is replaced by `odd`.
        std::string text = "\"" + name + "\",1.5,58,1.32";
        for (int i = 0; i < samples; ++i)
            text += "," + (i == at ? odd : value);
        return text + "\n";
    };
    // sampleAt gives the index of the 500 nm sample. The message names 495 nm as the sample beside
    // it, one step lower.
    const int at500 = sampleAt(500.0);
    // "Short" has one sample fewer, so 4 + 100 = 104 fields where 105 are needed. The blank line
    // is not counted as a record, which makes "Mixed" record 5.
    const std::string text = "Name,Index,Abbe,Density,280,...,780\n" + record("Grey 40%", "40")
                             + record("Letter", "40", at500, "4O") + record("Short", "40", -1, "", kSampleCount - 1)
                             + "\n" + record("Grey 0.45", "0.45") + record("Mixed", "0.45", at500, "45");
    const QString path = directory.filePath("spoiled.csv");
    std::ofstream(path.toStdString(), std::ios::binary) << text;
    fake.fileAnswers.push_back(path);
    control<QPushButton>("cmdLoad").click();

    ASSERT_EQ(fake.messages.size(), 1u);
    // The count comes first, then each dropped record with its number, its name and the reason.
    EXPECT_EQ(fake.messages[0].text,
              "Total lens filters loaded: 2\r"
              "Record 2 ('Letter') dropped: the transmittance at 500 nm is '4O', not a number\r"
              "Record 3 ('Short') dropped: it has 104 fields where a record has 105\r"
              "Record 5 ('Mixed') dropped: it is written partly in per cent and partly in fractions: 45 at 500 nm "
              "beside 0.45 at 495 nm");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::information);
    EXPECT_EQ(fake.messages[0].title, "Lens Filters Loaded");
    QComboBox& list = control<QComboBox>("cmbMaterial");
    ASSERT_EQ(list.count(), 6);
    EXPECT_EQ(list.itemText(5), "Grey 0.45");
    select(4);
    // "Grey 40%" and "Grey 0.45" both rate at their written level, so per cent and fractions are
    // each read as written.
    EXPECT_EQ(field("fldLTF"), "40.0");
    select(5);
    EXPECT_EQ(field("fldLTF"), "45.0");
}

// A lab's file in per cent, with UV readings below 1 %, shows the same UV
// ratings as the same readings written as fractions.
TEST_F(SpectralFormTest, LoadReadsPerCentRecordsWhole)
{
    useFilters(testFilters());
    open();
    fake.fileAnswers.push_back(KAVENDA_MEASURED_FILTERS);
    control<QPushButton>("cmdLoad").click();
    ASSERT_EQ(fake.messages.size(), 1u);
    // All three records of the measured file load, and none is dropped.
    EXPECT_EQ(fake.messages[0].text, "Total lens filters loaded: 3");
    select(4);
    // examples/measured.csv, Lab 01: a UVA transmittance of 5.29 % and the
    // 2 % cut-off at 356.7 nm, as its fraction twin rates.
    EXPECT_EQ(field("fldUVA"), "5.3");
    EXPECT_EQ(field("fldCut"), "357");
    EXPECT_EQ(field("fldLTF"), "73.3");
}

TEST_F(SpectralFormTest, ChartOptionsSwapChartsAndFrames)
{
    SpectralForm& form = open();
    // The diagram swaps in with the Q values frame. The chart and its wavelength frame hide
    // together.
    control<QRadioButton>("optChart1").click();
    EXPECT_TRUE(diagram().isVisibleTo(&form));
    EXPECT_TRUE(control<QGroupBox>("frmQvalues").isVisibleTo(&form));
    EXPECT_FALSE(chart().isVisibleTo(&form));
    EXPECT_FALSE(control<QGroupBox>("frmWavelength").isVisibleTo(&form));
    control<QRadioButton>("optChart0").click();
    EXPECT_TRUE(chart().isVisibleTo(&form));
    EXPECT_FALSE(diagram().isVisibleTo(&form));
}

// The chart behind the other is drawn when it comes forward, in the state
// the window has then: the same picture as one drawn while it was in front.
TEST_F(SpectralFormTest, ChartBehindShowsTheLatestStateWhenItComesForward)
{
    SpectralForm& form = open();
    form.show();
    select(1);
    dragVernier(600.0);
    control<QRadioButton>("optChart1").click();
    // grab() renders the widget as it stands, so this image is what the diagram shows when it
    // comes forward after the change it missed.
    const QImage diagramShown = diagram().grab().toImage();
    select(2);
    control<QRadioButton>("optChart0").click();
    const QImage chartShown = chart().grab().toImage();

    // A second window makes each change while the affected chart is in front. Its pictures must
    // equal the ones drawn late in the first window.
    SpectralForm inFront;
    inFront.findChild<QRadioButton*>("optChart1")->click();
    inFront.findChild<QComboBox*>("cmbMaterial")->setCurrentIndex(1);
    EXPECT_EQ(diagramShown, inFront.findChild<PlotSurface*>("picCIE")->grab().toImage());
    inFront.findChild<QRadioButton*>("optChart0")->click();
    emit inFront.findChild<PlotSurface*>("picChart")->mouseMove(Qt::LeftButton, Qt::NoModifier, 600.0, 0.5);
    inFront.findChild<QComboBox*>("cmbMaterial")->setCurrentIndex(2);
    EXPECT_EQ(chartShown, inFront.findChild<PlotSurface*>("picChart")->grab().toImage());
    // The first window's vernier stays at 600 through the filter change and both swaps.
    EXPECT_EQ(field("fldWavelength"), "600");
}

// The faded photochromic draws its activated companion dashed; a filter
// without a companion draws none.
TEST_F(SpectralFormTest, CompanionCurveIsDrawnForPhotochromics)
{
    useDataFile(KAVENDA_SPECTRAL_DATA);
    SpectralForm& form = open();
    // The first library entry is not one of a pair, so no companion blue shows.
    EXPECT_EQ(pixelsOf(chart().image(), kCompanionBlue), 0);
    int faded = -1;
    // Finds the first faded entry, which points forward by 1. Its activated partner is at the next
    // row.
    for (std::size_t i = 0; i < form.filters().size() && faded < 0; ++i) {
        if (form.filters()[i].companionOffset == 1)
            faded = static_cast<int>(i);
    }
    ASSERT_GE(faded, 0);
    select(faded);
    EXPECT_GT(pixelsOf(chart().image(), kCompanionBlue), 100);
    select(faded + 1);
    EXPECT_GT(pixelsOf(chart().image(), kCompanionBlue), 100) << "and the activated draws the faded";
}

TEST_F(SpectralFormTest, ChromaticityChartMarksTheColour)
{
    open();
    // The red cross at the temporary lens's colour (0.3138, 0.3314) and the
    // gamut picture behind the chart: green above the middle.
    EXPECT_TRUE(colourNear(diagram(), 0.3138 + 0.015, 0.3314, kRed, 1));
    const QColor green = diagram().colorAt(0.25, 0.55);
    // Inside the locus above the middle, green outweighs both red and blue.
    EXPECT_GT(green.green(), green.red());
    EXPECT_GT(green.green(), green.blue());
}

TEST_F(SpectralFormTest, ResetRestoresTheStartUpOptions)
{
    open();
    DlgSpectral& dialog = dlgSpectral();
    // Every option is set away from its start-up value, so the reset has something to undo on
    // each.
    dialog.setIlluminant(3);
    dialog.findChild<QRadioButton*>("optStandard1")->setChecked(true);
    dialog.findChild<QCheckBox*>("chkLuminous")->setChecked(false);
    dialog.resetButton()->click();
    EXPECT_EQ(dialog.illuminant(), 0);
    EXPECT_EQ(dialog.uvStandard(), UvStandard::isoSolar);
    EXPECT_TRUE(dialog.showLuminous());
    EXPECT_EQ(dialog.windowTitle(), "Spectral Analysis Options");
    EXPECT_EQ(dialog.findChild<QRadioButton*>("optIlluminant3")->text(),
              "F2 - Cool Fluorescent, 4230\u00b0K");
}

// The gamut picture: 24-bit, 497 x 457, white outside the locus, white at
// D65, saturated towards the locus.
// "Grey 50%" pinned, then "Blue and Red" chosen: the flat pinned curve and
// the neutral pinned colour stay in dashed grey under the live ones.
class SpectralPinTest : public SpectralFormTest {
protected:
    void SetUp() override
    {
        SpectralFormTest::SetUp();
        useFilters(testFilters());
        open();
        select(grey);
        // Nothing pinned shows before the pin, so the pixels counted afterwards come from it.
        ASSERT_EQ(pinnedPixels(chart()), 0);
        // Pins the grey filter, then chooses the purple one, so the live and pinned curves differ
        // across the blocked band.
        triggerAction(*window, "Pin for Comparison");
        select(purple);
    }
};

TEST_F(SpectralPinTest, ChartsShowThePinnedFilterUnderTheLiveOne)
{
    // The pinned 50 % line across the band the live filter blocks.
    EXPECT_GT(pixelsIn(chart(), QRectF(QPointF(480.0, 0.52), QPointF(600.0, 0.48)), kPinnedGrey), 40);
    // The live spectral curve, and the luminous curve over it, at zero.
    EXPECT_TRUE(colourNear(chart(), 540.0, 0.0, kGreen, 1));
    // Legend text shows below the plot area, where y is negative.
    EXPECT_GT(legendTextIn(chart(), QRectF(QPointF(256.0, -0.16), QPointF(500.0, -0.2))), 5);
    // The neutral filter's colour lies near the D65 white point (0.3127, 0.3290).
    EXPECT_GT(pixelsIn(diagram(), QRectF(QPointF(0.28, 0.335), QPointF(0.35, 0.325)), kPinnedGrey), 5);
    EXPECT_GT(legendTextIn(diagram(), QRectF(QPointF(-0.087, -0.062), QPointF(0.4, -0.1))), 5);
}

TEST_F(SpectralPinTest, ClearRemovesThePinFromBothCharts)
{
    // Clearing the pin removes the grey from both the chart and the diagram.
    triggerAction(*window, "Clear Pin");
    EXPECT_EQ(pinnedPixels(chart()), 0);
    EXPECT_EQ(pixelsIn(diagram(), QRectF(QPointF(0.28, 0.335), QPointF(0.35, 0.325)), kPinnedGrey), 0);
}

TEST_F(SpectralPinTest, ContextMenusOfBothChartsOfferCopyPinAndClear)
{
    for (PlotSurface* plot : {&chart(), &diagram()}) {
        // Each chart carries the same four actions, in this order.
        ASSERT_EQ(plot->actions().size(), 4);
        EXPECT_EQ(plot->actions()[0]->text(), "Copy Results");
        EXPECT_EQ(plot->actions()[1]->text(), "Copy Plot");
        EXPECT_EQ(plot->actions()[2]->text(), "Pin for Comparison");
        EXPECT_EQ(plot->actions()[3]->text(), "Clear Pin");
    }
}

TEST_F(SpectralPinTest, DetailsListPinnedAndCurrentSideBySide)
{
    control<QPushButton>("cmdDetails").click();
    ASSERT_EQ(fake.messages.size(), 1u);
    // With a pin, Details gains a header row, and each line gives the pinned value and then the
    // current one, separated by a tab.
    EXPECT_EQ(fake.messages[0].text, "\tPinned\tCurrent\r"
                                     "Bare Substrate Reflectance = \t9.8%\t9.8%\r"
                                     "Mercury e Refractive Index = \t1.591\t1.591\r"
                                     "ASTM Yellowness Index = \t-0.0\t-497.6\r"
                  + QString::fromUtf8("Options Used = \tIlluminant D65 \u00b7 UV by ISO Solar\tIlluminant D65 "
                                      "\u00b7 UV by ISO Solar\r"));
}

TEST_F(SpectralPinTest, SavedChartContainsThePin)
{
    const QImage saved = saveWithButton(control<QPushButton>("cmdSave"), fake, "chart.png");
    ASSERT_FALSE(saved.isNull());
    // The saved image keeps the pinned grey, unlike the vernier, which a save leaves out.
    EXPECT_GT(pinnedPixels(saved), 100);
}

TEST(ChromaticityPicture, DrawsTheGamutToTheChartsMapping)
{
    const QImage& picture = chromaticityPicture();
    // The size and the 24-bit depth are checked. The two corners and (450, 50) lie outside the
    // locus and are white.
    EXPECT_EQ(picture.size(), QSize(497, 457));
    EXPECT_EQ(picture.depth(), 24);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(496, 456), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(450, 50), QColor(Qt::white));

    // Pixel (186, 270) holds x 0.3127, y 0.3290, the D65 white point.
    const QColor white = picture.pixelColor(186, 270);
    EXPECT_GE(std::min({white.red(), white.green(), white.blue()}), 245);
    // Near the red corner (377, 298) and below the green tip (79, 51).
    const QColor red = picture.pixelColor(365, 295);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 80);
    const QColor green = picture.pixelColor(100, 80);
    EXPECT_GT(green.green(), 200);
    EXPECT_LT(green.red(), 80);
}

// The picture is filled row by row; every pixel must be the one a test of
// its own centre against the whole locus gives.
TEST(ChromaticityPicture, EveryPixelIsItsCentresOwnColour)
{
    const QImage& picture = chromaticityPicture();
    int differing = 0;
    for (int row = 0; row < picture.height(); ++row) {
        // Each pixel centre maps linearly. Columns run from x −0.1 to 1.0 and rows from y 0.95 at
        // the top to −0.1 at the bottom. For example, column 186 gives x = −0.1 + 186.5 × 1.1 /
        // 497 ≈ 0.3128, and row 270 gives y = 0.95 − 270.5 × 1.05 / 457 ≈ 0.3285.
        const double y = 0.95 + (row + 0.5) * (-0.1 - 0.95) / picture.height();
        for (int column = 0; column < picture.width(); ++column) {
            const double x = -0.1 + (column + 0.5) * (1.0 + 0.1) / picture.width();
            QColor expected(Qt::white);
            if (insideSpectralLocus(x, y)) {
                const Rgb8 color = chromaticityColor(x, y);
                expected = QColor(color.red, color.green, color.blue);
            }
            // Counts mismatches rather than stopping at the first, so one failure reports how many
            // pixels differ.
            differing += picture.pixelColor(column, row) != expected;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace kavenda
