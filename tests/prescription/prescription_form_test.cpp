#include "ui/window_registry.h"
#include "common/angles.h"
#include "ui/plot_surface.h"
#include "ui/slider.h"
#include "prescription/dlg_prescription.h"
#include "prescription/job_navigator.h"
#include "prescription/prescription_form.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/calc_failure.h"
#include "tests/support/pin_pixels.h"
#include "tests/support/case_name.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/print_qstring.h"
#include "tests/cli/output_rows.h"
#include "cli/command.h"
#include "tests/support/vector_files.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <vector>

namespace kavenda {
namespace {

const QColor kPupilGrey(75, 75, 75);
const QColor kBoxGrey(150, 150, 150);
const QColor kFrameBlue(117, 117, 255);
const QColor kRed(255, 0, 0);

// Answers the dialogs as the fake does, and lets a test look at the window at
// the moment a message box or the printer dialog comes up.
class WatchingDialogs final : public Dialogs {
public:
    explicit WatchingDialogs(FakeDialogs& fake) : fake_(fake) { setDialogs(this); }
    ~WatchingDialogs() override { setDialogs(&fake_); }

    std::function<void(const QString&)> onMessage;
    std::function<void()> onPrinter;

    void showMessage(QWidget* parent, const QString& text, MessageIcon icon, const QString& title) override
    {
        if (onMessage)
            onMessage(text);
        fake_.showMessage(parent, text, icon, title);
    }
    bool askQuestion(QWidget* parent, const QString& text, const QString& title) override
    {
        return fake_.askQuestion(parent, text, title);
    }
    std::optional<SaveFileChoice> askSaveFile(QWidget* parent, const QString& initialDirectory,
                                              const QString& fileName, const QString& filter,
                                              const QString& defaultExtension) override
    {
        return fake_.askSaveFile(parent, initialDirectory, fileName, filter, defaultExtension);
    }
    std::optional<QString> askOpenFile(QWidget* parent, const QString& initialDirectory,
                                       const QString& fileName, const QString& filter,
                                       const QString& defaultExtension, bool mustExist) override
    {
        return fake_.askOpenFile(parent, initialDirectory, fileName, filter, defaultExtension, mustExist);
    }
    std::unique_ptr<QPrinter> askPrinter(QWidget* parent) override
    {
        if (onPrinter)
            onPrinter();
        return fake_.askPrinter(parent);
    }
    int runModal(QDialog& dialog) override { return fake_.runModal(dialog); }

private:
    FakeDialogs& fake_;
};

// The window as the menu opens it: the main window's size, shown and active,
// so that focus moves between its fields as a user's keys and clicks move it.
class PrescriptionFormTest : public ::testing::Test {
protected:
    PrescriptionFormTest()
    {
        window.setFixedSize(642, 513);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override { delete existingWindow(WindowId::dlgPrescription); }

    QLineEdit& box(const QString& name)
    {
        auto* found = window.findChild<QLineEdit*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return *found;
    }
    QString text(const QString& name) { return box(name).text(); }
    QLineEdit& entry(EntryField field) { return *window.entryBox(field); }
    QComboBox& list(const char* name) { return *window.findChild<QComboBox*>(name); }
    QPushButton& button(const char* name) { return *window.findChild<QPushButton*>(name); }

    // The user enters a field, types (an empty text deletes the old value)
    // and leaves the field for the frame list.
    void enter(EntryField field, const QString& typed)
    {
        type(field, typed);
        list("cmbFrame").setFocus(Qt::MouseFocusReason);
    }

    void type(EntryField field, const QString& typed)
    {
        QLineEdit& target = entry(field);
        target.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(target.hasFocus());
        if (typed.isEmpty())
            QTest::keyClick(&target, Qt::Key_Backspace);
        else
            QTest::keyClicks(&target, typed);
    }

    // Opens the options dialog with the Options button; the action runs
    // while it is shown.
    void withOptions(std::function<void(DlgPrescription&)> action)
    {
        fake.modalActions.push_back([action](QDialog& dialog) {
            action(static_cast<DlgPrescription&>(dialog));
            return int(QDialog::Accepted);
        });
        button("cmdOptions").click();
    }

    std::vector<QString> messageTexts() const
    {
        std::vector<QString> texts;
        for (const FakeDialogs::Message& message : fake.messages)
            texts.push_back(message.text);
        return texts;
    }

    // Whether the colour is drawn within `reach` mm of a point of the job drawing.
    bool inkedNear(double x, double y, const QColor& colour, double reach = 0.6) const
    {
        const PlotSurface& plot = *window.jobPlot();
        for (double dx = -reach; dx <= reach; dx += 0.1)
            for (double dy = -reach; dy <= reach; dy += 0.1)
                if (plot.colorAt(x + dx, y + dy) == colour)
                    return true;
        return false;
    }

    FakeDialogs fake;
    PrescriptionForm window;
};

TEST_F(PrescriptionFormTest, OpensWithThePlanoStartJob)
{
    // Start values of the entry grid, and the results of a plano CR-39 job
    // (near PD 29.96, reading point -10.09 mm, magnification 1.0081,
    // the round oval's 53.5 mm blank with the optical centre at the box centre).
    const std::vector<std::pair<QString, QString>> expected = {
        {"txtRtSphere", "+0.00"}, {"txtRtCylinder", "Sph"}, {"txtRtAxis", "180"}, {"txtRtAdd", "+0.00"},
        {"txtRtPD", "32.0"}, {"txtRtAbove", "0.0"}, {"txtRtBase", "6.00"}, {"txtRtCenter", "2.0"},
        {"txtLtSphere", "+0.00"}, {"txtLtCylinder", "Sph"}, {"txtLtAxis", "180"}, {"txtLtAdd", "+0.00"},
        {"txtLtPD", "32.0"}, {"txtLtAbove", "0.0"}, {"txtLtBase", "6.00"}, {"txtLtCenter", "2.0"},
        {"txtFramePanto", "0.0"}, {"txtFrameWrap", "0.0"}, {"txtEyesize", "52.0"}, {"txtDepth", "42.0"},
        {"txtBridge", "12.0"}, {"txtVertRef", "13.5"}, {"txtVertFit", "13.5"},
        {"txtFldRtSphere", "+0.00"}, {"txtFldRtCylinder", "Sph"}, {"txtFldRtAxis", "180"},
        {"txtFldRtPDNear", "30.0 mm"}, {"txtFldRtNearLevel", "-10.1 mm"}, {"txtFldRtNearPrism", "0.00 BU"},
        {"txtFldRtMagVer", "+0.8%"}, {"txtFldRtMagHor", "+0.8%"}, {"txtFldRtMinBlank", "53.5 mm"},
        {"txtFldLtSphere", "+0.00"}, {"txtFldLtCylinder", "Sph"}, {"txtFldLtAxis", "180"},
        {"txtFldLtPDNear", "30.0 mm"}, {"txtFldLtNearLevel", "-10.1 mm"}, {"txtFldLtNearPrism", "0.00 BU"},
        {"txtFldLtMagVer", "+0.8%"}, {"txtFldLtMagHor", "+0.8%"}, {"txtFldLtMinBlank", "53.5 mm"},
    };
    for (const auto& [name, shown] : expected)
        EXPECT_EQ(text(name), shown) << name.toStdString();
    EXPECT_FALSE(box("txtRtCenter").isEnabled());
    EXPECT_FALSE(box("txtLtCenter").isEnabled());
    EXPECT_TRUE(box("txtFldRtSphere").isReadOnly());
    EXPECT_EQ(window.windowTitle(), "Kavenda - Prescription Analysis");
    EXPECT_EQ(list("cmbFrame").count(), 5);
    EXPECT_EQ(list("cmbFrame").currentText(), "Round Oval PRO Frame");
    EXPECT_EQ(list("cmbMaterial").count(), 20);
    EXPECT_EQ(list("cmbMaterial").currentText(), "CR-39 Plastic");
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(PrescriptionFormTest, BottomButtonsRunFromDetailsToExit)
{
    // Left edges 3120, 4200, 5280, 6360, 7440 and 8520 twips, 15 to a pixel.
    const std::vector<std::pair<const char*, int>> buttons = {
        {"cmdDetails", 208}, {"cmdHelp", 280}, {"cmdOptions", 352},
        {"cmdPrint", 424}, {"cmdSave", 496}, {"cmdExit", 568}};
    const std::vector<QString> captions = {"&Details", "&Help", "&Options", "&Print", "&Save", "E&xit"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(button(buttons[i].first).x(), buttons[i].second) << buttons[i].first;
        EXPECT_EQ(button(buttons[i].first).text(), captions[i]);
    }
}

TEST_F(PrescriptionFormTest, EveryCaptionAndValueFitsItsPlace)
{
    // Wide values: the most minus sphere, a cylinder, a high add.
    enter(EntryField::rtSphere, "-16");
    enter(EntryField::rtCylinder, "-6");
    enter(EntryField::rtAxis, "45");
    enter(EntryField::ltAdd, "4");
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect needed = label->fontMetrics().boundingRect(label->rect(), flags, label->text());
        EXPECT_TRUE(label->rect().contains(needed)) << label->text().toStdString();
    }
    // Text boxes keep a few pixels of frame and margin on either side.
    for (const QLineEdit* field : window.findChildren<QLineEdit*>())
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), field->width() - 8)
            << field->objectName().toStdString() << " " << field->text().toStdString();
}

struct EntryCase {
    const char* name;
    EntryField field;
    QString typed;
    QString shown;
};

class EntryTest : public PrescriptionFormTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryTest, LeavingAFieldShowsWhatTheCalculationUses)
{
    const EntryCase& c = GetParam();
    enter(c.field, c.typed);
    EXPECT_EQ(entry(c.field).text(), c.shown);
    EXPECT_TRUE(fake.messages.empty());
}

