/*
 * Drives the menu and every analysis window through the keyboard. It checks that F1 opens each
 * window's help at its own heading, that Ctrl+S asks to save, Ctrl+K pins, Ctrl+Alt+C copies the
 * shown results and Ctrl+P prints where the window prints, and that Esc returns to the menu while
 * Ctrl+Q ends the program. These keys are tried from one focused control of each kind. Further
 * checks cover Ctrl+C inside a field, Esc closing an open popup alone, the Copy Results entry in
 * plot context menus, slider caption mnemonics and the program icon. Dialogs never block: each
 * test pushes an action that receives the modal dialog, inspects it and returns its result, while
 * the fake counts save and print requests.
 */
#include "app/main_form.h"
#include "ui/analysis_window.h"
#include "ui/help_dialog.h"
#include "ui/menu_table.h"
#include "ui/program_icon.h"
#include "ui/slider.h"
#include "ui/window_registry.h"
#include "tests/app/menu_fixture.h"
#include "tests/support/fake_dialogs.h"

#include "ui/plot_surface.h"
#include "ui/shown_results.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace kavenda {
namespace {

// The menu and the windows it opens, with the keys a user presses in the
// window that has the focus.
class KeyboardTest : public MenuFixture<> {
protected:
    // It is static, so the captureless actions given to the fake can use it on a dialog.
    static void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Key clicks go to a widget directly, but the application's shortcuts are matched only in
        // the active window, so the window is activated and awaited first.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The keys go to the focused widget, as a user's would, and to the window itself only when
        // nothing inside it has the focus.
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    AnalysisWindow& open(WindowId id)
    {
        // The menu is shown first so that the analysis window can take its place.
        menu.show();
        return menu.openAnalysis(id);
    }
};

TEST_F(KeyboardTest, F1OpensEachWindowsHelpAndCtrlSSavesAndEscExits)
{
    for (const MenuEntry& entry : menuTable) {
        SCOPED_TRACE(entry.title);
        AnalysisWindow& window = open(entry.window);
        QString heading;
        // The action records which manual heading the help dialog opened at; an empty heading
        // means no dialog came up.
        fake.modalActions.push_back([&heading](QDialog& dialog) {
            heading = static_cast<HelpDialog&>(dialog).heading();
            return int(QDialog::Accepted);
        });
        press(window, Qt::Key_F1);
        EXPECT_EQ(heading, entry.helpHeading);

        // The count is taken before the key rather than assumed, since earlier iterations also
        // save.
        const std::size_t saves = fake.saveRequests.size();
        press(window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(fake.saveRequests.size(), saves + 1);

        // Esc hides the window and brings the menu back without destroying the window.
        press(window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(menu.isVisible());
    }
}

TEST_F(KeyboardTest, CtrlPPrintsWhereTheWindowPrints)
{
    AnalysisWindow& prescription = open(WindowId::prescriptionForm);
    press(prescription, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(fake.printerRequests, 1);
    prescription.exitToMenu();

    fake.modalActions.push_back([](QDialog& dialog) {
        // The dialog's own Ctrl+P is tested from inside its modal run, while it is active.
        press(dialog, Qt::Key_P, Qt::ControlModifier);
        return int(QDialog::Accepted);
    });
    press(menu, Qt::Key_F1);
    EXPECT_EQ(fake.printerRequests, 2) << "the help viewer prints its manual";
}

// One control of each kind that takes the focus from the keyboard (a text
// field, a list, a slider, an option, a check box, a button), the first of
// its kind in the window.
std::vector<QWidget*> oneControlOfEachKind(QWidget& window)
{
    // Controls are taken in the order findChildren returns them, so "first of its kind" follows
    // that order.
    std::vector<QWidget*> controls;
    std::set<QString> kinds;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // The window check leaves out widgets that are their own top-level windows, such as popups
        // parented to the window; the focus-policy check keeps only controls reachable with Tab.
        if (control->window() != &window || !control->isVisibleTo(&window) || !control->isEnabled()
            || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        // The class name is the kind, so two QLineEdits count once, while a subclass counts apart
        // from its base.
        if (kinds.insert(control->metaObject()->className()).second)
            controls.push_back(control);
    }
    return controls;
}

// The window's action answering the keys.
QAction* actionOn(QWidget& window, const QKeySequence& keys)
{
    // The first action whose shortcut list contains the sequence is returned; nullptr means no
    // action on the window itself answers it.
    for (QAction* action : window.actions())
        if (action->shortcuts().contains(keys))
            return action;
    return nullptr;
}

const QKeySequence kCopyResultsKeys(Qt::CTRL | Qt::ALT | Qt::Key_C);

// F1, Ctrl+S, Ctrl+K, Copy Results, where the window prints Ctrl+P, and Esc
// answer in every analysis window with the focus in any of its controls;
// Ctrl+Q ends the program from any of them.
TEST_F(KeyboardTest, WindowKeysAnswerWhateverHasTheFocus)
{
    for (const MenuEntry& entry : menuTable) {
        SCOPED_TRACE(entry.title);
        AnalysisWindow& window = open(entry.window);
        // Pinning has no fake to count it, so the test counts the action's triggered signal
        // instead.
        QAction* pin = actionOn(window, QKeySequence(Qt::CTRL | Qt::Key_K));
        ASSERT_NE(pin, nullptr);
        int pins = 0;
        // The window is the connection's context, so the counter is disconnected when the window
        // is destroyed.
        QObject::connect(pin, &QAction::triggered, &window, [&pins] { ++pins; });
        // The Ctrl+P expectation below depends on this: only windows with a print button must
        // print.
        const bool prints = window.findChild<QPushButton*>("cmdPrint") != nullptr;
        for (QWidget* control : oneControlOfEachKind(window)) {
            SCOPED_TRACE(control->metaObject()->className());
            const auto pressIn = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
                window.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                // The focus is set again before each key because the previous key may have moved
                // it or opened something.
                control->setFocus();
                QTest::keyClick(control, static_cast<Qt::Key>(key), modifiers);
            };
            QString heading;
            // The action records the heading of the help dialog that F1 opens.
            fake.modalActions.push_back([&heading](QDialog& dialog) {
                heading = static_cast<HelpDialog&>(dialog).heading();
                return int(QDialog::Accepted);
            });
            pressIn(Qt::Key_F1);
            EXPECT_EQ(heading, entry.helpHeading) << "F1";
            // Clearing drops the action if F1 opened no dialog, so it cannot be given to a later
            // dialog and hide a failure.
            fake.modalActions.clear();

            const std::size_t saves = fake.saveRequests.size();
            pressIn(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(fake.saveRequests.size(), saves + 1) << "Ctrl+S";

            const int pinned = pins;
            pressIn(Qt::Key_K, Qt::ControlModifier);
            EXPECT_EQ(pins, pinned + 1) << "Ctrl+K";

            // Clearing first makes sure the text read back comes from this key and not from an
            // earlier copy.
            QGuiApplication::clipboard()->clear();
            pressIn(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
            const QString copied = QGuiApplication::clipboard()->text();
            EXPECT_FALSE(copied.isEmpty()) << "Copy Results";
            EXPECT_EQ(copied, ShownResults::of(window).text()) << "Copy Results";

            const int printers = fake.printerRequests;
            pressIn(Qt::Key_P, Qt::ControlModifier);
            EXPECT_EQ(fake.printerRequests, printers + (prints ? 1 : 0)) << "Ctrl+P";
            // Ctrl+P must not close or hide the window, whatever it prints.
            EXPECT_TRUE(window.isVisible());

            pressIn(Qt::Key_Escape);
            EXPECT_FALSE(window.isVisible()) << "Esc";
            // Esc hid the window, so it is reopened for the next control; the same object comes
            // back, so the stored control pointers stay valid.
            open(entry.window);
        }
        window.exitToMenu();
    }
    // A second pass is needed because Ctrl+Q closes the menu and every window, and the first loop
    // needs them open.
    for (const MenuEntry& entry : menuTable) {
        SCOPED_TRACE(entry.title);
        // open shows the menu again after the previous iteration's Ctrl+Q closed it.
        AnalysisWindow& window = open(entry.window);
        const std::vector<QWidget*> controls = oneControlOfEachKind(window);
        ASSERT_FALSE(controls.empty());
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        controls.front()->setFocus();
        QTest::keyClick(controls.front(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_FALSE(menu.isVisible()) << "Ctrl+Q ends the program";
        // The window must be gone at once, not merely hidden, after the program ends.
        EXPECT_EQ(existingWindow(entry.window), nullptr) << "every window is closed, this one too";
    }
}

// A text field keeps Ctrl+C for its own selection, as a field does.
TEST_F(KeyboardTest, CtrlCInAFieldCopiesItsSelection)
{
    AnalysisWindow& window = open(WindowId::prescriptionForm);
    auto* field = window.findChild<QLineEdit*>("txtRtSphere");
    ASSERT_NE(field, nullptr);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // Selecting the first two characters means the clipboard must hold exactly those two if the
    // field, and not the window's copy action, takes Ctrl+C.
    field->setSelection(0, 2);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), field->text().left(2));
}

// Esc with a list or a menu open closes that popup alone; the next Esc
// leaves the window as before.
TEST_F(KeyboardTest, EscClosesAnOpenListOrMenuAlone)
{
    for (const MenuEntry& entry : menuTable) {
        SCOPED_TRACE(entry.title);
        AnalysisWindow& window = open(entry.window);
        // Hidden lists are skipped, since their popup cannot open from the keyboard.
        for (QComboBox* list : window.findChildren<QComboBox*>()) {
            if (!list->isVisibleTo(&window))
                continue;
            SCOPED_TRACE(list->objectName().toStdString());
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            list->setFocus();
            list->showPopup();
            // The open popup is read back from the application, so the test does not depend on how
            // the combo box builds its list.
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr);
            // Esc goes to the popup's focused child when it has one, where a user's key would
            // land.
            QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_TRUE(window.isVisible()) << "Esc closes the list, not the window";
        }
        for (PlotSurface* plot : window.findChildren<PlotSurface*>()) {
            if (!plot->isVisibleTo(&window))
                continue;
            bool menuShown = false;
            // The context menu runs its own event loop inside sendEvent, so the Esc is queued on a
            // zero timer to fire while that menu is open.
            QTimer::singleShot(0, [&menuShown] {
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    menuShown = true;
                    QTest::keyClick(popup, Qt::Key_Escape);
                }
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, plot->rect().center(),
                                    plot->mapToGlobal(plot->rect().center()));
            // sendEvent is synchronous: it returns only after the menu closes, so menuShown is
            // final here.
            QApplication::sendEvent(plot, &event);
            EXPECT_TRUE(menuShown);
            EXPECT_TRUE(window.isVisible()) << "Esc closes the menu, not the window";
        }
        // The final Esc must still leave the window, showing that the popups did not swallow the
        // window's Esc.
        press(window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    }
}

// Every plot's context menu offers Copy Results, which copies what the
// window shows.
TEST_F(KeyboardTest, EveryPlotMenuOffersCopyResults)
{
    for (const MenuEntry& entry : menuTable) {
        SCOPED_TRACE(entry.title);
        AnalysisWindow& window = open(entry.window);
        for (PlotSurface* plot : window.findChildren<PlotSurface*>()) {
            QAction* copy = nullptr;
            // The action is found by its text; if several match, the last one is kept.
            for (QAction* action : plot->actions())
                if (action->text() == "Copy Results")
                    copy = action;
            ASSERT_NE(copy, nullptr);
            QGuiApplication::clipboard()->clear();
            copy->trigger();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), ShownResults::of(window).text());
            // The emptiness check stops an empty result text from matching an empty clipboard.
            EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
        }
        window.exitToMenu();
    }
}

TEST_F(KeyboardTest, CtrlQInTheMenuExits)
{
    menu.show();
    // One window is opened and left hidden, so the check below covers windows not on screen.
    open(WindowId::tscherningForm).exitToMenu();
    press(menu, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(existingWindow(WindowId::tscherningForm), nullptr) << "closing the menu closes every window";
}

// The mnemonic letter of a caption ("E&xit" -> 'X'), or 0 without one.
QChar mnemonicOf(const QString& caption)
{
    // Only the first '&' counts: "E&xit" gives 'X', while a caption ending in '&' or without one
    // gives a null QChar.
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toUpper() : QChar();
}

// Every slider's caption carries a mnemonic of its own in its window, which
// moves the focus to that slider.
TEST_F(KeyboardTest, SliderCaptionsHaveMnemonicsThatFocusTheirSliders)
{
    for (const MenuEntry& entry : menuTable) {
        SCOPED_TRACE(entry.title);
        AnalysisWindow& window = open(entry.window);
        // The map is keyed by the upper-cased mnemonic, so two captions using 'a' and 'A' clash.
        std::map<QChar, QString> taken;
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            const QChar key = mnemonicOf(button->text());
            if (!key.isNull()) {
                EXPECT_TRUE(taken.emplace(key, button->text()).second) << button->text().toStdString();
            }
        }
        for (Slider* slider : window.findChildren<Slider*>()) {
            if (!slider->isVisible())
                continue;
            SCOPED_TRACE(slider->objectName().toStdString());
            const QLabel* caption = nullptr;
            // The caption is the last label found whose buddy is this slider.
            for (const QLabel* label : window.findChildren<QLabel*>())
                if (label->buddy() == slider)
                    caption = label;
            ASSERT_NE(caption, nullptr) << "a caption labels the slider";
            const QChar key = mnemonicOf(caption->text());
            ASSERT_FALSE(key.isNull()) << caption->text().toStdString();
            EXPECT_TRUE(taken.emplace(key, caption->text()).second)
                << caption->text().toStdString() << " clashes with " << taken[key].toStdString();
            // Alt with the mnemonic letter must move the focus to the buddy slider.
            press(window, key.unicode(), Qt::AltModifier);
            EXPECT_TRUE(slider->hasFocus());
        }
        window.exitToMenu();
    }
}

TEST_F(KeyboardTest, EveryWindowAndDialogCarriesTheProgramIcon)
{
    // Equal cache keys show a window carries the same icon object, not merely a similar picture.
    const qint64 icon = programIcon().cacheKey();
    const QImage drawn = programIcon().pixmap(32).toImage();
    ASSERT_FALSE(drawn.isNull());
    // The centre pixel of a 32-pixel rendering must not be transparent, which shows the icon
    // actually draws.
    EXPECT_GT(qAlpha(drawn.pixel(16, 16)), 0) << "the icon is drawn from its SVG";
    EXPECT_EQ(menu.windowIcon().cacheKey(), icon);
    for (const MenuEntry& entry : menuTable) {
        AnalysisWindow& window = open(entry.window);
        EXPECT_EQ(window.windowIcon().cacheKey(), icon) << entry.title;
        if (QPushButton* options = window.findChild<QPushButton*>("cmdOptions")) {
            // The icon is captured by value; the entry by reference, since the action runs during
            // the click below.
            fake.modalActions.push_back([icon, &entry](QDialog& dialog) {
                EXPECT_EQ(dialog.windowIcon().cacheKey(), icon) << entry.title;
                return int(QDialog::Accepted);
            });
            options->click();
        }
        window.exitToMenu();
    }
    // The help dialog is read from its accessor, so it does not have to be opened from the
    // keyboard.
    EXPECT_EQ(helpDialog().windowIcon().cacheKey(), icon);
}

}  // namespace
}  // namespace kavenda
