/*
 * Drives the real menu window on an X desktop and checks where its analysis windows, dialogs and
 * message boxes appear. Each test fixture owns a fresh MainForm that SetUp shows and waits for.
 * The tests move it with dragMenuTo and open windows by key, by button or through openAnalysis.
 * Every position is then checked through frameEventually, because the window manager applies
 * placements asynchronously. Modal dialogs are checked by arming inspectNextModal before the click
 * that opens them, since that click blocks until the timer closes the dialog.
 */
#include "app/main_form.h"
#include "tests/desktop/desktop_session.h"
#include "ui/analysis_window.h"
#include "ui/menu_table.h"
#include "ui/message_box.h"
#include "ui/program_directory.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QDebug>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

// The menu on the desktop, framed by the window manager, and the windows it
// opens. Closing the menu closes them all.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        menu.show();
        // Every test starts from a settled menu, so its real frame can be read at once.
        ASSERT_TRUE(waitUntilSettled(menu));
    }

    void TearDown() override
    {
        menu.close();
        // Lets the close take effect before the next fixture builds its own menu.
        QApplication::processEvents();
    }

    // Presses a key in a window the way a user does: in the active window.
    static void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        window.activateWindow();
        // EXPECT rather than ASSERT: a window that never becomes active still gets the key, and
        // the test goes on to report where things ended up.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, kDesktopTimeoutMilliseconds));
        QTest::keyClick(&window, static_cast<Qt::Key>(key), modifiers);
    }

    // Moves the menu's frame as a user dragging its title bar would, and
    // waits until the window manager has moved it there.
    void dragMenuTo(const QPoint& frameTopLeft)
    {
        // Only a request; the window manager moves the frame when it next runs.
        menu.windowHandle()->setFramePosition(frameTopLeft);
        ASSERT_TRUE(frameEventually(menu, [&](const QRect& frame) { return frame.topLeft() == frameTopLeft; },
                                    "reached where the menu was dragged"));
        ASSERT_TRUE(waitUntilSettled(menu));
    }

    static ::testing::AssertionResult frameAt(const QWidget& window, const QPoint& topLeft)
    {
        return frameEventually(window, [&](const QRect& frame) { return frame.topLeft() == topLeft; },
                               "stood at the expected place");
    }

    static ::testing::AssertionResult frameWithin(const QWidget& window, const QRect& area)
    {
        return frameEventually(window, [&](const QRect& frame) { return area.contains(frame); },
                               "lay wholly on screen");
    }

    AnalysisWindow& shownWindow(WindowId id)
    {
        // Looks up the window the menu opened for this id; a window missing or of another class
        // fails the test here.
        auto* window = qobject_cast<AnalysisWindow*>(existingWindow(id));
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(window && waitUntilSettled(*window));
        return *window;
    }

    MainForm menu;
};

