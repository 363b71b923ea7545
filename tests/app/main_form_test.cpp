/*
 * Checks the main menu's layout and its handling of analysis windows, options dialogs and the help
 * manual. Each menu button replaces the menu with its window at the menu's position, and exiting
 * brings the menu back while keeping the window for reuse. A window's close box discards it, and a
 * dialog closed with its close box is rebuilt the next time. The manual is read only after the
 * menu's first paint, and the button pictures are drawn only when the menu is first shown. The
 * window registry, queried through existingWindow, is how these tests see whether a window still
 * exists.
 */
#include "ui/analysis_window.h"
#include "ui/help_dialog.h"
#include "app/main_form.h"
#include "app/menu_pictures.h"
#include "ui/menu_table.h"
#include "ui/window_registry.h"
#include "tests/app/menu_fixture.h"
#include "tests/support/fake_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

using MainFormTest = MenuFixture<>;

TEST_F(MainFormTest, ShowsTheMenuAsLaidOut)
{
    EXPECT_EQ(menu.windowTitle(), "Kavenda v2.0 Beta");
    // The size and geometries below are fixed pixel layouts; a changed layout must update them
    // together.
    EXPECT_EQ(menu.size(), QSize(642, 513));
    EXPECT_EQ(menu.defaultButton(), menu.menuButton(0));
    // Buttons fill two columns and three rows by index: button 3 is in row 3/2 = 1 and column 3%2
    // = 1, at (328, 272).
    const QPoint positions[] = {{8, 168}, {328, 168}, {8, 272}, {328, 272}, {8, 376}, {328, 376}};
    for (int i = 0; i < 6; ++i) {
        QPushButton* button = menu.menuButton(i);
        SCOPED_TRACE(menuTable[i].buttonName);
        EXPECT_EQ(button->objectName(), menuTable[i].buttonName);
        EXPECT_EQ(button->toolTip(), menuTable[i].tooltip);
        EXPECT_EQ(button->geometry(), QRect(positions[i], QSize(305, 89)));
        EXPECT_EQ(button->iconSize(), QSize(270, 80));
    }
    EXPECT_EQ(menu.helpButton()->text(), "&Help");
    EXPECT_EQ(menu.exitButton()->text(), "E&xit");
    EXPECT_EQ(menu.exitButton()->geometry(), QRect(568, 480, 65, 25));
}

TEST_F(MainFormTest, EachButtonOpensItsWindowInTheMenusPlace)
{
    menu.show();
    for (int i = 0; i < 6; ++i) {
        const MenuEntry& entry = menuTable[i];
        SCOPED_TRACE(entry.title);
        menu.menuButton(i)->click();
        auto* window = qobject_cast<AnalysisWindow*>(existingWindow(entry.window));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), entry.title);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(menu.isVisible());
        // The window takes the menu's size when it opens in the menu's place.
        EXPECT_EQ(window->size(), menu.size());
        window->exitButton()->click();
        EXPECT_TRUE(menu.isVisible());
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(MainFormTest, EnterOpensTheSingleVisionWindowAndEnterThereReturns)
{
    menu.show();
    // Return activates the menu's default button, button 0, which opens the single vision window.
    QTest::keyClick(&menu, Qt::Key_Return);
    auto* optical = qobject_cast<AnalysisWindow*>(existingWindow(WindowId::opticalForm));
    ASSERT_NE(optical, nullptr);
    EXPECT_TRUE(optical->isVisible());
    EXPECT_FALSE(menu.isVisible());
    // Key_Enter is the keypad key, distinct from Return, so both are covered.
    QTest::keyClick(optical, Qt::Key_Enter);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(optical->isVisible());
}

TEST_F(MainFormTest, ReopenedWindowFollowsTheMenuButKeepsItsFirstSize)
{
    menu.show();
    AnalysisWindow& window = menu.openAnalysis(WindowId::tscherningForm);
    const QSize firstSize = window.size();
    window.move(300, 200);
    window.exitToMenu();
    // Moving the analysis window must not drag the menu along.
    EXPECT_NE(menu.pos(), QPoint(300, 200)) << "the menu does not follow the analysis window";

    menu.move(40, 60);
    AnalysisWindow& again = menu.openAnalysis(WindowId::tscherningForm);
    // The same object coming back shows that exiting kept the window.
    EXPECT_EQ(&again, &window);
    // The reopened window moves to the menu's current position but keeps the size it had when
    // first opened.
    EXPECT_EQ(again.pos(), QPoint(40, 60));
    EXPECT_EQ(again.size(), firstSize);
}

TEST_F(MainFormTest, CloseBoxDiscardsTheWindowAndExitKeepsIt)
{
    menu.show();
    AnalysisWindow* first = &menu.openAnalysis(WindowId::geometricalForm);
    first->exitButton()->click();
    EXPECT_EQ(&menu.openAnalysis(WindowId::geometricalForm), first);

    // The close box, unlike the Exit button, must discard the window.
    first->close();
    EXPECT_TRUE(menu.isVisible());
    // The window is destroyed through a deferred deletion, so those posted events are run before
    // the registry is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(existingWindow(WindowId::geometricalForm), nullptr);
    EXPECT_NE(&menu.openAnalysis(WindowId::geometricalForm), nullptr);
}

