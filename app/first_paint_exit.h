#pragma once

#include "ui/window_registry.h"

#include <optional>
#include <string_view>

class QWidget;

namespace kavenda {

class MainForm;

// What the start-up option --exit-after-first-paint[=WINDOW] names: the
// main menu alone (no WINDOW, or "menu") or one analysis window opened from
// it. The program then writes the processor time it spent until that
// window was first painted and ends, so that its whole start-up can be
// timed and a desktop test can start any window.
struct FirstPaintTarget {
    std::optional<WindowId> window;  // empty for the main menu
};

// Whether a command-line argument is that option, with or without WINDOW.
bool isFirstPaintOption(std::string_view argument);
// The target such an argument names; empty when WINDOW names no window.
std::optional<FirstPaintTarget> firstPaintTarget(std::string_view argument);

// Opens the target from the menu and closes the program, menu included,
// once the target window has painted itself for the first time.
void openAndExitAfterFirstPaint(MainForm& menu, const FirstPaintTarget& target);

// The names the option takes, for the usage text.
inline constexpr char kFirstPaintWindows[] =
    "menu, optical, spectral, prescription, geometrical, tscherning, progressive";

}  // namespace kavenda
