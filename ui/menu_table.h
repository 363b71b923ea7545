#pragma once

#include "ui/window_registry.h"

#include <QString>
#include <array>

namespace kavenda {

// One analysis of the main menu: its button, the window it opens, that
// window's title and the heading its Help button looks up in the manual.
struct MenuEntry {
    const char* buttonName;
    const char* tooltip;
    WindowId window;
    const char* title;
    const char* helpHeading;
};

// In the menu's reading order: left then right, top row first.
extern const std::array<MenuEntry, 6> menuTable;

// The entry of an analysis window.
const MenuEntry& menuEntry(WindowId window);

inline constexpr char kAboutHeading[] = "ABOUT KAVENDA";

}  // namespace kavenda
