#pragma once

#include "common/rounding.h"

namespace kavenda {

// One number a user sets: the values offered, minimum to maximum on a grid
// of step, the value at start, its unit and the caption of its control. An
// engine's input record describes each such field once, and the window (a
// slider counting steps), its options dialog and the command line all read
// that description, so that a range changes in one place.
struct InputField {
    const char* caption;  // of the control in the window
    const char* unit;     // symbol, empty for none
    double minimum;
    double maximum;
    double step;
    double start;
};

// Slider positions count steps from zero. Every step offered is 1/k or k
// for a whole k, so that 1 / step is exact and position / (1 / step) is the
// value on the grid to the last bit (k / 5 and not k * 0.2, say).
constexpr double positionsPerUnit(const InputField& field)
{
    return 1.0 / field.step;
}

constexpr double valueAt(const InputField& field, int position)
{
    return position / positionsPerUnit(field);
}

inline int positionOf(const InputField& field, double value)
{
    return static_cast<int>(roundHalfEven(value * positionsPerUnit(field)));
}

// The positions of a slider over the field.
struct SliderPositions {
    int minimum;
    int maximum;
    int start;
};

inline SliderPositions sliderPositions(const InputField& field)
{
    return {positionOf(field, field.minimum), positionOf(field, field.maximum),
            positionOf(field, field.start)};
}

}  // namespace kavenda