// A refused entry brings back the value the last calculation used, which
// for every field here is the start value.
INSTANTIATE_TEST_SUITE_P(
    Fields, EntryTest,
    ::testing::Values(
        EntryCase{"plusSphere", EntryField::rtSphere, "2", "+2.00"},
        EntryCase{"minusSphere", EntryField::ltSphere, "-2", "-2.00"},
        EntryCase{"sphereAtItsLowestLimit", EntryField::rtSphere, "-16", "-16.00"},
        EntryCase{"sphereAtItsHighestLimit", EntryField::rtSphere, "12", "+12.00"},
        EntryCase{"sphereJustBelowItsRange", EntryField::rtSphere, "-16.01", "+0.00"},
        EntryCase{"sphereShownToHundredths", EntryField::rtSphere, "1.234", "+1.23"},
        EntryCase{"numberBeforeLetters", EntryField::rtSphere, "12abc", "+12.00"},
        EntryCase{"zeroCylinderIsSph", EntryField::rtCylinder, "0", "Sph"},
        EntryCase{"axisRoundingToZeroRefused", EntryField::rtAxis, "0.4", "180"},
        EntryCase{"axisAbove180Refused", EntryField::ltAxis, "180.4", "180"},
        EntryCase{"axisRoundingToOne", EntryField::rtAxis, "0.6", "001"},
        EntryCase{"commaEndsTheNumber", EntryField::rtBase, "1,5", "1.00"},
        EntryCase{"clearedPDComesBack", EntryField::rtPD, "", "32.0"},
        EntryCase{"clearedEyesizeComesBack", EntryField::eyesize, "", "52.0"},
        EntryCase{"clearedBridgeComesBack", EntryField::bridge, "", "12.0"},
        EntryCase{"clearedSphereIsZero", EntryField::ltSphere, "", "+0.00"},
        EntryCase{"clearedAboveIsZero", EntryField::rtAbove, "", "0.0"},
        EntryCase{"clearedTiltIsZero", EntryField::framePanto, "", "0.0"},
        EntryCase{"wrapTenths", EntryField::frameWrap, "12.34", "12.3"},
        EntryCase{"fittedVertex", EntryField::vertFit, "18.5", "18.5"}),
    rowName);

TEST_F(PrescriptionFormTest, EnteringAFieldSelectsItsWholeText)
{
    QLineEdit& pd = entry(EntryField::rtPD);
    pd.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(pd.selectedText(), "32.0");
    QTest::keyClicks(&pd, "30");
    EXPECT_EQ(pd.text(), "30") << "typing replaces the old value";

    // A click into another field keeps the whole text selected.
    QLineEdit& base = entry(EntryField::ltBase);
    QTest::mouseClick(&base, Qt::LeftButton, Qt::NoModifier, QPoint(5, base.height() / 2));
    ASSERT_TRUE(base.hasFocus());
    EXPECT_EQ(base.selectedText(), "6.00");
    EXPECT_EQ(pd.text(), "30.0") << "leaving the PD accepted it";
}

TEST_F(PrescriptionFormTest, TabMovesAlongThePrescriptionRow)
{
    entry(EntryField::rtBase).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&entry(EntryField::rtBase), Qt::Key_Tab);
    EXPECT_TRUE(entry(EntryField::vertRef).hasFocus()) << "the disabled centre thickness is skipped";
    QTest::keyClick(&entry(EntryField::vertRef), Qt::Key_Tab);
    EXPECT_TRUE(entry(EntryField::ltSphere).hasFocus());
    EXPECT_EQ(entry(EntryField::ltSphere).selectedText(), "+0.00");
}

TEST_F(PrescriptionFormTest, TypingIsNotFilteredUntilTheFieldIsLeft)
{
    type(EntryField::rtSphere, "x+-,;2");
    EXPECT_EQ(entry(EntryField::rtSphere).text(), "x+-,;2");
    EXPECT_EQ(text("txtFldRtSphere"), "+0.00");
    list("cmbFrame").setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(entry(EntryField::rtSphere).text(), "+0.00");
}

TEST_F(PrescriptionFormTest, AcceptedEntryRecalculatesTheOrder)
{
    // A plus cylinder is ordered transposed: +1.00 +2.00 x 30 as +3.00 -2.00 x 120.
    enter(EntryField::rtSphere, "1");
    enter(EntryField::rtCylinder, "2");
    enter(EntryField::rtAxis, "30");
    EXPECT_EQ(text("txtFldRtSphere"), "+3.00");
    EXPECT_EQ(text("txtFldRtCylinder"), "-2.00");
    EXPECT_EQ(text("txtFldRtAxis"), "120");
    EXPECT_EQ(text("txtFldLtCylinder"), "Sph");
}

// Enter (which presses Exit, the default button) and every button pressed by
// its shortcut leave the focus in the field: the entry is accepted and the
// results recalculated before the button acts, as a click would have done.
TEST_F(PrescriptionFormTest, EnterOrAnyButtonAcceptsTheFieldBeingTypedFirst)
{
    struct Press {
        const char* name;
        std::function<void()> press;
    };
    const std::vector<Press> presses = {
        {"Alt+D",
         [this] {
             // A shortcut presses its button as a short animation.
             QSignalSpy clicked(&button("cmdDetails"), &QPushButton::clicked);
             QTest::keyClick(&entry(EntryField::rtSphere), Qt::Key_D, Qt::AltModifier);
             EXPECT_TRUE(clicked.wait());
         }},
        {"Save", [this] { button("cmdSave").click(); }},
        {"Print", [this] { button("cmdPrint").click(); }},
        {"Enter", [this] { QTest::keyClick(&entry(EntryField::rtSphere), Qt::Key_Return); }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        enter(EntryField::rtSphere, "0");
        type(EntryField::rtSphere, "-2");
        press.press();
        EXPECT_EQ(entry(EntryField::rtSphere).text(), "-2.00");
        EXPECT_EQ(text("txtFldRtSphere"), "-2.00");
    }
    EXPECT_FALSE(window.isVisible()) << "Enter pressed Exit";
}

TEST_F(PrescriptionFormTest, FocusGoingToAnotherWindowIsNotLeavingTheField)
{
    type(EntryField::rtSphere, "2");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(entry(EntryField::rtSphere).text(), "2");
    EXPECT_EQ(text("txtFldRtSphere"), "+0.00");
}

TEST_F(PrescriptionFormTest, TypedEntryIsCheckedBeforeAListRecalculates)
{
    // The frame list turned with the mouse wheel while a field still holds
    // what was typed: the entry is checked first, as if it had been left.
    type(EntryField::rtSphere, "99");
    list("cmbFrame").setCurrentIndex(1);
    EXPECT_EQ(entry(EntryField::rtSphere).text(), "+0.00");
    type(EntryField::ltSphere, "2");
    list("cmbMaterial").setCurrentIndex(1);
    EXPECT_EQ(entry(EntryField::ltSphere).text(), "+2.00");
    EXPECT_EQ(text("txtFldLtSphere"), "+2.00");
}

struct FittingCase {
    const char* name;
    std::vector<std::pair<EntryField, QString>> entries;
    std::vector<QString> warnings;  // in the order the boxes came up
    std::vector<std::pair<EntryField, QString>> shown;
    int readingLevel;  // mm, on the options dialog's slider
};

class FittingTest : public PrescriptionFormTest, public ::testing::WithParamInterface<FittingCase> {};

TEST_P(FittingTest, AdjustmentsAreWrittenAndWarnedInOrder)
{
    const FittingCase& c = GetParam();
    for (const auto& [field, typed] : c.entries)
        enter(field, typed);
    EXPECT_EQ(messageTexts(), c.warnings);
    for (const FakeDialogs::Message& message : fake.messages) {
        EXPECT_EQ(message.title, "Invalid Entry");
        EXPECT_EQ(message.icon, MessageIcon::exclamation);
    }
    for (const auto& [field, shown] : c.shown)
        EXPECT_EQ(entry(field).text(), shown);
    EXPECT_EQ(dlgPrescription().levelSlider()->value(), c.readingLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FittingTest,
    ::testing::Values(
        // |26 + 6 - 22| + 26 = 36 mm needed; the CR-39 radius of a 16.00
        // base is 31.2 mm, so the base becomes 499 / 36.5.
        FittingCase{"baseCurveFlattened",
                    {{EntryField::rtPD, "22"}, {EntryField::rtBase, "16"}, {EntryField::ltBase, "16"}},
                    {"Right Base Curve modified to fit frame."},
                    {{EntryField::rtBase, "13.67"}, {EntryField::ltBase, "16.00"}},
                    10},
        // A 25 mm eye and 5 mm bridge end 2 x 12.5 + 2.5 = 27.5 mm from the
        // middle of the bridge; the 25 mm eye with the 12 mm bridge first
        // moves both PDs to 31.
        FittingCase{"pdsToTheTemporalSide",
                    {{EntryField::eyesize, "25"}, {EntryField::bridge, "5"}},
                    {"Right Interpupillary Distance modified to fit frame.",
                     "Left Interpupillary Distance modified to fit frame.",
                     "Right Interpupillary Distance modified to fit frame.",
                     "Left Interpupillary Distance modified to fit frame."},
                    {{EntryField::rtPD, "27.5"}, {EntryField::ltPD, "27.5"}},
                    10},
        // Half depth 10 and a pupil 5 mm below the datum line leave 5 mm
        // for the reading level.
        FittingCase{"readingLevelRaised",
                    {{EntryField::rtAbove, "-5"}, {EntryField::depth, "20"}},
                    {"Reading Level modified to fit frame."},
                    {{EntryField::rtAbove, "-5.0"}},
                    5},
        // The reading level is tested against the pupils as entered (15 +
        // 10 leaves room for 10 mm), before they are clamped to the box.
        FittingCase{"pupilsClampedToTheBox",
                    {{EntryField::rtAbove, "15"}, {EntryField::ltAbove, "15"}, {EntryField::depth, "20"}},
                    {"Right Pupil Above modified to fit frame.", "Left Pupil Above modified to fit frame."},
                    {{EntryField::rtAbove, "10.0"}, {EntryField::ltAbove, "10.0"}},
                    10}),
    rowName);

TEST_F(PrescriptionFormTest, EachAdjustmentIsShownBeforeItsWarningAndTheResultsAfterTheRun)
{
    enter(EntryField::rtSphere, "6");
    // +6.00 in CR-39 behind the round oval's 53.5 mm blank: a 1 mm edge
    // plus the exact sags of the front and the back, 5.33 mm.
    EXPECT_EQ(entry(EntryField::rtCenter).text(), "5.3");
    enter(EntryField::rtPD, "38");
    enter(EntryField::ltPD, "38");
    const QString centerBefore = entry(EntryField::rtCenter).text();
    const QString blankBefore = text("txtFldRtMinBlank");

    WatchingDialogs watch(fake);
    std::vector<std::vector<QString>> seen;
    watch.onMessage = [&](const QString&) {
        seen.push_back({entry(EntryField::rtPD).text(), entry(EntryField::ltPD).text(),
                        entry(EntryField::rtCenter).text(), text("txtFldRtMinBlank")});
    };
    // A 30 mm eye on the 12 mm bridge ends 30 + 6 = 36 mm from the middle
    // of the bridge.
    enter(EntryField::eyesize, "30");
    ASSERT_EQ(seen.size(), 2u);
    // The right PD is in its field when its box comes up; the right lens's
    // new centre thickness is there before the left PD's box; the results
    // wait for the end of the run.
    EXPECT_EQ(seen[0], (std::vector<QString>{"36.0", "38.0", centerBefore, blankBefore}));
    EXPECT_EQ(seen[1][1], "36.0");
    EXPECT_NE(seen[1][2], centerBefore);
    EXPECT_EQ(seen[1][2], entry(EntryField::rtCenter).text());
    EXPECT_EQ(seen[1][3], blankBefore);
    EXPECT_NE(text("txtFldRtMinBlank"), blankBefore);
}

struct MaterialCase {
    const char* name;
    int row;
    QString center;  // automatic centre thickness of the plano lens, mm
};

class MaterialTest : public PrescriptionFormTest, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialTest, PlanoCentreThicknessFollowsTheIndex)
{
    const MaterialCase& c = GetParam();
    list("cmbMaterial").setCurrentIndex(c.row);
    EXPECT_EQ(entry(EntryField::rtCenter).text(), c.center);
    EXPECT_EQ(entry(EntryField::ltCenter).text(), c.center);
}

// 1.5 mm above index 1.525, 2.0 mm at or below it.
INSTANTIATE_TEST_SUITE_P(Materials, MaterialTest,
                         ::testing::Values(MaterialCase{"polycarbonate", 1, "1.5"},
                                           MaterialCase{"crownGlass", 15, "2.0"},
                                           MaterialCase{"schottNineteen", 19, "1.5"}),
                         rowName);

TEST_F(PrescriptionFormTest, TwoNamesOfOneMaterialGiveOneResult)
{
    enter(EntryField::rtSphere, "4");
    enter(EntryField::framePanto, "10");
    const auto results = [this] {
        std::vector<QString> texts;
        for (QLineEdit* field : window.findChildren<QLineEdit*>())
            if (field->objectName().startsWith("txtFld"))
                texts.push_back(field->text());
        return texts;
    };
    list("cmbMaterial").setCurrentIndex(2);
    const std::vector<QString> trivex = results();
    list("cmbMaterial").setCurrentIndex(3);
    EXPECT_EQ(results(), trivex);
}

struct FrameCase {
    const char* name;
    int row;
    QString blank;  // minimum blank with the optical centre at the box centre
};

class FrameListTest : public PrescriptionFormTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameListTest, MinimumBlankOfEachFrame)
{
    const FrameCase& c = GetParam();
    list("cmbFrame").setCurrentIndex(c.row);
    EXPECT_EQ(text("txtFldRtMinBlank"), c.blank);
    EXPECT_EQ(text("txtFldLtMinBlank"), c.blank);
}

