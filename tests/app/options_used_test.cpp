/*
 * Checks, for each window with an options dialog, the line naming the options its results were
 * worked out with, and the notice after a close-box reset. Each OptionsCase gives a window, a
 * lambda that changes the open dialog, and the line expected before and after that change. The
 * action pushed onto fake.modalActions plays the user in the next modal dialog, so clicking
 * cmdOptions runs it and gets Accepted or Rejected back. The first test follows the changed line
 * into the window, Copy's clipboard text and any Details message. The second closes by the close
 * box and expects the start-up line plus a notice that the next OK removes.
 */
#include "app/main_form.h"
#include "prescription/dlg_prescription.h"
#include "progressive/dlg_progressive.h"
#include "singlevision/dlg_optical.h"
#include "spectral/dlg_spectral.h"
#include "tests/app/menu_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/print_qstring.h"
#include "ui/analysis_window.h"
#include "ui/slider.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

// Each window with an options dialog names, in a line of its own, the
// options its numbers were worked out with; Copy and the Details carry the
// same line; and after the dialog's close box put its start-up settings
// back, a notice says so until the next recalculation.

namespace kavenda {
namespace {

using kavenda::PrintTo;

// One row per options dialog; each row runs both tests below.
struct OptionsCase {
    const char* name;
    WindowId window;
    // Changes settings of the open dialog, as a user would.
    std::function<void(QDialog&)> change;
    // startLine is the expected text of lblOptionsUsed on opening and after a close-box reset;
    // changedLine is the expected text once change has run and OK was pressed.
    QString startLine;
    QString changedLine;
    bool details;  // whether the window has a Details box
};

// MenuFixture supplies the menu and the fake dialogs used by every helper here.
class OptionsUsedTest : public MenuFixture<::testing::TestWithParam<OptionsCase>> {
protected:
    // The menu is shown before the window is opened through it, and the reference returned is that
    // opened window.
    AnalysisWindow& open()
    {
        menu.show();
        return menu.openAnalysis(GetParam().window);
    }

    // Options, with the dialog changed and then closed by OK or by the close box.
    void options(AnalysisWindow& window, bool closeBox)
    {
        // GetParam() is static in gtest, so the lambda needs no this and captures only closeBox.
        fake.modalActions.push_back([closeBox](QDialog& dialog) {
            GetParam().change(dialog);
            if (closeBox) {
                // Closing before returning Rejected takes the dialog's own close path, as the
                // close box would, rather than a plain cancel.
                dialog.close();
                return int(QDialog::Rejected);
            }
            return int(QDialog::Accepted);
        });
        window.findChild<QPushButton*>("cmdOptions")->click();
    }

