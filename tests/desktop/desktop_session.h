#pragma once

#include <QMargins>
#include <QRect>
#include <functional>

class QWidget;

namespace kavenda {

// Qt learns a window's frame from the window manager some time after the
// window is mapped, and may keep a stale (empty) frame after a window is
// hidden and shown again. The tests therefore measure the frame the window
// manager gives an ordinary window once, and read every window's real frame
// as its client area grown by those margins.

// Shows a probe window, waits until the window manager has framed it and
// remembers its frame margins; false when no window manager frames it.
bool measureDesktopFrame();

// The frame of a top-level window as the window manager draws it.
QRect realFrame(const QWidget& window);

// Waits until a shown window is exposed and its client area has stood still;
// a failure of the test after five seconds without.
bool waitUntilSettled(QWidget& window);

// Runs `inspect` on the next modal dialog once it has settled on screen, then
// closes the dialog. A dialog that never shows fails the test.
void inspectNextModal(std::function<void(QWidget&)> inspect);

// The available area of the screen: the whole virtual screen less panels.
QRect availableArea();

}  // namespace kavenda
