#pragma once

#include "ui/slider.h"

#include <gtest/gtest.h>

namespace kavenda {

// The user moving a slider with the keyboard: one step onto the value, which
// raises the slider's change event as a real step does.
inline void moveSlider(Slider& slider, int value)
{
    const bool up = value > slider.minimum();
    slider.setValue(value + (up ? -1 : 1));
    slider.triggerAction(up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    ASSERT_EQ(slider.value(), value);
}

}  // namespace kavenda