// Twice the farthest outline point from the box centre of the 52 x 42 box.
INSTANTIATE_TEST_SUITE_P(Frames, FrameListTest,
                         ::testing::Values(FrameCase{"roundOval", 0, "53.5 mm"},
                                           FrameCase{"basicOval", 1, "52.0 mm"},
                                           FrameCase{"aviator", 2, "58.4 mm"},
                                           FrameCase{"catEye", 3, "58.8 mm"},
                                           FrameCase{"roundedRectangle", 4, "57.1 mm"}),
                         rowName);

TEST_F(PrescriptionFormTest, BasicOvalIsDrawnAsTheEllipseOfItsBox)
{
    // The right box centre lies 26 + 6 = 32 mm right of the bridge (drawn at
    // x = -32); 45 degrees round the ellipse is (26 cos 45, 21 sin 45) from it,
    // where the round oval runs 16 sin 45 + 5 = 16.3 mm high instead.
    const double nasalX = -32.0 + 26.0 * std::cos(kPi / 4.0);
    list("cmbFrame").setCurrentIndex(1);
    EXPECT_TRUE(inkedNear(nasalX, 21.0 * std::sin(kPi / 4.0), kFrameBlue));
    EXPECT_TRUE(inkedNear(-nasalX, 21.0 * std::sin(kPi / 4.0), kFrameBlue)) << "mirrored for the left lens";
    list("cmbFrame").setCurrentIndex(0);
    EXPECT_FALSE(inkedNear(nasalX, 21.0 * std::sin(kPi / 4.0), kFrameBlue, 0.3));
    EXPECT_TRUE(inkedNear(nasalX, 5.0 + 16.0 * std::sin(kPi / 4.0), kFrameBlue));
}

TEST_F(PrescriptionFormTest, WrapNarrowsTheBoxesWhileTheEyesStay)
{
    // At the start the right box's temporal side is 32 + 26 = 58 mm out.
    EXPECT_TRUE(inkedNear(-58.0, -12.0, kBoxGrey));
    enter(EntryField::frameWrap, "20");
    // With 20 degrees of wrap the box is 52 cos 20 = 48.86 mm wide and its
    // centre 24.43 + 6 = 30.43 mm from the bridge: the temporal side at 54.86.
    EXPECT_TRUE(inkedNear(-54.86, -12.0, kBoxGrey));
    EXPECT_TRUE(inkedNear(54.86, -12.0, kBoxGrey));
    EXPECT_FALSE(inkedNear(-58.0, -12.0, kBoxGrey, 0.3));
    // The pupils stay 32 mm from the bridge on the datum line.
    EXPECT_EQ(window.jobPlot()->colorAt(-32.0 + 1.2, -1.2), kPupilGrey);
    EXPECT_EQ(window.jobPlot()->colorAt(32.0 - 1.2, -1.2), kPupilGrey);
}

TEST_F(PrescriptionFormTest, PantoscopicTiltShortensTheBoxes)
{
    // 20 degrees: half depth 21 cos 20 = 19.73 mm.
    enter(EntryField::framePanto, "20");
    EXPECT_TRUE(inkedNear(-58.0, 19.0, kBoxGrey, 0.3));
    EXPECT_FALSE(inkedNear(-58.0, 20.6, kBoxGrey, 0.3));
}

TEST_F(PrescriptionFormTest, EyesAndMarksFollowPDAndPupilHeight)
{
    enter(EntryField::rtPD, "28");
    enter(EntryField::rtAbove, "4");
    const PlotSurface& plot = *window.jobPlot();
    EXPECT_EQ(plot.colorAt(-28.0 + 1.2, 4.0 - 1.2), kPupilGrey);
    EXPECT_TRUE(inkedNear(-28.0, 4.0 + 1.2, kRed, 0.2)) << "the cross on the pupil";
    EXPECT_TRUE(inkedNear(-28.0, 4.0 + 7.0, QColor(0, 155, 0), 0.3)) << "the green tick above it";
    // The optical centre stays on the datum line straight below the pupil.
    EXPECT_TRUE(inkedNear(-28.0 + 1.0, 0.0, kRed, 0.3));
    // The reading point of the left eye, 30.0 mm in and 10.1 mm down.
    EXPECT_TRUE(inkedNear(29.96 + 1.0, -10.09, kRed, 0.3));
}

TEST_F(PrescriptionFormTest, RoundingOptionIsReadByTheNextRun)
{
    enter(EntryField::rtSphere, "4");
    enter(EntryField::framePanto, "10");
    // Ordered on the eighth-dioptre grid: +4.00 -0.12 x 180.
    EXPECT_EQ(text("txtFldRtSphere"), "+4.00");
    EXPECT_EQ(text("txtFldRtCylinder"), "-0.12");

    withOptions([](DlgPrescription& dialog) { dialog.roundCheck()->click(); });
    EXPECT_EQ(fake.modalTitles.back(), "Prescription Analysis Options");
    // Unrounded, +3.9532 -0.1402 x 180.
    EXPECT_EQ(text("txtFldRtSphere"), "+3.95");
    EXPECT_EQ(text("txtFldRtCylinder"), "-0.14");
    EXPECT_EQ(text("txtFldRtAxis"), "180");
}

TEST_F(PrescriptionFormTest, MagnificationOptionIsReadByTheNextRun)
{
    // +2.00 behind the automatic centre of 2.474 mm (a 1 mm edge over the
    // 26.76 mm blank radius by the exact sags): shape factor
    // 1 / (1 - 0.002474 x 6 / 1.499) = 1.01000; power factor
    // 1 / (1 - 0.0165 x 2) = 1.03413 from the entrance pupil 16.5 mm behind
    // the lens, 1 / (1 - 0.027 x 2) = 1.05708 from the centre of rotation
    // 27 mm behind it: 1.0445 and 1.0677.
    enter(EntryField::rtSphere, "2");
    EXPECT_EQ(text("txtFldRtMagVer"), "+4.4%");
    EXPECT_EQ(text("txtFldRtMagHor"), "+4.4%");
    withOptions([](DlgPrescription& dialog) { dialog.magOption(1)->click(); });
    EXPECT_EQ(text("txtFldRtMagVer"), "+6.8%");
    EXPECT_EQ(text("txtFldRtMagHor"), "+6.8%");
    EXPECT_EQ(text("txtFldLtMagHor"), "+0.8%") << "plano: the shape factor alone";
}

