#include "app/main_form.h"
#include "tests/app/menu_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/pin_pixels.h"
#include "tests/support/vector_files.h"
#include "ui/analysis_window.h"
#include "ui/plot_surface.h"
#include "ui/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Copy puts every result a window shows on the clipboard as
// "caption<TAB>value<TAB>unit" lines, the texts as the screen shows them;
// Copy Plot puts the plot there as the image and the SVG drawing Save writes.

namespace kavenda {
namespace {

using kavenda::PrintTo;

struct CopyCase {
    const char* name;
    WindowId window;
    const char* option;  // a radio button clicked first, or null
    // A few lines the window shows as it opens: CR-39's catalogue entry
    // (n = 1.499, V = 58, 1.32 g/cc), starting entries read back, and
    // values worked by hand where noted.
    QStringList knownLines;
    const char* plot;       // the plot Copy Plot puts on the clipboard
    QStringList plotTexts;  // texts the plot's SVG drawing holds
};

QStringList clipboardLines()
{
    return QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
}

// The result values on screen, found by their names apart from the list
// that Copy reads: visible labels named fld..., read-only fields named
// txtFld..., and the line of the options used.
QStringList valuesOnScreen(QWidget& window)
{
    QStringList values;
    for (QLabel* label : window.findChildren<QLabel*>())
        if ((label->objectName().startsWith("fld") || label->objectName() == "lblOptionsUsed")
            && label->isVisibleTo(&window))
            values << label->text();
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        if (field->objectName().startsWith("txtFld") && field->isVisibleTo(&window))
            values << field->text();
    values.sort();
    return values;
}

class CopyTest : public MenuFixture<::testing::TestWithParam<CopyCase>> {
protected:
    AnalysisWindow& open()
    {
        menu.show();
        AnalysisWindow& window = menu.openAnalysis(GetParam().window);
        if (GetParam().option)
            window.findChild<QRadioButton*>(GetParam().option)->click();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QGuiApplication::clipboard()->clear();
        return window;
    }

    static void press(AnalysisWindow& window, Qt::KeyboardModifiers modifiers)
    {
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(target, Qt::Key_C, modifiers);
    }
};

TEST_P(CopyTest, CtrlCCopiesEveryShownResultAsTheScreenShowsIt)
{
    AnalysisWindow& window = open();
    press(window, Qt::ControlModifier);
    const QStringList lines = clipboardLines();
    ASSERT_FALSE(lines.isEmpty());
    // A field that shows its unit after its number ("53.5 mm", "+0.8%") is
    // copied as number and unit: joined again, they are what the screen shows.
    const QStringList onScreen = valuesOnScreen(window);
    QStringList values;
    for (const QString& line : lines) {
        EXPECT_EQ(line.count('\t'), 2) << line.toStdString();
        const QString value = line.section('\t', 1, 1);
        const QString unit = line.section('\t', 2, 2);
        if (onScreen.contains(value + ' ' + unit))
            values << value + ' ' + unit;
        else if (onScreen.contains(value + unit))
            values << value + unit;
        else
            values << value;
    }
    values.sort();
    EXPECT_EQ(values, onScreen);
    for (const QString& known : GetParam().knownLines)
        EXPECT_TRUE(lines.contains(known)) << known.toStdString() << " in\n"
                                           << lines.join('\n').toStdString();
}

TEST_P(CopyTest, PanelMenuCopiesWhatCtrlCCopies)
{
    AnalysisWindow& window = open();
    press(window, Qt::ControlModifier);
    const QString byKeys = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->clear();
    const auto* panel = window.findChild<QGroupBox*>();
    for (QGroupBox* frame : window.findChildren<QGroupBox*>())
        if (frame->contextMenuPolicy() == Qt::ActionsContextMenu && frame->isVisibleTo(&window))
            panel = frame;
    ASSERT_NE(panel, nullptr);
    QAction* copy = nullptr;
    for (QAction* action : panel->actions())
        if (action->text() == "Copy Results")
            copy = action;
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), byKeys);
}