TEST_F(DesktopTest, EnterExitEnterKeepsEveryTitleBarOnTheMenusPlace)
{
    // Taken after SetUp has settled the menu; both visits of the optical window are compared with
    // this place.
    const QRect start = realFrame(menu);
    press(menu, Qt::Key_Return);
    AnalysisWindow& optical = shownWindow(WindowId::opticalForm);
    EXPECT_TRUE(frameAt(optical, start.topLeft()));

    // Alt+X leaves the analysis window; the menu must return exactly to its starting frame, size
    // included.
    press(optical, Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(waitUntilSettled(menu));
    EXPECT_TRUE(frameEventually(menu, [&](const QRect& frame) { return frame == start; },
                                "came back where the menu stood"));

    press(menu, Qt::Key_Return);
    // The second Return shows the same window again, which is where a stale frame could place it
    // wrongly.
    ASSERT_TRUE(waitUntilSettled(optical));
    EXPECT_TRUE(frameAt(optical, start.topLeft()));
    EXPECT_GE(realFrame(optical).top(), availableArea().top()) << "its title bar is on screen";
}

TEST_F(DesktopTest, MenuDraggedElsewhereComesBackThereAfterEveryWindow)
{
    for (const MenuEntry& entry : menuTable) {
        SCOPED_TRACE(entry.title);
        // A different place per entry, so the window must follow the latest drag; for an id value
        // of 2 the menu goes to 393,153.
        const QPoint dragged(353 + 20 * static_cast<int>(entry.window), 153);
        dragMenuTo(dragged);
        AnalysisWindow& window = menu.openAnalysis(entry.window);
        ASSERT_TRUE(waitUntilSettled(window));
        EXPECT_TRUE(frameAt(window, dragged)) << "frame on the menu's frame";
        window.exitButton()->click();
        ASSERT_TRUE(waitUntilSettled(menu));
        EXPECT_TRUE(frameAt(menu, dragged));
    }
}

TEST_F(DesktopTest, WindowsFromAMenuPartlyOffScreenOpenWhollyOnScreen)
{
    const QRect available = availableArea();
    // One place near the bottom-right corner and one past the top-left edge of the available area.
    for (const QPoint& offScreen : {available.bottomRight() - QPoint(200, 150), QPoint(-60, -40)}) {
        SCOPED_TRACE(offScreen.x());
        dragMenuTo(offScreen);
        AnalysisWindow& window = menu.openAnalysis(WindowId::tscherningForm);
        ASSERT_TRUE(waitUntilSettled(window));
        EXPECT_TRUE(frameWithin(window, available)) << "clamped to the screen";
        // Leaves through exitToMenu here, whereas the test above uses the exit button.
        window.exitToMenu();
        ASSERT_TRUE(waitUntilSettled(menu));
        EXPECT_TRUE(frameWithin(menu, available)) << "the menu's frame stays on screen";
    }
}

// Centred over a frame, to the pixel that halving an odd difference leaves.
void expectCentredOver(const QWidget& dialog, const QWidget& window)
{
    EXPECT_TRUE(frameEventually(
        dialog,
        [&](const QRect& frame) {
            // The window's frame is re-read on each poll, so a window still moving is compared
            // where it now stands.
            const QPoint offset = frame.center() - realFrame(window).center();
            return std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
        },
        "stood centred over its window"))
        << "its window stands at " << QDebug::toString(realFrame(window)).toStdString();
}

TEST_F(DesktopTest, DialogsAndMessageBoxesOpenCentredOverTheirWindow)
{
    // A fixed menu place puts the analysis window, and so the dialogs centred over it, at a known
    // spot.
    dragMenuTo(QPoint(200, 150));
    AnalysisWindow& window = menu.openAnalysis(WindowId::opticalForm);
    ASSERT_TRUE(waitUntilSettled(window));
    for (const char* button : {"cmdOptions", "cmdHelp", "cmdDetails", "cmdSave"}) {
        SCOPED_TRACE(button);
        bool inspected = false;
        inspectNextModal([&](QWidget& dialog) {
            inspected = true;
            expectCentredOver(dialog, window);
        });
        // Blocks in the dialog's event loop until the armed timer has inspected and closed it, so
        // inspected is already set when the click returns.
        window.findChild<QPushButton*>(button)->click();
        EXPECT_TRUE(inspected);
    }
}

TEST_F(DesktopTest, MessageBoxesShowTheirWholeTitle)
{
    AnalysisWindow& window = menu.openAnalysis(WindowId::opticalForm);
    ASSERT_TRUE(waitUntilSettled(window));
    inspectNextModal([](QWidget& box) {
        EXPECT_EQ(box.windowTitle(), "Additional Optical Details");
        // The frame must be at least as wide as the title needs, so the title bar does not cut it
        // short.
        EXPECT_GE(realFrame(box).width(), titleBarWidth(box.windowTitle()));
    });
    window.findChild<QPushButton*>("cmdDetails")->click();
}

TEST_F(DesktopTest, MissingFilterLibraryIsReportedOverTheMenu)
{
    QTemporaryDir empty;
    // An empty temporary directory as program directory leaves the filter library absent, so
    // opening the spectral window reports a read error.
    setProgramDirectory(empty.path());
    dragMenuTo(QPoint(420, 300));
    QString title;
    inspectNextModal([&](QWidget& box) {
        title = box.windowTitle();
        // With no analysis window open, the error box is centred over the menu itself.
        expectCentredOver(box, menu);
    });
    menu.openAnalysis(WindowId::spectralForm);
    // Reset before the checks, so a failing expectation does not leave later tests reading from
    // the empty directory.
    setProgramDirectory(QString());
    EXPECT_EQ(title, "File Read Error");
}

}  // namespace
}  // namespace kavenda