// The options dialog's tilt compensation frame, below the others: Classic
// at start and after Reset, every caption inside its control and every
// control inside the dialog.
TEST_F(PrescriptionFormTest, TiltCompensationOptionsStartClassic)
{
    DlgPrescription& dialog = dlgPrescription();
    auto* frame = qobject_cast<QGroupBox*>(dialog.compensationOption(0)->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Tilt Compensation");
    EXPECT_EQ(dialog.compensationOption(0)->text(), "Classic");
    EXPECT_EQ(dialog.compensationOption(1)->text(), "Exact (ray traced)");
    EXPECT_TRUE(dialog.compensationOption(0)->isChecked());
    EXPECT_EQ(dialog.options().compensation, TiltCompensation::classic);
    for (const QRadioButton* option : {dialog.compensationOption(0), dialog.compensationOption(1)}) {
        const int indicator = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 4;
        EXPECT_LE(option->fontMetrics().horizontalAdvance(option->text()) + indicator, option->width());
    }
    for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        if (control->parentWidget() == &dialog) {
            EXPECT_TRUE(dialog.rect().contains(control->geometry())) << control->objectName().toStdString();
        }
    }

    dialog.compensationOption(1)->setChecked(true);
    EXPECT_EQ(dialog.options().compensation, TiltCompensation::exact);
    dialog.resetButton()->click();
    EXPECT_TRUE(dialog.compensationOption(0)->isChecked());
}

// +12.00 on base 16 tilted 20 degrees, optical centres at the pupils, in a
// 44 x 34 box: the exact order (+11.69 -1.00 x 153, by the tests' own trace
// of the worn lens) replaces the classic +11.45 -1.66 x 152 in the grid, and
// the Details set the two side by side.
TEST_F(PrescriptionFormTest, ExactCompensationShowsBothOrdersInTheDetails)
{
    dlgPrescription().heightOption(1)->setChecked(true);
    dlgPrescription().roundCheck()->setChecked(false);
    const std::vector<std::pair<EntryField, QString>> job = {
        {EntryField::rtSphere, "12"}, {EntryField::ltSphere, "12"}, {EntryField::rtBase, "16"},
        {EntryField::ltBase, "16"},   {EntryField::framePanto, "20"}, {EntryField::eyesize, "44"},
        {EntryField::depth, "34"}};
    for (const auto& [field, typed] : job)
        enter(field, typed);
    EXPECT_EQ(text("txtFldRtSphere"), "+11.45");
    withOptions([](DlgPrescription& dialog) { dialog.compensationOption(1)->click(); });
    EXPECT_EQ(text("txtFldRtSphere"), "+11.69");
    EXPECT_EQ(text("txtFldRtCylinder"), "-1.00");
    EXPECT_EQ(text("txtFldRtAxis"), "153");
    EXPECT_EQ(text("txtFldLtAxis"), "027");

    button("cmdDetails").click();
    ASSERT_EQ(fake.messages.size(), 1u);
    const QStringList lines = fake.messages[0].text.split('\r', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[8], QString::fromUtf8("Right Classic Order = \t+11.45 -1.66 × 152"));
    EXPECT_EQ(lines[9], QString::fromUtf8("Right Exact Order = \t+11.69 -1.00 × 153"));
    EXPECT_EQ(lines[10], QString::fromUtf8("Left Classic Order = \t+11.45 -1.66 × 028"));
    EXPECT_EQ(lines[11], QString::fromUtf8("Left Exact Order = \t+11.69 -1.00 × 027"));
    EXPECT_TRUE(lines[12].startsWith("Options Used = \tExact tilt compensation")) << lines[12].toStdString();

    // Back to classic: the grid shows the classic order, the Details their
    // eight lines and the options.
    withOptions([](DlgPrescription& dialog) { dialog.compensationOption(0)->click(); });
    EXPECT_EQ(text("txtFldRtSphere"), "+11.45");
    button("cmdDetails").click();
    EXPECT_EQ(fake.messages.back().text.split('\r', Qt::SkipEmptyParts).size(), 9);
}

TEST_F(PrescriptionFormTest, ReadingLevelAndOpticalCentreHeight)
{
    enter(EntryField::rtAbove, "4");
    // Plano, optical centre on the datum line: the reading point 4 - 10 = 6 mm
    // below it, scaled by the near magnification 1.009 of the start job.
    EXPECT_EQ(text("txtFldRtNearLevel"), "-6.1 mm");
    withOptions([](DlgPrescription& dialog) { dialog.heightOption(1)->click(); });
    EXPECT_EQ(text("txtFldRtNearLevel"), "-10.1 mm");
    withOptions([](DlgPrescription& dialog) { dialog.levelSlider()->setValue(15); });
    EXPECT_EQ(text("txtFldRtNearLevel"), "-15.1 mm");
    EXPECT_EQ(text("txtFldLtNearLevel"), "-15.1 mm");
}

TEST_F(PrescriptionFormTest, ReadingLevelSliderShowsItsValueWhileDragged)
{
    Slider& slider = *dlgPrescription().levelSlider();
    EXPECT_EQ(slider.minimum(), 5);
    EXPECT_EQ(slider.maximum(), 20);
    slider.setSliderDown(true);
    slider.setSliderPosition(12);
    EXPECT_EQ(slider.tipText(), "12 mm");
    slider.setSliderDown(false);
}

TEST_F(PrescriptionFormTest, UncheckingAutomaticThicknessEnablesTheCentreFieldsAtOnce)
{
    withOptions([this](DlgPrescription& dialog) {
        dialog.centerCheck()->click();
        EXPECT_TRUE(entry(EntryField::rtCenter).isEnabled());
        EXPECT_TRUE(entry(EntryField::ltCenter).isEnabled());
    });
    EXPECT_EQ(entry(EntryField::rtCenter).text(), "2.0") << "the value already there is kept";

    // A 5 mm plano lens with a 6.00 base: shape factor 1 / (1 - 0.005 x 6 / 1.499) = 1.0204.
    enter(EntryField::rtCenter, "5");
    EXPECT_EQ(text("txtFldRtMagVer"), "+2.0%");
    EXPECT_EQ(text("txtFldLtMagVer"), "+0.8%");

    withOptions([this](DlgPrescription& dialog) {
        dialog.resetButton()->click();
        EXPECT_TRUE(dialog.centerCheck()->isChecked());
        EXPECT_FALSE(entry(EntryField::rtCenter).isEnabled());
    });
    EXPECT_EQ(entry(EntryField::rtCenter).text(), "2.0");
    EXPECT_EQ(text("txtFldRtMagVer"), "+0.8%");
}

// The options dialog outlives a closed window. A window opened while it
// says "enter the thickness" still has empty centre fields: its first
// calculation fills them with the automatic thickness, as the fields show
// it, and uses that, never an empty field's zero.
// The centre fields that automatic thickness disables are drawn as the style
// draws a disabled field, unlike the white entries beside them.
TEST_F(PrescriptionFormTest, DisabledCentreFieldsLookDisabled)
{
    QLineEdit& centre = box("txtRtCenter");
    ASSERT_FALSE(centre.isEnabled());
    const QPalette style = QApplication::palette();
    EXPECT_EQ(centre.palette().color(QPalette::Disabled, QPalette::Base),
              style.color(QPalette::Disabled, QPalette::Base));
    EXPECT_EQ(centre.palette().color(QPalette::Disabled, QPalette::Text),
              style.color(QPalette::Disabled, QPalette::Text));
    const auto background = [](QLineEdit& field) {
        return field.grab().toImage().pixelColor(3, field.height() / 2);
    };
    EXPECT_NE(background(centre), background(box("txtRtBase")));
    EXPECT_EQ(background(box("txtRtBase")), QColor(Qt::white));
}

TEST_F(PrescriptionFormTest, WindowOpenedWithEnteredThicknessFillsItsEmptyCentreFields)
{
    withOptions([](DlgPrescription& dialog) { dialog.centerCheck()->click(); });
    PrescriptionForm second;
    EXPECT_TRUE(second.entryBox(EntryField::rtCenter)->isEnabled());
    EXPECT_EQ(second.entryBox(EntryField::rtCenter)->text(), "2.0");
    EXPECT_EQ(second.entryBox(EntryField::ltCenter)->text(), "2.0");
    EXPECT_EQ(second.job().left.center, 2.0);
    EXPECT_EQ(second.findChild<QLineEdit*>("txtFldRtMagVer")->text(), "+0.8%") << "a 2 mm plano lens";
}

TEST_F(PrescriptionFormTest, DialogClosedWithItsCloseBoxComesBackWithStartSettings)
{
    withOptions([](DlgPrescription& dialog) {
        dialog.centerCheck()->click();
        dialog.close();
    });
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlgPrescription().centerCheck()->isChecked());
    EXPECT_FALSE(entry(EntryField::rtCenter).isEnabled());
    EXPECT_EQ(entry(EntryField::rtCenter).text(), "2.0");
}

struct DetailsCase {
    const char* name;
    std::vector<std::pair<EntryField, QString>> entries;
    QString text;
};

class DetailsTest : public PrescriptionFormTest, public ::testing::WithParamInterface<DetailsCase> {};

// The eight lines, then the options the run used.
TEST_P(DetailsTest, EightLinesOfTheLastRun)
{
    const DetailsCase& c = GetParam();
    for (const auto& [field, typed] : c.entries)
        enter(field, typed);
    button("cmdDetails").click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text,
              c.text
                  + QString::fromUtf8("Options Used = \tClassic tilt compensation \u00b7 centre thickness automatic "
                                      "\u00b7 rounded to 0.12 D \u00b7 reading level 10 mm \u00b7 OC at datum line "
                                      "\u00b7 traditional magnification\r"));
    EXPECT_EQ(fake.messages[0].title, "Additional Job Details");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::information);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, DetailsTest,
    ::testing::Values(
        // +4.00 both eyes tilted 10 degrees, optical centres on the datum
        // line: about 10.85 degrees at the optical centres, no face form.
        DetailsCase{"pantoscopicTilt",
                    {{EntryField::rtSphere, "4"}, {EntryField::ltSphere, "4"},
                     {EntryField::framePanto, "10"}},
                    QString::fromUtf8("Right Lens Pantoscopic Tilt = \t10.9°\r"
                                      "Right Lens Face-Form Tilt = \t0.0°\r"
                                      "Left Lens Pantoscopic Tilt = \t10.9°\r"
                                      "Left Lens Face-Form Tilt = \t0.0°\r"
                                      "Right Equivalent Aniseikonia = \t0.0%\r"
                                      "Left Equivalent Aniseikonia = \t0.0%\r"
                                      "Right Vertical Imbalance = \t0.0 BU\r"
                                      "Left Vertical Imbalance = \t0.0 BU\r")},
        // +2.00 right, -2.00 left, reading prisms rounded to 2.12 BU and
        // 1.87 BD: 3.99 prism dioptres of imbalance; about 7.0% and -6.6%
        // aniseikonia.
        DetailsCase{"anisometropia",
                    {{EntryField::rtSphere, "2"}, {EntryField::ltSphere, "-2"}},
                    QString::fromUtf8("Right Lens Pantoscopic Tilt = \t0.0°\r"
                                      "Right Lens Face-Form Tilt = \t0.0°\r"
                                      "Left Lens Pantoscopic Tilt = \t0.0°\r"
                                      "Left Lens Face-Form Tilt = \t0.0°\r"
                                      "Right Equivalent Aniseikonia = \t7.0%\r"
                                      "Left Equivalent Aniseikonia = \t-6.6%\r"
                                      "Right Vertical Imbalance = \t4.0 BU\r"
                                      "Left Vertical Imbalance = \t4.0 BD\r")}),
    rowName);

