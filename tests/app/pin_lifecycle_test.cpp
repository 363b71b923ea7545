#include "app/main_form.h"
#include "ui/analysis_window.h"
#include "ui/window_registry.h"
#include "tests/app/menu_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/pin_pixels.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

using kavenda::PrintTo;

// Whether a window shows a pin: dashed grey on one of its plots, or, where
// it has a Details box, pinned and current values side by side there.
bool showsPin(AnalysisWindow& window, FakeDialogs& fake)
{
    for (const PlotSurface* plot : window.findChildren<PlotSurface*>())
        if (pinnedPixels(*plot) > 0)
            return true;
    if (auto* details = window.findChild<QPushButton*>("cmdDetails")) {
        details->click();
        return !fake.messages.empty() && fake.messages.back().text.startsWith("\tPinned\tCurrent");
    }
    return false;
}

struct LifecycleCase {
    const char* name;
    WindowId window;
};

class PinLifecycleTest : public MenuFixture<::testing::TestWithParam<LifecycleCase>> {};

// Exit hides the window with its pin; the close box throws the window away,
// so the next opening starts without one.
TEST_P(PinLifecycleTest, ExitKeepsThePinAndTheCloseBoxResetsIt)
{
    menu.show();
    AnalysisWindow* window = &menu.openAnalysis(GetParam().window);
    EXPECT_FALSE(showsPin(*window, fake));
    triggerAction(*window, "Pin for Comparison");
    EXPECT_TRUE(showsPin(*window, fake));

    window->exitButton()->click();
    ASSERT_EQ(&menu.openAnalysis(GetParam().window), window);
    EXPECT_TRUE(showsPin(*window, fake));

    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(existingWindow(GetParam().window), nullptr);
    EXPECT_FALSE(showsPin(menu.openAnalysis(GetParam().window), fake));
}

INSTANTIATE_TEST_SUITE_P(EveryAnalysis, PinLifecycleTest,
                         ::testing::Values(LifecycleCase{"optical", WindowId::opticalForm},
                                           LifecycleCase{"tscherning", WindowId::tscherningForm},
                                           LifecycleCase{"spectral", WindowId::spectralForm},
                                           LifecycleCase{"progressive", WindowId::progressiveForm},
                                           LifecycleCase{"geometrical", WindowId::geometricalForm},
                                           LifecycleCase{"prescription", WindowId::prescriptionForm}),
                         rowName);

}  // namespace
}  // namespace kavenda
