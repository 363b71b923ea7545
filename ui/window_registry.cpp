/*
 * Holds one guarded pointer per WindowId, indexed by the enum's value, so a slot reads null once
 * its window is destroyed.
 */
#include "ui/window_registry.h"

#include <array>

namespace kavenda {
namespace {
// The count relies on tscherningForm being the last enumerator.
constexpr int kWindowCount = static_cast<int>(WindowId::tscherningForm) + 1;
std::array<QPointer<QWidget>, kWindowCount> windows;
}  // namespace

QWidget* existingWindow(WindowId id)
{
    return windows[static_cast<int>(id)];
}

void registerWindow(WindowId id, QWidget* window)
{
    windows[static_cast<int>(id)] = window;
}

void closeAllWindows()
{
    // Array order is exit order; deleting an empty slot's null pointer does nothing.
    for (auto& window : windows)
        delete window;
}

}  // namespace kavenda