TEST_F(PrescriptionFormTest, AnisometropicReadingPrisms)
{
    enter(EntryField::rtSphere, "2");
    enter(EntryField::ltSphere, "-2");
    // 2.13 BU and 1.92 BD, rounded to the eighth below each.
    EXPECT_EQ(text("txtFldRtNearPrism"), "2.12 BU");
    EXPECT_EQ(text("txtFldLtNearPrism"), "1.87 BD");
}

TEST_F(PrescriptionFormTest, SaveWritesTheJobDrawingAsABitmap)
{
    QTemporaryDir directory;
    const QString path = directory.filePath("job.bmp");
    fake.fileAnswers.push_back(path);
    button("cmdSave").click();
    ASSERT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_EQ(fake.saveRequests[0].filter, "Bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png|SVG drawing (*.svg)|*.svg|PDF document (*.pdf)|*.pdf");
    const QImage saved(path, "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), window.jobPlot()->image().size());
    EXPECT_EQ(saved.pixelColor(saved.width() / 2, 0), QColor(Qt::white));

    button("cmdSave").click();
    EXPECT_EQ(fake.saveRequests.size(), 2u);
    EXPECT_TRUE(fake.messages.empty()) << "a cancelled save is silent";
}

struct PrintCase {
    const char* name;
    QString output;  // the printer's PDF file, relative to a fresh directory; empty: cancelled
    bool printed;
    const char* failure;  // why the printing error says the file was not written; nullptr for none
    long diskRoom = -1;   // bytes a file may take while printing; -1 for no limit
};

class PrintTest : public PrescriptionFormTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintTest, ButtonsHiddenWhileThePrinterDialogIsUpAndBackAfterwards)
{
    const PrintCase& c = GetParam();
    QTemporaryDir directory;
    const QString pdf = directory.filePath(c.output);
    if (!c.output.isEmpty())
        fake.printerFiles.push_back(pdf);
    const std::vector<const char*> names = {"cmdDetails", "cmdHelp", "cmdOptions",
                                            "cmdPrint",   "cmdSave", "cmdExit"};
    WatchingDialogs watch(fake);
    std::vector<bool> visibleAtDialog;
    watch.onPrinter = [&] {
        for (const char* name : names)
            visibleAtDialog.push_back(button(name).isVisible());
    };

    button("cmdPrint").setFocus(Qt::MouseFocusReason);
    {
        std::optional<FileSizeLimit> limit;
        if (c.diskRoom >= 0)
            limit.emplace(c.diskRoom);
        button("cmdPrint").click();
    }

    EXPECT_EQ(visibleAtDialog, std::vector<bool>(names.size(), false));
    for (const char* name : names)
        EXPECT_TRUE(button(name).isVisible()) << name;
    EXPECT_TRUE(button("cmdPrint").hasFocus());
    std::vector<QString> expected;
    if (c.failure)
        expected.push_back("Windows encountered an error while printing.\r'" + pdf + "': " + c.failure);
    EXPECT_EQ(messageTexts(), expected);
    for (const FakeDialogs::Message& message : fake.messages) {
        EXPECT_EQ(message.title, "Printing Error");
        EXPECT_EQ(message.icon, MessageIcon::error);
    }
    QFile file(pdf);
    EXPECT_EQ(file.open(QIODevice::ReadOnly) && file.readAll().startsWith("%PDF"), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Printers, PrintTest,
    ::testing::Values(PrintCase{"toAPdfPrinter", "job.pdf", true, nullptr},
                      PrintCase{"cancelled", "", false, nullptr},
                      PrintCase{"unwritableOutput", "no/such/directory/job.pdf", false, "No such file or directory"},
                      PrintCase{"fullDisk", "job.pdf", false, "File too large", 2000}),
    rowName);

// Copy reads the job as the screen is about to show it: an entry typed but
// not yet left is accepted first. The grid's results come row by row, each
// captioned by its row and column, the unit a field shows after its number
// in the third column (a prism's base stays with its value). In an
// entry with a selection, Ctrl+C copies the selection, as in any text field.
TEST_F(PrescriptionFormTest, CtrlCCopiesTheResultGridOrAnEntrysSelection)
{
    type(EntryField::rtSphere, "2");
    QLineEdit& sphere = entry(EntryField::rtSphere);
    QTest::keyClick(&sphere, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[0], "OD New Sphere\t+2.00\t") << "untilted: the order as entered";
    EXPECT_EQ(lines[3], "OD Near Pupil Distance\t" + text("txtFldRtPDNear").chopped(3) + "\tmm");
    EXPECT_EQ(lines[5], "OD Prism at Reading\t" + text("txtFldRtNearPrism") + "\t");
    EXPECT_EQ(lines[6], "OD Vertical Mag\t" + text("txtFldRtMagVer").chopped(1) + "\t%");
    EXPECT_EQ(lines[8], "OD Minimum Blank Size\t" + text("txtFldRtMinBlank").chopped(3) + "\tmm");
    EXPECT_EQ(lines[9], "OS New Sphere\t" + text("txtFldLtSphere") + "\t");
    EXPECT_EQ(lines[17], "OS Minimum Blank Size\t" + text("txtFldLtMinBlank").chopped(3) + "\tmm");
    EXPECT_TRUE(lines[18].startsWith("Options Used\tClassic tilt compensation")) << "then the options used";
    EXPECT_TRUE(text("txtFldLtMinBlank").endsWith(" mm"));
    EXPECT_TRUE(text("txtFldRtMagVer").endsWith("%"));

    sphere.selectAll();
    QTest::keyClick(&sphere, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "+2.00");
}

// A right click on a result field opens the grid's menu, not the field's own.
TEST_F(PrescriptionFormTest, RightClickOnAResultOffersCopyAndCopyPlot)
{
    QLineEdit& result = box("txtFldRtSphere");
    QStringList offered;
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            offered << action->text();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), result.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&result, &event);
    EXPECT_EQ(offered, (QStringList{"Copy Results", "Copy Plot"}));
}

struct PrintedPageCase {
    const char* name;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
    QSizeF points;     // the page
    double printable;  // the page's smaller side less both margins, points
};

class PrintedPageTest : public PrescriptionFormTest, public ::testing::WithParamInterface<PrintedPageCase> {};

