#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace kavenda {

// Where top-level windows go on a desktop. Under a window manager each
// window's frame (title bar and borders) surrounds its client area: Qt's
// geometry() is the client area, frameGeometry() the frame, and the two differ
// by the frame margins. Positions here are always those of frames, and a
// frame is kept inside the screen's available area (the screen less panels
// and docks) so that its title bar can be grabbed.

// The frame moved by the least amount that puts it inside `available`; a
// frame larger than the area keeps its top-left corner, and so its title
// bar, inside it.
QRect clampFrame(const QRect& frame, const QRect& available);

// A frame of the given size centred over another frame.
QRect centredFrame(const QSize& frameSize, const QRect& over);

// The margins of a shown window's frame; zero without a window manager.
QMargins frameMargins(const QWidget& window);

// The frame of a top-level window: its client area grown by its margins.
QRect frameOf(const QWidget& window);

// Moves a window so that its frame, of the given margins, has its top-left
// corner at `frameTopLeft`, clamped to the available area of the screen
// there. The client area is placed rather than the frame, because a window
// manager frames a hidden window afresh when it reappears and Qt may not know
// that frame yet.
void placeFrame(QWidget& window, const QPoint& frameTopLeft, const QMargins& margins);

// The window a dialog asked for by `asking` belongs over: the window of
// `asking` while it is shown, otherwise (a window still being created, or
// none) the active window or else the first shown top-level window.
QWidget* ownerWindow(QWidget* asking);

// Centres a top-level window over its owner's frame, clamped to the screen;
// with no owner it stays where it is. Frames are taken to match the
// owner's, which a window not yet shown cannot tell of itself.
void centreOver(QWidget& window, QWidget* owner);

}  // namespace kavenda