// With a pin set, the image is the bitmap Save writes: the save form, pin included.
TEST_P(CopyTest, CtrlShiftCCopiesThePlotAsImageAndSvg)
{
    AnalysisWindow& window = open();
    const auto* plot = window.findChild<PlotSurface*>(GetParam().plot);
    ASSERT_NE(plot, nullptr);
    triggerAction(window, "Pin for Comparison");
    QTemporaryDir directory;
    const QString bitmap = directory.filePath("saved.bmp");
    fake.fileAnswers.push_back(bitmap);
    window.saveButton()->click();

    press(window, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QImage image = qvariant_cast<QImage>(copied->imageData());
    EXPECT_EQ(image.size(), plot->image().size());
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), QImage(bitmap).convertToFormat(QImage::Format_RGB32));

    const QString svg = directory.filePath("copied.svg");
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(copied->data("image/svg+xml"));
    file.close();
    const QStringList texts = svgTexts(svg);
    for (const QString& label : GetParam().plotTexts)
        EXPECT_TRUE(texts.contains(label)) << label.toStdString() << " in " << texts.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnalysis, CopyTest,
    ::testing::Values(
        CopyCase{"optical", WindowId::opticalForm, nullptr,
                 {"Lens Power\t+2.00\tD", "Lens Diameter\t60.0\tmm", "Refractive Index\t1.499\tHe d",
                  "Abbe Value\t58\tHe d", "Material Density\t1.32\tg/cc", "Vertex Distance\t13.5\tmm"},
                 "picLens", {"Power Error (D)", "Tan", "Sag"}},
        CopyCase{"spectralTransmittance", WindowId::spectralForm, nullptr,
                 {"Refractive Index\t1.499\tHe d", "Abbe Value\t58\tHe d", "Standard Illuminant\tD65\t",
                  "Selected Wavelength\t380\tnm"},
                 "picChart", {"Wavelength (nm)", "Spectral", "Luminous"}},
        // A nearly clear lens under D65 sits by the illuminant's white point
        // (x = 0.3127); the Q-values of a neutral filter are 1.
        CopyCase{"spectralChromaticity", WindowId::spectralForm, "optChart1",
                 {"Chromaticity x Coord.\t0.313\t", "Red Signal Q-value\t1.00\t"}, "picCIE", {"CIE 1931"}},
        // Plano on both eyes: no new power and no prism at the reading point.
        CopyCase{"prescription", WindowId::prescriptionForm, nullptr,
                 {"OD New Sphere\t+0.00\t", "OD New Cylinder\tSph\t", "OS Prism at Reading\t0.00 BU\t",
                  "OS Vertical Mag\t+0.8\t%"},
                 "picJob", {"Dec Hor", "Dec Ver"}},
        // A thin equiconvex +3.00 D lens of n = 1.499: r = 2 (n - 1) / F = 332.7 mm,
        // its principal planes at the lens.
        CopyCase{"geometrical", WindowId::geometricalForm, nullptr,
                 {"Equivalent Power\t+3.00\tD", "First Principal Plane\t+0.0\tmm", "Surface Radius\t+332.7\tmm"},
                 "picElements", {"Distance (m)"}},
        CopyCase{"tscherning", WindowId::tscherningForm, nullptr,
                 {"Lens Material Index\t1.499\tHe d", "Surface Curve Index\t1.499\t",
                  "Object Distance\tInfinity\tcm"},
                 "picChart", {"Focal Power (D)", "Front (D)"}},
        // No point analysed before the pointer comes over the lens: no values.
        CopyCase{"progressive", WindowId::progressiveForm, nullptr,
                 {"Add Power\t+2.00\tD", "Lens X Coordinate\t\u2014\tmm", "Astigmatism Axis\t\u2014\t\u00b0"},
                 "picPlot", {"Add Power"}}),
    rowName);

}  // namespace
}  // namespace kavenda