// The window (642 x 513 pixels) fits the printable area. The page is laid
// out in whole points: 10 mm margins are 28 points, A5 landscape 595 x 420.
// On A5 the window takes the printable height, 420 - 56 = 364 points; on
// Letter portrait the printable width, 612 - 56 = 556 points. The labels, a
// result and the drawing's texts are text in the file.
TEST_P(PrintedPageTest, PrintsTheJobSharplyOnTheChosenPage)
{
    const PrintedPageCase& c = GetParam();
    enter(EntryField::rtSphere, "3.25");
    QTemporaryDir directory;
    const QString pdf = directory.filePath("job.pdf");
    fake.printerFiles.push_back(pdf);
    fake.printerPage = QPageLayout(QPageSize(c.size), c.orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    button("cmdPrint").click();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(button("cmdPrint").isVisible());

    const QSizeF page = pdfPageSize(pdf);
    EXPECT_NEAR(page.width(), c.points.width(), 0.5);
    EXPECT_NEAR(page.height(), c.points.height(), 0.5);
    const std::optional<QString> printedText = pdfToText(pdf);
    if (!printedText)
        GTEST_SKIP() << "pdftotext is not installed";
    for (const QString& shown : {QString("Compensated Prescription Data"), QString("Enter Frame Parameters"),
                                 QString("Pantoscopic"), QString("Dec Hor"), text("txtFldRtSphere"),
                                 text("txtFldRtMinBlank"), QString("Classic tilt compensation")})
        EXPECT_TRUE(printedText->contains(shown)) << shown.toStdString() << " in " << printedText->toStdString();
    EXPECT_FALSE(printedText->contains("Print")) << "the buttons are not printed";

    const std::optional<QImage> printed = pdfPageImage(pdf, 72);
    ASSERT_TRUE(printed.has_value());
    const QRect ink = inkBounds(*printed);
    const double scale = c.orientation == QPageLayout::Landscape ? c.printable / 513.0 : c.printable / 642.0;
    EXPECT_NEAR(ink.left(), 28.0, 1.0);
    EXPECT_NEAR(ink.top(), 28.0, 1.0);
    EXPECT_NEAR(ink.width(), 642.0 * scale, 1.0);
    EXPECT_NEAR(ink.height(), 513.0 * scale, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PrintedPageTest,
    ::testing::Values(PrintedPageCase{"a5Landscape", QPageSize::A5, QPageLayout::Landscape, {595, 420}, 364},
                      PrintedPageCase{"letterPortrait", QPageSize::Letter, QPageLayout::Portrait, {612, 792}, 556}),
    rowName);

// +4.00 on a base of 16.00 in CR-39 (a 31.19 mm front radius), its optical
// centre 4 mm in and 4 mm up in the cat eye: the blank's edge lies 31.23 mm
// away, beyond the end of the front sphere. No such lens can be made, but
// the left lens can: its results stand beside the right lens's dashes, the
// drawing says why in the right half, and Copy and Details say the same.
TEST_F(PrescriptionFormTest, AnEyeThatCannotBeMadeLeavesTheOtherEyesResults)
{
    dlgPrescription().heightOption(1)->setChecked(true);
    list("cmbFrame").setCurrentIndex(3);
    enter(EntryField::rtPD, "28");
    enter(EntryField::rtAbove, "4");
    enter(EntryField::rtBase, "16");
    enter(EntryField::ltSphere, "-2");
    ASSERT_TRUE(fake.messages.empty()) << "plano: the minimum thickness, no sags";
    ASSERT_EQ(text("txtRtCenter"), "2.0");
    enter(EntryField::rtSphere, "4");

    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text,
              calcErrorText("calcLens", "Right lens (OD): the front surface cannot reach the 31.23 mm blank radius."));
    EXPECT_EQ(fake.messages[0].title, "Invalid Calculation");
    const QString dash = QString::fromUtf8("\u2014");
    for (const char* column : {"Sphere", "Cylinder", "Axis", "PDNear", "NearLevel", "NearPrism", "MagVer",
                               "MagHor", "MinBlank"})
        EXPECT_EQ(text(QString("txtFldRt") + column), dash) << column;
    EXPECT_EQ(text("txtFldLtSphere"), "-2.00");
    EXPECT_EQ(text("txtFldLtNearPrism"), "1.87 BD");
    EXPECT_EQ(text("txtRtCenter"), "") << "no automatic thickness for a lens not made";
    EXPECT_EQ(text("txtLtCenter"), "2.0");

    // The right half of the drawing (the wearer's right, at negative x)
    // keeps its eye and frame but has no optical centre; it says why where
    // its decentrations would stand. The left half is drawn whole.
    EXPECT_FALSE(inkedNear(-28.0 + 0.7, 4.0 + 0.7, kRed, 0.2)) << "no right optical centre";
    EXPECT_TRUE(inkedNear(32.0 + 0.7, 0.7, kRed, 0.2)) << "the left optical centre";
    const auto reddish = [this](double left, double right) {
        const PlotSurface& plot = *window.jobPlot();
        const QRect box = imageBox(plot, QRectF(QPointF(left, 35), QPointF(right, 22)));
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = plot.image().pixelColor(x, y);
                count += c.red() > 120 && c.green() < 80 && c.blue() < 80;
            }
        return count;
    };
    // Nothing else of the right eye is red up there: its blank is not drawn.
    EXPECT_GT(reddish(-67, 0), 40) << "the reason in the right half";

    window.copyAction()->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QString::fromUtf8("OD New Sphere\t\u2014\t\n"))) << copied.toStdString();
    EXPECT_TRUE(copied.contains("OS New Sphere\t-2.00\t\n")) << copied.toStdString();

    button("cmdDetails").click();
    ASSERT_EQ(fake.messages.size(), 2u);
    const QString details = fake.messages[1].text;
    EXPECT_TRUE(details.contains(QString::fromUtf8("Right Lens Pantoscopic Tilt = \t\u2014\r")));
    EXPECT_TRUE(details.contains("Left Lens Pantoscopic Tilt = \t0.0\u00b0\r"));
    EXPECT_TRUE(details.contains(QString::fromUtf8("Left Equivalent Aniseikonia = \t\u2014\r")))
        << "nothing between the eyes";
    EXPECT_TRUE(details.contains(
        "Right Lens Not Calculated = \tThe front surface cannot reach the 31.23 mm blank radius.\r"));

    // A base curve that fits makes the lens again.
    enter(EntryField::rtBase, "6");
    EXPECT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(text("txtFldRtSphere"), "+4.00");
    EXPECT_EQ(text("txtRtCenter"), "5.0");
    EXPECT_TRUE(inkedNear(-28.0 + 0.7, 4.0 + 0.7, kRed, 0.2)) << "the right optical centre again";
}

// Neither lens can be made: the window shows no result and the drawing only
// why, for both eyes.
TEST_F(PrescriptionFormTest, NeitherEyeMadeShowsNoResult)
{
    dlgPrescription().heightOption(1)->setChecked(true);
    list("cmbFrame").setCurrentIndex(3);
    for (const auto& [field, shown] : std::vector<std::pair<EntryField, QString>>{
             {EntryField::rtPD, "28"}, {EntryField::rtAbove, "4"}, {EntryField::rtBase, "16"},
             {EntryField::ltPD, "28"}, {EntryField::ltAbove, "4"}, {EntryField::ltBase, "16"},
             {EntryField::ltSphere, "4"}})
        enter(field, shown);
    fake.messages.clear();
    enter(EntryField::rtSphere, "4");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text,
              calcErrorText("calcLens", "Right lens (OD): the front surface cannot reach the 31.23 mm blank radius; "
                                        "left lens (OS): the front surface cannot reach the 31.23 mm blank radius."));
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        if (field->objectName().startsWith("txtFld")) {
            EXPECT_EQ(field->text(), QString::fromUtf8("\u2014")) << field->objectName().toStdString();
        }
    }
    EXPECT_TRUE(showsOnlyNoResultsLine(window.jobPlot()->image()));
}

// A job the entry ranges cannot produce, put into the fields by code: a left
// lens 25 mm wide on a 5 mm bridge with its optical centre 15 mm up at pupil
// height, under a 40 D base that the fitting flattens to a 13 mm radius,
// shorter than the optical centre's 15 mm from the box centre.
TEST_F(PrescriptionFormTest, FailingEyeShowsNothingOfThePreviousRun)
{
    enter(EntryField::rtSphere, "-1");
    dlgPrescription().heightOption(1)->setChecked(true);
    const std::vector<std::pair<EntryField, QString>> job = {
        {EntryField::eyesize, "25.0"}, {EntryField::bridge, "5.0"}, {EntryField::depth, "60.0"},
        {EntryField::rtPD, "22.0"},    {EntryField::rtSphere, "+3.00"}, {EntryField::ltPD, "15.0"},
        {EntryField::ltBase, "40.00"}, {EntryField::ltAbove, "15.0"}};
    for (const auto& [field, shown] : job)
        entry(field).setText(shown);
    enter(EntryField::rtAdd, "0");

    const QString leftFailure = calcErrorText(
        "calcLens", "Left lens (OS): the front surface cannot reach the optical centre, 15.00 mm from the box centre.");
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[0].text, "Left Base Curve modified to fit frame.");
    EXPECT_EQ(fake.messages[1].text, leftFailure);
    EXPECT_EQ(fake.messages[1].title, "Invalid Calculation");
    EXPECT_EQ(fake.messages[1].icon, MessageIcon::error);
    EXPECT_EQ(entry(EntryField::ltBase).text(), "38.38") << "499 / 13, written before the failure";
    EXPECT_EQ(text("txtFldRtSphere"), "+3.00") << "the right lens of this run";
    EXPECT_EQ(text("txtFldLtSphere"), QString::fromUtf8("\u2014")) << "not the left lens of the last run";

    // Leaving a field without typing runs the job again, and it fails again.
    entry(EntryField::rtAdd).setFocus(Qt::TabFocusReason);
    list("cmbFrame").setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(fake.messages.size(), 3u);
    EXPECT_EQ(fake.messages[2].text, leftFailure);

    // The window stays usable: with a base curve that fits, the job calculates again.
    enter(EntryField::ltBase, "6");
    EXPECT_EQ(fake.messages.size(), 3u);
    EXPECT_EQ(text("txtFldLtSphere"), "+0.00");
}

