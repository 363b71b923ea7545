#include "ui/analysis_window.h"
#include "ui/window_registry.h"
#include "ui/slider.h"
#include "geometrical/geometrical_form.h"
#include "prescription/entry_fields.h"
#include "prescription/prescription_form.h"
#include "progressive/progressive_form.h"
#include "singlevision/optical_form.h"
#include "spectral/spectral_form.h"
#include "tests/support/fake_dialogs.h"
#include "tscherning/tscherning_form.h"
#include "tests/support/case_name.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kavenda {
namespace {

struct SweepCase {
    const char* name;
    std::function<AnalysisWindow*()> create;
};

// Every value label, result field and entry of a window holds a number or
// a word, never NaN, infinity or nothing.
void expectReadableValues(const QWidget& window, const QString& when)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->objectName().startsWith("fld"))
            continue;
        const QString text = label->text().toLower();
        EXPECT_FALSE(text.isEmpty()) << label->objectName().toStdString() << " " << when.toStdString();
        EXPECT_FALSE(text.contains("nan") || (text.contains("inf") && !text.contains("infinit")))
            << label->objectName().toStdString() << " = " << text.toStdString() << " "
            << when.toStdString();
    }
    for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
        const QString text = field->text().toLower();
        EXPECT_FALSE(text.contains("nan") || text.contains("inf"))
            << field->objectName().toStdString() << " " << when.toStdString();
    }
}

// Calculation failures reach the user only as the calculation-error box.
void expectOnlyCalculationErrors(const FakeDialogs& fake, const QString& when)
{
    for (const auto& message : fake.messages) {
        EXPECT_EQ(message.title, "Invalid Calculation") << message.text.toStdString() << " "
                                                        << when.toStdString();
        EXPECT_EQ(message.icon, MessageIcon::error);
    }
}

class WindowSweep : public ::testing::TestWithParam<SweepCase> {};

// Drives every slider of the window through its whole range, one user step
// at a time, for each choice of every option group and for each material.
TEST_P(WindowSweep, EverySliderPositionGivesReadableResults)
{
    FakeDialogs fake;
    std::unique_ptr<AnalysisWindow> window(GetParam().create());
    window->show();

    const auto sweepSliders = [&](const QString& setting) {
        for (Slider* slider : window->findChildren<Slider*>()) {
            const int start = slider->value();
            slider->setValue(slider->minimum());
            slider->triggerAction(QAbstractSlider::SliderToMinimum);
            for (int value = slider->minimum(); value < slider->maximum(); ++value) {
                slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                expectReadableValues(*window, setting + " " + slider->objectName() + "="
                                                  + QString::number(slider->value()));
            }
            slider->setValue(start == slider->minimum() ? start + 1 : start - 1);
            slider->triggerAction(start == slider->minimum() ? QAbstractSlider::SliderSingleStepSub
                                                             : QAbstractSlider::SliderSingleStepAdd);
        }
    };

    sweepSliders("start");
    for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
        option->click();
        sweepSliders(option->objectName() + " " + option->text());
    }
    QComboBox* materials = window->findChild<QComboBox*>("cmbMaterial");
    ASSERT_NE(materials, nullptr);
    for (int row = 0; row < materials->count(); ++row) {
        materials->setCurrentIndex(row);
        expectReadableValues(*window, "material " + materials->currentText());
    }
    expectOnlyCalculationErrors(fake, GetParam().name);

    // After any failure the window goes on: a step back to the start
    // calculates again without another box.
    const std::size_t boxes = fake.messages.size();
    materials->setCurrentIndex(0);
    emit materials->activated(0);  // as the user's pick of the row, which some windows follow
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(fake.messages.size(), boxes) << "a box after the step back to the start";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowSweep,
    ::testing::Values(SweepCase{"optical", [] { return new OpticalForm(); }},
                      SweepCase{"tscherning", [] { return new TscherningForm(); }},
                      SweepCase{"geometrical", [] { return new GeometricalForm(); }},
                      SweepCase{"progressive", [] { return new ProgressiveForm(); }},
                      SweepCase{"spectral", [] { return new SpectralForm(); }}),
    rowName);

// Every prescription entry field typed at its limits and just beyond them,
// and left for the frame list: the window calculates with the value or
// refuses it, and every result stays readable.
TEST(PrescriptionEntrySweep, LimitsAndJustBeyondGiveReadableResults)
{
    FakeDialogs fake;
    PrescriptionForm window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* elsewhere = window.findChild<QComboBox*>("cmbFrame");
    for (std::size_t i = 0; i < kEntryFieldCount; ++i) {
        const auto field = static_cast<EntryField>(i);
        QLineEdit* entry = window.entryBox(field);
        if (!entry->isEnabled())
            continue;
        const EntryRule& rule = entryRule(field);
        for (const double value : {rule.minimum, rule.maximum, rule.minimum - 0.01, rule.maximum + 0.01,
                                   rule.minimum - 1000.0, rule.maximum + 1000.0}) {
            entry->setFocus(Qt::TabFocusReason);
            entry->selectAll();
            QTest::keyClicks(entry, QString::number(value, 'f', 2));
            elsewhere->setFocus(Qt::MouseFocusReason);
            expectReadableValues(window, entry->objectName() + "=" + QString::number(value));
        }
    }
    for (const auto& message : fake.messages)
        EXPECT_TRUE(message.title == "Invalid Calculation" || message.title == "Invalid Entry")
            << message.title.toStdString() << ": " << message.text.toStdString();
}

}  // namespace
}  // namespace kavenda
