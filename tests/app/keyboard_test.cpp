#include "app/main_form.h"
#include "ui/analysis_window.h"
#include "ui/help_dialog.h"
#include "ui/menu_table.h"
#include "ui/program_icon.h"
#include "ui/slider.h"
#include "ui/window_registry.h"
#include "tests/app/menu_fixture.h"
#include "tests/support/fake_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace kavenda {
namespace {

// The menu and the windows it opens, with the keys a user presses in the
// window that has the focus.
class KeyboardTest : public MenuFixture<> {
protected:
    static void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    AnalysisWindow& open(WindowId id)
    {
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
        fake.modalActions.push_back([&heading](QDialog& dialog) {
            heading = static_cast<HelpDialog&>(dialog).heading();
            return int(QDialog::Accepted);
        });
        press(window, Qt::Key_F1);
        EXPECT_EQ(heading, entry.helpHeading);

        const std::size_t saves = fake.saveRequests.size();
        press(window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(fake.saveRequests.size(), saves + 1);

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
        press(dialog, Qt::Key_P, Qt::ControlModifier);
        return int(QDialog::Accepted);
    });
    press(menu, Qt::Key_F1);
    EXPECT_EQ(fake.printerRequests, 2) << "the help viewer prints its manual";
}

TEST_F(KeyboardTest, CtrlQInTheMenuExits)
{
    menu.show();
    open(WindowId::tscherningForm).exitToMenu();
    press(menu, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(existingWindow(WindowId::tscherningForm), nullptr) << "closing the menu closes every window";
}

// The mnemonic letter of a caption ("E&xit" -> 'X'), or 0 without one.
QChar mnemonicOf(const QString& caption)
{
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
            for (const QLabel* label : window.findChildren<QLabel*>())
                if (label->buddy() == slider)
                    caption = label;
            ASSERT_NE(caption, nullptr) << "a caption labels the slider";
            const QChar key = mnemonicOf(caption->text());
            ASSERT_FALSE(key.isNull()) << caption->text().toStdString();
            EXPECT_TRUE(taken.emplace(key, caption->text()).second)
                << caption->text().toStdString() << " clashes with " << taken[key].toStdString();
            press(window, key.unicode(), Qt::AltModifier);
            EXPECT_TRUE(slider->hasFocus());
        }
        window.exitToMenu();
    }
}

TEST_F(KeyboardTest, EveryWindowAndDialogCarriesTheProgramIcon)
{
    const qint64 icon = programIcon().cacheKey();
    const QImage drawn = programIcon().pixmap(32).toImage();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_GT(qAlpha(drawn.pixel(16, 16)), 0) << "the icon is drawn from its SVG";
    EXPECT_EQ(menu.windowIcon().cacheKey(), icon);
    for (const MenuEntry& entry : menuTable) {
        AnalysisWindow& window = open(entry.window);
        EXPECT_EQ(window.windowIcon().cacheKey(), icon) << entry.title;
        if (QPushButton* options = window.findChild<QPushButton*>("cmdOptions")) {
            fake.modalActions.push_back([icon, &entry](QDialog& dialog) {
                EXPECT_EQ(dialog.windowIcon().cacheKey(), icon) << entry.title;
                return int(QDialog::Accepted);
            });
            options->click();
        }
        window.exitToMenu();
    }
    EXPECT_EQ(helpDialog().windowIcon().cacheKey(), icon);
}

}  // namespace
}  // namespace kavenda
