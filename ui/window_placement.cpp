/*
 * Places top-level windows on screen. A wanted frame is clamped onto the available area of a
 * screen, a window can be centred over an owner window, and the client geometry is derived from
 * the frame through the frame margins. frameMargins keeps the last non-empty margins in a static
 * shared by all windows and used when a window reports no frame.
 */
#include "ui/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kavenda {
namespace {

// The available area of the screen showing most of a frame.
QRect availableAreaFor(const QRect& frame)
{
    // The screen under the frame's centre stands for the one showing most of it. The fallbacks are
    // the screen under the top-left corner, then the primary screen.
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all the frame is its own area, so clampFrame leaves it unchanged.
    return screen ? screen->availableGeometry() : frame;
}

bool isOrdinaryWindow(const QWidget& widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isVisible() && (type == Qt::Window || type == Qt::Dialog);
}

}  // namespace

QRect clampFrame(const QRect& frame, const QRect& available)
{
    QRect clamped = frame;
    // On an available area from 0 to 1919 across, a 400-wide frame at left 1700 ends at 2099. It
    // is moved to end at 1919, which makes it start at 1520. A frame wider than the area ends up
    // starting at the area's left, because the left check runs after this one.
    if (clamped.right() > available.right())
        clamped.moveRight(available.right());
    if (clamped.bottom() > available.bottom())
        clamped.moveBottom(available.bottom());
    // Last the top-left corner, which wins when the frame does not fit.
    if (clamped.left() < available.left())
        clamped.moveLeft(available.left());
    if (clamped.top() < available.top())
        clamped.moveTop(available.top());
    return clamped;
}

QRect centredFrame(const QSize& frameSize, const QRect& over)
{
    // Integer division rounds down. A frame larger than `over` gets a top-left above or left of
    // it, which placeFrame corrects by clamping.
    const QPoint topLeft(over.left() + (over.width() - frameSize.width()) / 2,
                         over.top() + (over.height() - frameSize.height()) / 2);
    return QRect(topLeft, frameSize);
}

QMargins frameMargins(const QWidget& window)
{
    // Qt may keep an empty frame for a while after a window reappears; a
    // window manager frames every ordinary window alike, so the last frame
    // seen on any of them stands in.
    static QMargins lastSeen;
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // Both rectangles use inclusive right and bottom edges, so the differences are the border
    // widths.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    // The static starts as zero margins until some window reports a real frame.
    if (!margins.isNull())
        lastSeen = margins;
    return margins.isNull() ? lastSeen : margins;
}

QRect frameOf(const QWidget& window)
{
    // The frame is built from the client geometry and the margins rather than from frameGeometry,
    // so a window whose frame is still empty gets full size.
    return window.geometry().marginsAdded(frameMargins(window));
}

void placeFrame(QWidget& window, const QPoint& frameTopLeft, const QMargins& margins)
{
    // The clamping needs the full frame size, which is the client size grown by the margins.
    const QRect wanted(frameTopLeft, window.size().grownBy(margins));
    const QRect frame = clampFrame(wanted, availableAreaFor(wanted));
    // The client sits inside the clamped frame, offset by the left and top margins.
    const QRect client(frame.topLeft() + QPoint(margins.left(), margins.top()), window.size());
    window.setGeometry(client);
    // The native window, which exists only once the window has been created, gets the same
    // geometry.
    if (QWindow* handle = window.windowHandle())
        handle->setGeometry(client);
}

QWidget* ownerWindow(QWidget* asking)
{
    // The asking widget's own window is chosen if visible, otherwise the active window, otherwise
    // the first visible plain window or dialog among the top-level widgets. Without any, the
    // result is nullptr.
    if (asking && asking->window()->isVisible())
        return asking->window();
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (isOrdinaryWindow(*window))
            return window;
    return nullptr;
}

void centreOver(QWidget& window, QWidget* owner)
{
    // Without an owner the window is left where it is.
    if (!owner)
        return;
    // The owner's margins also stand for the new window, which may have no frame yet.
    const QMargins margins = frameMargins(*owner);
    // For an owner frame of 800 by 600 at (100,100) and a 400 by 300 window with margins
    // (1,30,1,1), the frame is 402 by 331, centred at (100 + 199, 100 + 134) = (299,234).
    const QRect frame = centredFrame(window.size().grownBy(margins), frameOf(*owner));
    placeFrame(window, frame.topLeft(), margins);
}

}  // namespace kavenda
