#pragma once

#include <QMargins>
#include <QRect>
#include <functional>
#include <gtest/gtest.h>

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

// Generous: a window manager on a loaded machine may take seconds to frame,
// move or activate a window, and only a failing test waits this long.
constexpr int kDesktopTimeoutMilliseconds = 20000;

// Waits until a shown window is exposed and its client area has stood still;
// a failure of the test after the timeout without.
bool waitUntilSettled(QWidget& window);

// Waits until the window's real frame satisfies `holds`. A client area that
// stands still does not prove the window manager is done: it applies a move
// or a placement whenever it next runs, so every check of where a frame
// stands waits for it. The failure names `what` and where the frame stood.
::testing::AssertionResult frameEventually(const QWidget& window, const std::function<bool(const QRect&)>& holds,
                                           const char* what);

// Runs `inspect` on the next modal dialog once it has settled on screen, then
// closes the dialog. A dialog that never shows fails the test.
void inspectNextModal(std::function<void(QWidget&)> inspect);

// The available area of the screen: the whole virtual screen less panels.
QRect availableArea();

}  // namespace kavenda
