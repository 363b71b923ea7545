/*
 * Checks that, under a dark desktop colour scheme, every enabled text in the menu, in each
 * analysis window, in its options dialog and in the help dialog contrasts enough with the pixels
 * behind it, and that slider tick marks stand out. The fixture installs the palette before the
 * menu is built and restores the default one after the menu is destroyed. Texts are judged against
 * the commonest colour of a grabbed screenshot under each control's rectangle. Manual fragments
 * are judged against their own format colours. Dialog checks run inside actions pushed onto the
 * fake dialogs, which hand each modal dialog to the waiting action.
 */
#include "app/main_form.h"
#include "ui/analysis_window.h"
#include "ui/help_dialog.h"
#include "ui/menu_table.h"
#include "ui/slider.h"
#include "ui/text_contrast.h"
#include "ui/window_registry.h"
#include "tests/support/fake_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <string>

namespace kavenda {
namespace {

// A dark colour scheme as desktop themes give it: light text on dark grey.
QPalette darkPalette()
{
    // Roles left unset keep the defaults of a default-constructed QPalette.
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    // Each role is set for all colour groups, so active and inactive windows look alike.
    for (auto [role, colour] : {std::pair{QPalette::Window, window}, {QPalette::Base, base},
                                {QPalette::AlternateBase, window}, {QPalette::Button, window},
                                {QPalette::WindowText, text}, {QPalette::Text, text},
                                {QPalette::ButtonText, text}, {QPalette::ToolTipBase, base},
                                {QPalette::ToolTipText, text}})
        dark.setColor(role, colour);
    // Only disabled text and window text are dimmed; the checks below skip disabled controls, so
    // these colours are never measured.
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    return dark;
}

// The colour covering most of a rectangle of the image: what lies behind
// the text drawn there.
QColor commonestColour(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    // Clipping keeps pixel() inside the image: an area at (90,0,20,10) on a 100-pixel-wide image
    // is counted over x 90 to 99 only.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    // An area wholly outside the image leaves the map empty, and this starting value is what is
    // returned.
    QRgb commonest = 0;
    int most = 0;
    // The map is ordered by QRgb and the comparison is strict, so on a tie the lowest QRgb value
    // wins.
    for (const auto& [rgb, count] : counts)
        if (count > most)
            std::tie(commonest, most) = std::tie(rgb, count);
    return QColor(commonest);
}

// Every enabled text of a window (labels, frame captions, options, check
// boxes, entry and result fields) against the pixels behind it.
void expectReadableTexts(QWidget& window, const std::string& name)
{
    // One screenshot of the whole window serves every control, so the pixels are those a user
    // sees, including parents' backgrounds.
    const QImage image = window.grab().toImage();
    const auto check = [&](QWidget& control, QPalette::ColorRole textRole, QRect area) {
        // Hidden or disabled controls are skipped, since their text need not be readable.
        if (!control.isVisibleTo(&window) || !control.isEnabled())
            return;
        // Each area is given in the control's own coordinates and is moved into window coordinates
        // to match the screenshot.
        area.moveTopLeft(control.mapTo(&window, area.topLeft()));
        const QColor text = control.palette().color(textRole);
        const QColor behind = commonestColour(image, area);
        EXPECT_GE(contrastRatio(text, behind), kReadableContrast)
            << name << " " << control.metaObject()->className() << " '"
            << control.property("text").toString().toStdString() << "' " << text.name().toStdString()
            << " on " << behind.name().toStdString();
    };
    // Empty labels are skipped because they draw no text; a picture-only label would otherwise be
    // measured against its picture.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            check(*label, label->foregroundRole(), label->rect());
    // Push buttons are left out; only radio buttons and check boxes draw their text straight on
    // the window background.
    for (QAbstractButton* option : window.findChildren<QAbstractButton*>())
        if (qobject_cast<QRadioButton*>(option) || qobject_cast<QCheckBox*>(option))
            check(*option, option->foregroundRole(), option->rect());
    // A group box caption is measured over a strip one line of the font tall across the top of the
    // frame, where the title is drawn.
    for (QGroupBox* frame : window.findChildren<QGroupBox*>())
        if (!frame->title().isEmpty())
            check(*frame, QPalette::WindowText,
                  QRect(0, 0, frame->width(), frame->fontMetrics().height()));
    // The 2-pixel inset keeps the field's frame out of the count, so the colour found is the
    // field's base.
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        check(*field, QPalette::Text, field->rect().adjusted(2, 2, -2, -2));
}

// Every piece of the manual in the help viewer, in its own colour or the
// viewer's text colour, on its own background or the viewer's page.
void expectReadableManual(QTextEdit& viewer)
{
    // Each block is walked fragment by fragment, since every fragment carries one character
    // format.
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextCharFormat format = piece.fragment().charFormat();
            // A fragment with no brush of its own inherits the viewer's Text colour, and one with
            // no background sits on the viewer's Base.
            const QColor text = format.foreground().style() == Qt::NoBrush ? viewer.palette().color(QPalette::Text)
                                                                           : format.foreground().color();
            const QColor behind = format.background().style() == Qt::NoBrush
                                      ? viewer.palette().color(QPalette::Base)
                                      : format.background().color();
            // ASSERT ends this helper at the first unreadable fragment, so one bad style produces
            // one failure rather than hundreds.
            ASSERT_GE(contrastRatio(text, behind), kReadableContrast)
                << "'" << piece.fragment().text().left(40).toStdString() << "' " << text.name().toStdString()
                << " on " << behind.name().toStdString();
        }
}

// The tick marks of every slider shown in a window stand out from what lies
// behind them as a graphic must (3:1): the strongest contrast found below
// the groove, away from the thumb.
void expectVisibleTicks(QWidget& window, const std::string& name)
{
    // Each slider is grabbed on its own, so its colours are measured without the window around it.
    for (Slider* slider : window.findChildren<Slider*>()) {
        if (!slider->isVisibleTo(&window))
            continue;
        const QImage image = slider->grab().toImage();
        // The style option mirrors the slider's state so that the style places the handle where it
        // is actually drawn.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.tickPosition = slider->tickPosition();
        option.tickInterval = slider->tickInterval();
        option.subControls = QStyle::SC_All;
        const QRect groove =
            slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
        const QRect handle =
            slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
        // The commonest colour of the whole slider image is taken as its background.
        const QColor behind = commonestColour(image, image.rect());
        const qreal ratio = image.devicePixelRatio();
        // Starting at 1.0 means a slider with no pixels below its handle reports 1.0 and fails.
        double strongest = 1.0;
        // Logical handle coordinates are scaled by the image's device pixel ratio: with the
        // handle's bottom at 20 and a ratio of 2, the scan starts at image row 42.
        for (int y = int((handle.bottom() + 1) * ratio); y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (x < handle.left() * ratio || x > (handle.right() + 1) * ratio)
                    strongest = std::max(strongest, contrastRatio(QColor(image.pixel(x, y)), behind));
        // The groove's bottom is printed only to help locate the ticks when the check fails.
        EXPECT_GE(strongest, 3.0) << name << " " << slider->objectName().toStdString() << " on "
                                  << behind.name().toStdString() << " (groove " << groove.bottom() << ")";
    }
}

class DarkPaletteTest : public ::testing::Test {
protected:
    // The scheme is in place before the menu exists, as a desktop's is.
    DarkPaletteTest()
    {
        // Setting the palette first means every widget the menu creates starts out with the dark
        // scheme.
        QApplication::setPalette(darkPalette());
        menu = std::make_unique<MainForm>();
    }
    ~DarkPaletteTest() override
    {
        // The menu is destroyed and pending events, including deferred deletions, are processed
        // before the default palette is restored, so no surviving window picks up the change.
        menu.reset();
        QApplication::processEvents();
        QApplication::setPalette(QPalette());
    }

    // The fake is declared before the menu, so it outlives the menu and any dialog the menu tears
    // down.
    FakeDialogs fake;
    std::unique_ptr<MainForm> menu;
};

TEST_F(DarkPaletteTest, EveryWindowAndDialogTextReadsOnWhatLiesBehindIt)
{
    menu->show();
    expectReadableTexts(*menu, "menu");
    for (const MenuEntry& entry : menuTable) {
        // openAnalysis returns the window shown in place of the menu, so its widgets are visible
        // and laid out before they are grabbed.
        AnalysisWindow& window = menu->openAnalysis(entry.window);
        expectReadableTexts(window, entry.title);
        expectVisibleTicks(window, entry.title);
        if (QPushButton* options = window.findChild<QPushButton*>("cmdOptions")) {
            // The action captures the menu entry by reference; this is sound only because it runs
            // during the click below.
            fake.modalActions.push_back([&entry](QDialog& dialog) {
                expectReadableTexts(dialog, std::string(entry.title) + " options");
                expectVisibleTicks(dialog, std::string(entry.title) + " options");
                // Accepting the dialog lets the click return and the loop carry on.
                return int(QDialog::Accepted);
            });
            options->click();
        }
        // Returning to the menu before the next entry keeps only one analysis window on screen at
        // a time.
        window.exitToMenu();
    }
    fake.modalActions.push_back([](QDialog& dialog) {
        expectReadableTexts(dialog, "help");
        // The cast relies on the help button opening a HelpDialog.
        expectReadableManual(*static_cast<HelpDialog&>(dialog).viewer());
        return int(QDialog::Accepted);
    });
    menu->helpButton()->click();
}

}  // namespace
}  // namespace kavenda