// The anisometropic job (+2.00 right, -2.00 left) pinned with Ctrl+K typed
// in an entry, then +4.00 both eyes tilted 10 degrees: the Details list the
// pinned job's results and details beside the current job's.
TEST_F(PrescriptionFormTest, PinnedJobIsListedBesideTheCurrentOneUntilCleared)
{
    enter(EntryField::rtSphere, "2");
    enter(EntryField::ltSphere, "-2");
    QLineEdit& sphere = entry(EntryField::rtSphere);
    const QString typed = sphere.text();
    sphere.setFocus(Qt::MouseFocusReason);
    sphere.setCursorPosition(0);
    QTest::keyClick(&sphere, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(sphere.text(), typed) << "the key pins and leaves the entry alone";
    list("cmbFrame").setFocus(Qt::MouseFocusReason);
    enter(EntryField::rtSphere, "4");
    enter(EntryField::ltSphere, "4");
    enter(EntryField::framePanto, "10");

    button("cmdDetails").click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Additional Job Details");
    const QStringList lines = fake.messages[0].text.split('\r', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 18 + 8 + 1) << "heading, both eyes' results, the details, the options";
    EXPECT_EQ(lines[0], "\tPinned\tCurrent");
    EXPECT_EQ(lines[1], "Right New Sphere = \t+2.00\t" + text("txtFldRtSphere"));
    EXPECT_EQ(lines[15], "Left Prism at Reading = \t1.87 BD\t" + text("txtFldLtNearPrism"));
    EXPECT_EQ(lines[19], QString::fromUtf8("Right Lens Pantoscopic Tilt = \t0.0°\t10.9°"));
    EXPECT_EQ(lines[23], "Right Equivalent Aniseikonia = \t7.0%\t0.0%");
    EXPECT_EQ(lines[26], "Left Vertical Imbalance = \t4.0 BD\t0.0 BU");

    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    button("cmdDetails").click();
    EXPECT_EQ(fake.messages.back().text.split('\r', Qt::SkipEmptyParts).size(), 9);
}

TEST_F(PrescriptionFormTest, JobDrawingOffersCopyPinAndClearInItsContextMenu)
{
    const auto* plot = window.findChild<PlotSurface*>("picJob");
    ASSERT_EQ(plot->actions().size(), 4);
    EXPECT_EQ(plot->actions()[0]->text(), "Copy Results");
    EXPECT_EQ(plot->actions()[0]->shortcut(), QKeySequence("Ctrl+Alt+C"));
    EXPECT_EQ(plot->actions()[1]->text(), "Copy Plot");
    EXPECT_EQ(plot->actions()[1]->shortcut(), QKeySequence("Ctrl+Shift+C"));
    EXPECT_EQ(plot->actions()[2]->text(), "Pin for Comparison");
    EXPECT_EQ(plot->actions()[2]->shortcut(), QKeySequence("Ctrl+K"));
    EXPECT_EQ(plot->actions()[3]->text(), "Clear Pin");
    EXPECT_EQ(plot->actions()[3]->shortcut(), QKeySequence("Ctrl+Shift+K"));
}

// Every control a user sets and every result shown: the entry and result
// fields by name, the two lists and the options dialog's choices.
struct WindowState {
    std::map<QString, QString> texts;
    int frame;
    int material;
    PrescriptionOptions options;

    bool operator==(const WindowState& other) const
    {
        const auto sameOptions = [](const PrescriptionOptions& a, const PrescriptionOptions& b) {
            return a.autoCenter == b.autoCenter && a.roundEighths == b.roundEighths
                   && a.readingLevel == b.readingLevel && a.ocAtPupil == b.ocAtPupil && a.dynamicMag == b.dynamicMag
                   && a.compensation == b.compensation;
        };
        return texts == other.texts && frame == other.frame && material == other.material
               && sameOptions(options, other.options);
    }
};

void PrintTo(const WindowState& state, std::ostream* out)
{
    for (const auto& [name, text] : state.texts)
        *out << name.toStdString() << '=' << text.toStdString() << ' ';
    *out << "frame=" << state.frame << " material=" << state.material << " level=" << state.options.readingLevel;
}

// The results of the window as kavenda-calc shows a job's eye in its table,
// where a prism's base stands in a column of its own.
const std::vector<std::pair<const char*, std::vector<std::string>>> kResultsAsCalcColumns = {
    {"Sphere", {"newSphere"}},        {"Cylinder", {"newCylinder"}}, {"Axis", {"newAxis"}},
    {"PDNear", {"pdNear"}},           {"NearLevel", {"nearLevel"}},  {"NearPrism", {"nearPrism", "nearPrismBase"}},
    {"MagVer", {"magVer"}},           {"MagHor", {"magHor"}},        {"MinBlank", {"minimumBlankSize"}},
};

class JobFileFormTest : public PrescriptionFormTest {
protected:
    WindowState state()
    {
        WindowState shown{{}, list("cmbFrame").currentIndex(), list("cmbMaterial").currentIndex(),
                          dlgPrescription().options()};
        for (const QLineEdit* box : window.findChildren<QLineEdit*>())
            if (!box->objectName().isEmpty())
                shown.texts[box->objectName()] = box->text();
        return shown;
    }

    // A job far from the start in every field, list and option.
    void setUncommonJob()
    {
        withOptions([](DlgPrescription& dialog) {
            dialog.centerCheck()->click();
            dialog.roundCheck()->click();
            dialog.levelSlider()->setValue(14);
            dialog.heightOption(1)->click();
            dialog.magOption(1)->click();
            dialog.compensationOption(1)->click();
        });
        const std::vector<std::pair<EntryField, QString>> typed = {
            {EntryField::rtSphere, "-3.37"}, {EntryField::rtCylinder, "-1.25"}, {EntryField::rtAxis, "23"},
            {EntryField::rtAdd, "1.5"},      {EntryField::rtPD, "30.5"},        {EntryField::rtAbove, "2"},
            {EntryField::rtBase, "4"},       {EntryField::rtCenter, "2.4"},     {EntryField::ltSphere, "-2.5"},
            {EntryField::ltCylinder, "0.75"}, {EntryField::ltAxis, "160"},      {EntryField::ltAdd, "1.75"},
            {EntryField::ltPD, "31"},        {EntryField::ltAbove, "1.5"},      {EntryField::ltBase, "4.5"},
            {EntryField::ltCenter, "2.6"},   {EntryField::framePanto, "9"},     {EntryField::frameWrap, "6"},
            {EntryField::eyesize, "50"},     {EntryField::depth, "36"},         {EntryField::bridge, "17"},
            {EntryField::vertRef, "12"},     {EntryField::vertFit, "14.5"},
        };
        for (const auto& [field, text] : typed)
            enter(field, text);
        list("cmbFrame").setCurrentIndex(3);
        list("cmbMaterial").setCurrentIndex(6);
    }

    QString saveJobTo(const QString& path)
    {
        fake.fileAnswers.push_back(path);
        window.saveJobAction()->trigger();
        return path;
    }

    void openJob(const QString& path)
    {
        fake.fileAnswers.push_back(path);
        window.openJobAction()->trigger();
    }

    // kavenda-calc's table of the eyes of a jobs file.
    cli::Rows calcEyes(const QString& path)
    {
        std::string out;
        std::string err;
        EXPECT_EQ(cli::runCalc({"prescription", "--jobs", path.toStdString()}, out, err), 0) << err;
        EXPECT_EQ(err, "");
        return cli::Rows::fromTable(out, "eyes");
    }

    // The window's results against kavenda-calc's for both eyes of a job
    // (rows 2 x job - 2 and 2 x job - 1 of its eyes table).
    void expectCalcResults(const cli::Rows& eyes, std::size_t job)
    {
        for (const auto& [eye, prefix] : {std::pair{0u, "txtFldRt"}, std::pair{1u, "txtFldLt"}}) {
            const std::size_t row = 2 * (job - 1) + eye;
            for (const auto& [name, columns] : kResultsAsCalcColumns) {
                std::string expected;
                for (const std::string& column : columns)
                    expected += (expected.empty() ? "" : " ") + eyes.cell(row, column);
                EXPECT_EQ(text(QString(prefix) + name).toStdString(), expected) << prefix << name;
            }
        }
    }
};

// The file is run by the command line, which gives the window's results.
TEST_F(JobFileFormTest, SavedJobGivesTheWindowsResultsOnTheCommandLine)
{
    setUncommonJob();
    ASSERT_TRUE(fake.messages.empty()) << messageTexts().front().toStdString();
    QTemporaryDir directory;
    const QString path = saveJobTo(directory.filePath("uncommon.csv"));
    ASSERT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_EQ(fake.saveRequests[0].fileName, "job.csv");
    EXPECT_EQ(fake.saveRequests[0].filter, "Comma-Delimited (*.csv)|*.csv");
    EXPECT_EQ(fake.saveRequests[0].defaultExtension, "csv");
    EXPECT_TRUE(fake.messages.empty());
    const cli::Rows eyes = calcEyes(path);
    ASSERT_EQ(eyes.size(), 2u);
    expectCalcResults(eyes, 1);
}

// Save, change everything, open: every control and result comes back, and
// the next dialogs offer the file's name and folder.
TEST_F(JobFileFormTest, OpeningASavedJobRestoresEveryControl)
{
    setUncommonJob();
    const WindowState saved = state();
    QTemporaryDir directory;
    saveJobTo(directory.filePath("uncommon.csv"));

    withOptions([](DlgPrescription& dialog) { dialog.resetButton()->click(); });
    enter(EntryField::rtSphere, "5");
    list("cmbMaterial").setCurrentIndex(1);
    ASSERT_NE(state(), saved);

    openJob(directory.filePath("uncommon.csv"));
    EXPECT_EQ(state(), saved);
    EXPECT_TRUE(fake.messages.empty()) << messageTexts().front().toStdString();
    EXPECT_TRUE(entry(EntryField::rtCenter).isEnabled()) << "the centre fields follow the opened switch";
    ASSERT_EQ(fake.openRequests.size(), 1u);
    EXPECT_EQ(fake.openRequests[0].fileName, "uncommon.csv");
    EXPECT_EQ(fake.openRequests[0].initialDirectory, QDir(directory.path()).absolutePath());
    EXPECT_TRUE(fake.openRequests[0].mustExist);
}

// The first job of the example file, written by hand in the command line's
// columns, shows the command line's results; the file's four jobs are named.
TEST_F(JobFileFormTest, CommandLineJobOpensWithTheCommandLinesResults)
{
    const QString path = KAVENDA_EXAMPLES_DIR "/jobs.csv";
    openJob(path);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Job Opened");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::information);
    EXPECT_EQ(fake.messages[0].text, "The job file jobs.csv holds 4 jobs; job 1 is open. Previous and Next "
                                     "(Ctrl+PgUp, Ctrl+PgDn) step through them.");
    expectCalcResults(calcEyes(path), 1);
    EXPECT_EQ(entry(EntryField::ltAxis).text(), "175");
    EXPECT_EQ(entry(EntryField::frameWrap).text(), "5.0");
    EXPECT_EQ(list("cmbFrame").currentIndex(), 0);
}

// Previous and Next step through every job of the file, each showing the
// command line's results for that job, and "Job k of n" names it.
TEST_F(JobFileFormTest, PreviousAndNextStepThroughTheJobsWithTheCommandLinesResults)
{
    const QString path = KAVENDA_EXAMPLES_DIR "/jobs.csv";
    const cli::Rows eyes = calcEyes(path);
    openJob(path);
    JobNavigator& navigator = *window.jobNavigator();
    ASSERT_TRUE(navigator.isVisibleTo(&window));
    EXPECT_EQ(navigator.text(), "Job 1 of 4");
    EXPECT_FALSE(navigator.previousButton()->isEnabled());
    for (std::size_t job = 2; job <= 4; ++job) {
        navigator.nextButton()->click();
        EXPECT_EQ(navigator.text(), QString("Job %1 of 4").arg(job));
        expectCalcResults(eyes, job);
    }
    EXPECT_FALSE(navigator.nextButton()->isEnabled());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    entry(EntryField::rtSphere).setFocus();
    QTest::keyClick(&entry(EntryField::rtSphere), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(navigator.text(), "Job 3 of 4") << "Ctrl+PgUp, with the focus in a field";
    expectCalcResults(eyes, 3);
    EXPECT_EQ(fake.messages.size(), 1u) << "only the opening's message";
}

// A change to the inputs is named beside the job, until the next step.
TEST_F(JobFileFormTest, ChangedInputsAreNamedBesideTheJob)
{
    openJob(KAVENDA_EXAMPLES_DIR "/jobs.csv");
    JobNavigator& navigator = *window.jobNavigator();
    navigator.nextButton()->click();
    enter(EntryField::ltSphere, "+2");
    EXPECT_EQ(navigator.text(), "Job 2 of 4, changed");
    enter(EntryField::ltSphere, "+1.75");
    EXPECT_EQ(navigator.text(), "Job 2 of 4") << "back to the job's own inputs";
    list("cmbMaterial").setCurrentIndex(3);
    EXPECT_EQ(navigator.text(), "Job 2 of 4, changed");
    navigator.nextButton()->click();
    EXPECT_EQ(navigator.text(), "Job 3 of 4");
}

// Jobs that cannot be read are named when the file opens and passed over.
TEST_F(JobFileFormTest, UnreadableJobsAreNamedAndPassedOver)
{
    QTemporaryDir directory;
    const QString path = directory.filePath("mixed.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("rt-sphere,frame\n+13,0\n1,0\n2,Octagon\n3,1\n");
    file.close();
    openJob(path);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text,
              "The job file mixed.csv holds 4 jobs; job 2 is open. Previous and Next (Ctrl+PgUp, Ctrl+PgDn) step "
              "through them.\r2 jobs cannot be read and are passed over:\r"
              "job 1, line 2: rt-sphere must be a number from -16 to 12, not '+13'\r"
              "job 3, line 4: frame must be a frame name (Round Oval PRO Frame, Basic Oval Frame, Aviator Pilot "
              "Frame, Harlequin Cat Eye Frame, Rounded Rectangle Frame) or a row number from 0 to 4");
    JobNavigator& navigator = *window.jobNavigator();
    EXPECT_EQ(navigator.text(), "Job 2 of 4");
    EXPECT_EQ(entry(EntryField::rtSphere).text(), "+1.00");
    navigator.nextButton()->click();
    EXPECT_EQ(navigator.text(), "Job 4 of 4");
    EXPECT_EQ(entry(EntryField::rtSphere).text(), "+3.00");
    EXPECT_EQ(list("cmbFrame").currentIndex(), 1);
}

// A file of one job has nothing to step through; opening one puts the
// stepping of an earlier file away.
TEST_F(JobFileFormTest, AFileOfOneJobHasNoSteps)
{
    EXPECT_FALSE(window.jobNavigator()->isVisibleTo(&window)) << "at start";
    openJob(KAVENDA_EXAMPLES_DIR "/jobs.csv");
    EXPECT_TRUE(window.jobNavigator()->isVisibleTo(&window));
    QTemporaryDir directory;
    const QString path = saveJobTo(directory.filePath("one.csv"));
    openJob(path);
    EXPECT_FALSE(window.jobNavigator()->isVisibleTo(&window));
}

// A job with the options a file may leave to their start values opens on
// top of a window whose options differ: the columns not given take the
// start values, as on the command line.
TEST_F(JobFileFormTest, ColumnsNotGivenTakeTheStartValues)
{
    setUncommonJob();
    QTemporaryDir directory;
    QFile file(directory.filePath("sphere.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("rt-sphere,material\n+1.50,Polycarbonate\n");
    file.close();
    openJob(file.fileName());
    EXPECT_EQ(entry(EntryField::rtSphere).text(), "+1.50");
    EXPECT_EQ(entry(EntryField::ltSphere).text(), "+0.00");
    EXPECT_EQ(entry(EntryField::eyesize).text(), "52.0");
    EXPECT_EQ(list("cmbFrame").currentIndex(), 0);
    EXPECT_EQ(list("cmbMaterial").currentText(), "Polycarbonate");
    EXPECT_TRUE(dlgPrescription().options().autoCenter);
    EXPECT_EQ(dlgPrescription().options().compensation, TiltCompensation::classic);
    EXPECT_FALSE(entry(EntryField::rtCenter).isEnabled());
    expectCalcResults(calcEyes(file.fileName()), 1);
}

struct BadJobCase {
    const char* name;
    const char* file;     // name in a fresh folder
    QByteArray contents;  // written unless the name is a folder; nothing is written for "missing.csv"
    QString message;
};

class BadJobFileFormTest : public JobFileFormTest, public ::testing::WithParamInterface<BadJobCase> {};

// A file that cannot be opened leaves every control and result as it was;
// the message says what is wrong and, on a line of its own, where the file is.
TEST_P(BadJobFileFormTest, ShowsFileReadErrorAndChangesNothing)
{
    setUncommonJob();
    const WindowState before = state();
    QTemporaryDir directory;
    const QString path = directory.filePath(GetParam().file);
    if (!GetParam().contents.isNull()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().contents);
    }
    openJob(path);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "File Read Error");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::error);
    EXPECT_EQ(fake.messages[0].text, GetParam().message + "\r" + path);
    EXPECT_EQ(state(), before);
}

// A named pipe is refused as soon as it is chosen, without being opened:
// with no program writing into it, reading it would wait for ever.
TEST_F(JobFileFormTest, NamedPipeIsRefusedAtOnce)
{
    setUncommonJob();
    const WindowState before = state();
    QTemporaryDir directory;
    const QString pipe = directory.filePath("job.csv");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    openJob(pipe);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "The job file cannot be read.\r'" + pipe + "': it is a named pipe, not a file");
    EXPECT_EQ(fake.messages[0].title, "File Read Error");
    EXPECT_EQ(state(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadJobFileFormTest,
    ::testing::Values(
        BadJobCase{"missing", "missing.csv", QByteArray(),
                   "The job file missing.csv cannot be read: No such file or directory"},
        BadJobCase{"empty", "empty.csv", QByteArray(""),
                   "The job file empty.csv is empty; its first row names the columns"},
        BadJobCase{"badHeader", "header.csv", QByteArray("rt-sphere;lt-sphere\n1;2\n"),
                   "The job file header.csv has the unknown column 'rt-sphere;lt-sphere' (columns are named as "
                   "the options, e.g. rt-sphere)"},
        BadJobCase{"badValue", "value.csv", QByteArray("frame,rt-cylinder\n\n1,-7\n"),
                   "The job file value.csv has a job it cannot read on line 3: rt-cylinder must be a number from "
                   "-6 to 6, not '-7'"},
        BadJobCase{"noJob", "header_only.csv", QByteArray("rt-sphere\n"),
                   "The job file header_only.csv holds no job; a job is a row after the header"}),
    rowName);

TEST_F(JobFileFormTest, CancelledDialogsChangeNothing)
{
    setUncommonJob();
    const WindowState before = state();
    window.saveJobAction()->trigger();
    window.openJobAction()->trigger();
    EXPECT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_EQ(fake.openRequests.size(), 1u);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(state(), before);
}

TEST_F(JobFileFormTest, UnwritableFolderIsAFileSaveError)
{
    QTemporaryDir directory;
    const QString path = directory.filePath("no_such_folder/job.csv");
    saveJobTo(path);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "File Save Error");
    EXPECT_EQ(fake.messages[0].text,
              "Windows encountered an error while saving file.\r'" + path + "': No such file or directory");
    EXPECT_FALSE(QFile::exists(path));
}

// Save Job asks before replacing a job file, about the name with its
// extension: a job typed as "uncommon" replaces uncommon.csv only on Yes.
TEST_F(JobFileFormTest, SaveJobAsksBeforeReplacingAFile)
{
    setUncommonJob();
    QTemporaryDir directory;
    const QString path = directory.filePath("uncommon.csv");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old job");
    }
    saveJobTo(directory.filePath("uncommon"));
    ASSERT_EQ(fake.questions.size(), 1u);
    EXPECT_EQ(fake.questions[0].text, path + " already exists.\rDo you want to replace it?");
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old job") << "No keeps the old file";
    kept.close();

    fake.questionAnswers.push_back(true);
    saveJobTo(directory.filePath("uncommon"));
    EXPECT_TRUE(fake.messages.empty());
    expectCalcResults(calcEyes(path), 1);
}

