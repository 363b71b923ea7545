/*
 * Checks that Slider raises scrolled for each position during a drag and changed once on release
 * with the final value. Keyboard steps raise changed at once, and values set by code raise
 * neither. The fixture gives every test a range of -80 to 40, starting at 0.
 */
#include "ui/slider.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        slider.setRange(-80, 40);
        slider.setSingleStep(1);
        slider.setPageStep(4);
        slider.setValue(0);
        slider.resize(300, 30);
    }
    Slider slider;
};

TEST_F(SliderTest, DraggingScrollsAtEveryStepAndChangesOnRelease)
{
    QSignalSpy scrolled(&slider, &Slider::scrolled);
    QSignalSpy changed(&slider, &Slider::changed);
    // Pressing the slider down starts a drag; only release should report a change.
    slider.setSliderDown(true);
    slider.setSliderPosition(5);
    // Tip text set mid-drag must survive the release, checked at the end.
    slider.setTipText("+1.25 D");
    slider.setSliderPosition(6);
    EXPECT_EQ(scrolled.size(), 2);
    EXPECT_EQ(changed.size(), 0);
    slider.setSliderDown(false);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 6);
    EXPECT_EQ(slider.tipText(), "+1.25 D");
}

TEST_F(SliderTest, KeyboardStepsChangeAtOnce)
{
    QSignalSpy scrolled(&slider, &Slider::scrolled);
    QSignalSpy changed(&slider, &Slider::changed);
    // Right is a single step and PageUp a page step; each is its own change, with no scroll
    // between.
    QTest::keyClick(&slider, Qt::Key_Right);
    QTest::keyClick(&slider, Qt::Key_PageUp);
    EXPECT_EQ(scrolled.size(), 0);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[1][0].toInt(), slider.value());
}

TEST_F(SliderTest, ValuesSetByCodeRaiseNothing)
{
    QSignalSpy scrolled(&slider, &Slider::scrolled);
    QSignalSpy changed(&slider, &Slider::changed);
    slider.setValue(12);
    // A keyboard step against the end of the range moves nothing and must
    // not make the next value set by code look like a user's.
    slider.setValue(40);
    QTest::keyClick(&slider, Qt::Key_Right);
    slider.setValue(3);
    EXPECT_EQ(scrolled.size(), 0);
    EXPECT_EQ(changed.size(), 0);
}

}  // namespace
}  // namespace kavenda