    static QString line(AnalysisWindow& window)
    {
        const auto* label = window.findChild<QLabel*>("lblOptionsUsed");
        // A missing label yields placeholder text, so EXPECT_EQ reports a readable mismatch
        // instead of dereferencing null.
        return label ? label->text() : QString("(no line of the options used)");
    }
    static bool noticeShown(AnalysisWindow& window)
    {
        const auto* notice = window.findChild<QLabel*>("lblOptionsReset");
        // isVisibleTo(&window) asks whether the notice would show with its window, whether or not
        // the window itself is on screen.
        return notice && notice->isVisibleTo(&window);
    }
};

TEST_P(OptionsUsedTest, NamesTheOptionsOfEveryRecalculationInTheWindowCopyAndDetails)
{
    AnalysisWindow& window = open();
    EXPECT_EQ(line(window), GetParam().startLine);
    EXPECT_FALSE(noticeShown(window));

    options(window, false);
    EXPECT_EQ(line(window), GetParam().changedLine);
    EXPECT_FALSE(noticeShown(window));

    window.copyAction()->trigger();
    // Clipboard rows are tab-separated and end in a tab before the newline; the options line must
    // be the last row.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("Options Used\t" + GetParam().changedLine + "\t\n"))
        << QGuiApplication::clipboard()->text().toStdString();
    if (GetParam().details) {
        fake.messages.clear();
        window.findChild<QPushButton*>("cmdDetails")->click();
        ASSERT_EQ(fake.messages.size(), 1u);
        // Details separates name and value with " = \t" and ends lines with a carriage return,
        // unlike the clipboard.
        EXPECT_TRUE(fake.messages[0].text.endsWith("Options Used = \t" + GetParam().changedLine + "\r"))
            << fake.messages[0].text.toStdString();
    }
}

// The user changes settings and closes the dialog with its close box: the
// start-up settings come back, the line names them and the notice says so,
// once; the next recalculation (OK, here) takes the notice away.
TEST_P(OptionsUsedTest, CloseBoxResetIsSaidOnceUntilTheNextRecalculation)
{
    AnalysisWindow& window = open();
    options(window, false);
    ASSERT_EQ(line(window), GetParam().changedLine);

    options(window, true);
    EXPECT_EQ(line(window), GetParam().startLine);
    ASSERT_TRUE(noticeShown(window));
    EXPECT_EQ(window.findChild<QLabel*>("lblOptionsReset")->text(), "Options reset to start-up settings");

    // An OK with nothing changed keeps the start-up settings, so the line stays startLine, yet it
    // counts as a recalculation and must clear the notice.
    fake.modalActions.push_back([](QDialog&) { return int(QDialog::Accepted); });
    window.findChild<QPushButton*>("cmdOptions")->click();
    EXPECT_EQ(line(window), GetParam().startLine);
    EXPECT_FALSE(noticeShown(window));
}

INSTANTIATE_TEST_SUITE_P(
    EveryOptionsDialog, OptionsUsedTest,
    ::testing::Values(
        OptionsCase{"optical", WindowId::opticalForm,
                    [](QDialog& dialog) {
                        auto& options = static_cast<DlgOptical&>(dialog);
                        // Value 60 must read as "vertex distance 15.00 mm" in changedLine, against
                        // 13.50 mm at start-up.
                        options.vertexSlider()->setValue(60);
                        options.objectOption(1)->setChecked(true);
                        options.minimumOption(2)->setChecked(true);
                    },
                    QString::fromUtf8("Object at infinity \u00b7 minimum centre automatic \u00b7 vertex distance "
                                      "13.50 mm"),
                    QString::fromUtf8("Object at 40 cm \u00b7 minimum centre 1.5 mm \u00b7 vertex distance 15.00 mm"),
                    true},
        OptionsCase{"prescription", WindowId::prescriptionForm,
                    [](QDialog& dialog) {
                        auto& options = static_cast<DlgPrescription&>(dialog);
                        options.compensationOption(1)->setChecked(true);
                        options.roundCheck()->setChecked(false);
                        options.levelSlider()->setValue(12);
                        options.heightOption(1)->setChecked(true);
                        options.magOption(1)->setChecked(true);
                        options.centerCheck()->setChecked(false);
                    },
                    QString::fromUtf8("Classic tilt compensation \u00b7 centre thickness automatic \u00b7 rounded to "
                                      "0.12 D \u00b7 reading level 10 mm \u00b7 OC at datum line \u00b7 traditional "
                                      "magnification"),
                    QString::fromUtf8("Exact tilt compensation \u00b7 centre thickness entered \u00b7 not rounded "
                                      "\u00b7 reading level 12 mm \u00b7 OC at pupil height \u00b7 dynamic "
                                      "magnification"),
                    true},
        OptionsCase{"spectral", WindowId::spectralForm,
                    [](QDialog& dialog) {
                        auto& options = static_cast<DlgSpectral&>(dialog);
                        options.setIlluminant(1);
                        // The spectral standard is picked by object name, as no accessor is used
                        // for it.
                        options.findChild<QRadioButton*>("optStandard1")->setChecked(true);
                    },
                    QString::fromUtf8("Illuminant D65 \u00b7 UV by ISO Solar"),
                    QString::fromUtf8("Illuminant A \u00b7 UV by ANSI Mean"), true},
        OptionsCase{"progressive", WindowId::progressiveForm,
                    [](QDialog& dialog) {
                        // The progressive dialog is driven only through findChild, so no cast is
                        // needed; its row sets details to false as the window has no Details box.
                        dialog.findChild<QRadioButton*>("optPupil3")->setChecked(true);
                        dialog.findChild<QCheckBox*>("chkProbe")->setChecked(true);
                    },
                    QString::fromUtf8("Zernike pupil 6 mm \u00b7 probe point under the pointer"),
                    QString::fromUtf8("Zernike pupil 8 mm \u00b7 probe point by click"), false}),
    rowName);

}  // namespace
}  // namespace kavenda