// The keys work from any field (a field typed into is accepted first), and
// the entry frames and fields offer both commands in their context menus.
TEST_F(JobFileFormTest, KeysAndContextMenusOfTheEntryGrid)
{
    QTemporaryDir directory;
    type(EntryField::rtSphere, "2");
    fake.fileAnswers.push_back(directory.filePath("typed.csv"));
    QTest::keyClick(&entry(EntryField::rtSphere), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_EQ(text("txtFldRtSphere"), "+2.00") << "the typed sphere was accepted before the save";
    EXPECT_EQ(calcEyes(directory.filePath("typed.csv")).cell(0, "newSphere"), "+2.00");

    QTest::keyClick(&entry(EntryField::ltAxis), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(fake.openRequests.size(), 1u);

    EXPECT_EQ(window.saveJobAction()->text(), QString::fromUtf8("Save Job…"));
    EXPECT_EQ(window.openJobAction()->text(), QString::fromUtf8("Open Job…"));
    for (const char* frame : {"frmLens", "frmFrame"}) {
        const auto* box = window.findChild<QGroupBox*>(frame);
        EXPECT_EQ(box->contextMenuPolicy(), Qt::ActionsContextMenu) << frame;
        EXPECT_EQ(box->actions(), QList<QAction*>({window.saveJobAction(), window.openJobAction()})) << frame;
    }
    EXPECT_EQ(entry(EntryField::vertFit).contextMenuPolicy(), Qt::CustomContextMenu);
}

// The options dialog's buttons save the job with the dialog's choices as
// they stand and open a job into the dialog while it is shown.
TEST_F(JobFileFormTest, OptionsDialogSavesAndOpensJobs)
{
    QTemporaryDir directory;
    const QString path = directory.filePath("from_dialog.csv");
    fake.fileAnswers.push_back(path);
    withOptions([](DlgPrescription& dialog) {
        EXPECT_EQ(dialog.saveJobButton()->text(), QString::fromUtf8("&Save Job…"));
        EXPECT_EQ(dialog.openJobButton()->text(), QString::fromUtf8("O&pen Job…"));
        dialog.compensationOption(1)->click();
        dialog.saveJobButton()->click();
    });
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().endsWith(",exact\n"));
    expectCalcResults(calcEyes(path), 1);

    fake.fileAnswers.push_back(KAVENDA_EXAMPLES_DIR "/jobs.csv");
    withOptions([](DlgPrescription& dialog) {
        dialog.levelSlider()->setValue(17);
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(dialog.levelSlider()->value(), 10) << "the opened job's start level";
        EXPECT_EQ(dialog.compensationOption(0)->isChecked(), true);
    });
    EXPECT_EQ(entry(EntryField::rtSphere).text(), "-2.00");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Job Opened");
}

}  // namespace
}  // namespace kavenda