TEST_F(MainFormTest, HelpButtonsOpenTheManualAtTheirHeadings)
{
    menu.show();
    std::vector<QString> headings;
    // One action is pushed for each click, because each is used for a single dialog.
    auto recordHeading = [&headings](QDialog& dialog) {
        headings.push_back(static_cast<HelpDialog&>(dialog).heading());
        return int(QDialog::Accepted);
    };
    fake.modalActions.push_back(recordHeading);
    menu.helpButton()->click();
    for (int i = 0; i < 6; ++i) {
        AnalysisWindow& window = menu.openAnalysis(menuTable[i].window);
        fake.modalActions.push_back(recordHeading);
        window.findChild<QPushButton*>("cmdHelp")->click();
        window.exitToMenu();
    }
    // There are seven dialogs: one from the menu's help button and one from each of the six
    // windows.
    ASSERT_EQ(headings.size(), 7u);
    EXPECT_EQ(headings[0], "ABOUT KAVENDA");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(headings[i + 1], menuTable[i].helpHeading);
    EXPECT_EQ(fake.modalTitles, std::vector<QString>(7, "Kavenda - Help"));
}

TEST_F(MainFormTest, OptionsDialogClosedWithItsCloseBoxComesBackAfresh)
{
    menu.show();
    AnalysisWindow& window = menu.openAnalysis(WindowId::opticalForm);
    QDialog* shown = nullptr;
    fake.modalActions.push_back([&shown](QDialog& dialog) {
        shown = &dialog;
        return int(QDialog::Accepted);
    });
    window.findChild<QPushButton*>("cmdOptions")->click();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), "Optical Analysis Options");
    // The registry still holding this same dialog shows that accepting only hid it.
    EXPECT_EQ(existingWindow(WindowId::dlgOptical), shown) << "OK only hides the dialog";

    fake.modalActions.push_back([](QDialog& dialog) {
        // Closing the dialog through its close box, then rejecting, is the case that must discard
        // it.
        dialog.close();
        return int(QDialog::Rejected);
    });
    window.findChild<QPushButton*>("cmdOptions")->click();
    // The registry holds either no dialog or a new one, but never the closed one.
    EXPECT_NE(existingWindow(WindowId::dlgOptical), shown) << "a fresh dialog, if any";
}

TEST(MainFormStart, TheManualIsReadOnceTheMenuHasFirstPainted)
{
    FakeDialogs fake;
    MainForm menu;
    // The help dialog must not exist while the menu is built, so reading the manual does not delay
    // startup.
    EXPECT_EQ(existingWindow(WindowId::dlgHelp), nullptr) << "not while the menu is built";
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // QTRY_VERIFY keeps running the event loop until the deferred creation of the help dialog
    // happens or the timeout ends.
    QTRY_VERIFY(existingWindow(WindowId::dlgHelp) != nullptr);
    // The manual is loaded in the background and is not shown.
    EXPECT_FALSE(existingWindow(WindowId::dlgHelp)->isVisible());
    EXPECT_FALSE(helpDialog().viewer()->toPlainText().isEmpty());
    menu.close();
}

TEST(MainFormStart, AMenuClosedRightAfterItsFirstPaintReadsNoManual)
{
    FakeDialogs fake;
    MainForm menu;
    menu.show();
    QPaintEvent paint(menu.rect());
    // A paint is sent synchronously to stand for the first paint, and the menu is closed before
    // any queued work can run.
    QCoreApplication::sendEvent(&menu, &paint);
    menu.close();
    // Pending events are processed so that any manual reading queued by the paint would run now
    // and be caught.
    QApplication::processEvents();
    EXPECT_EQ(existingWindow(WindowId::dlgHelp), nullptr);
}

TEST(MainFormStart, TheButtonsGetTheirPicturesWhenTheMenuIsFirstShown)
{
    FakeDialogs fake;
    MainForm menu;
    constexpr MenuSubject subjects[] = {MenuSubject::optical,     MenuSubject::spectral,
                                        MenuSubject::prescription, MenuSubject::geometrical,
                                        MenuSubject::tscherning,  MenuSubject::progressive};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(menu.menuButton(i)->icon().isNull()) << "not drawn while the menu is built";
    menu.show();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(menuTable[i].buttonName);
        const QImage expected = menuPicture(subjects[i]);
        // The icon is rendered at the picture's own device pixel ratio, so the two images are
        // compared pixel for pixel.
        const QImage shown = menu.menuButton(i)
                                 ->icon()
                                 .pixmap(QSize(270, 80), expected.devicePixelRatio())
                                 .toImage();
        // Both images are converted to one format so that only their colours are compared, not how
        // they are stored.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32));
    }
    menu.close();
}

TEST(MainFormShutdown, ClosingTheMenuClosesEveryWindow)
{
    FakeDialogs fake;
    MainForm menu;
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // The test waits for the help dialog so that the shutdown below has it to close too.
    QTRY_VERIFY(existingWindow(WindowId::dlgHelp) != nullptr);
    menu.openAnalysis(WindowId::opticalForm).exitToMenu();
    menu.openAnalysis(WindowId::spectralForm).exitToMenu();
    ASSERT_NE(existingWindow(WindowId::dlgHelp), nullptr);
    menu.close();
    // Closing the menu must destroy the help dialog and the hidden analysis windows, not just hide
    // them.
    EXPECT_EQ(existingWindow(WindowId::dlgHelp), nullptr);
    EXPECT_EQ(existingWindow(WindowId::opticalForm), nullptr);
    EXPECT_EQ(existingWindow(WindowId::spectralForm), nullptr);
}

}  // namespace
}  // namespace kavenda
