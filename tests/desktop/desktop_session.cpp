/*
 * Gives placement tests a stable way to find where the window manager put a window.
 * measureDesktopFrame measures the frame margins once on a probe window and stores them in
 * desktopMargins. realFrame, and through it frameEventually, then read every frame as the client
 * area grown by those margins, so the measurement must succeed before any frame is read.
 * waitUntilSettled and inspectNextModal each poll a GeometryWatch until a window has been exposed
 * and still for several polls. inspectNextModal does this from a timer, so it works while a modal
 * dialog's own event loop is running.
 */
#include "tests/desktop/desktop_session.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace kavenda {
namespace {

// With 20 ms polls and 5 stable polls, a window must stand still for at least 100 ms to count as
// settled.
constexpr int kPollMilliseconds = 20;
constexpr int kStablePolls = 5;
constexpr int kTimeoutMilliseconds = kDesktopTimeoutMilliseconds;

// Zero margins until measureDesktopFrame succeeds, so realFrame then returns the bare client area.
QMargins desktopMargins;

// Counts how long a window's client area has stood still while exposed.
class GeometryWatch {
public:
    // True once the client area has stayed the same for kStablePolls polls.
    bool settled(const QWidget& window)
    {
        const QRect client = window.geometry();
        const bool shown = window.isVisible() && window.windowHandle() &&
                           window.windowHandle()->isExposed();
        // A hidden or unexposed window, or any change of client area, resets the count; the first
        // poll compares with an empty rectangle and so never counts.
        stablePolls_ = shown && client == last_ ? stablePolls_ + 1 : 0;
        last_ = client;
        return stablePolls_ >= kStablePolls;
    }

private:
    QRect last_;
    int stablePolls_ = 0;
};

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

}  // namespace

bool measureDesktopFrame()
{
    // Fixed in size like the program's windows: a window manager may frame
    // a resizable window with a grip that these have not.
    QWidget probe;
    probe.setFixedSize(100, 100);
    probe.show();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kTimeoutMilliseconds) {
        QTest::qWait(kPollMilliseconds);
        if (probe.frameGeometry() != probe.geometry()) {
            // The frame has just appeared; waiting five more polls lets it reach its final size
            // before the margins are read.
            QTest::qWait(kPollMilliseconds * kStablePolls);
            const QRect frame = probe.frameGeometry();
            const QRect client = probe.geometry();
            // For example, a frame spanning 0,0 to 101,129 around a client area spanning 1,28 to
            // 100,128 gives margins of 1, 28, 1 and 1.
            desktopMargins = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                      frame.right() - client.right(), frame.bottom() - client.bottom());
            return true;
        }
    }
    return false;
}

QRect realFrame(const QWidget& window)
{
    return window.geometry().marginsAdded(desktopMargins);
}

bool waitUntilSettled(QWidget& window)
{
    // A fresh watch per call, so stillness is counted only from polls made within this call.
    GeometryWatch watch;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kTimeoutMilliseconds) {
        QTest::qWait(kPollMilliseconds);
        if (watch.settled(window))
            return true;
    }
    // A non-fatal failure; callers wrap the result in ASSERT_TRUE to stop the test.
    ADD_FAILURE() << "the window never settled: visible " << window.isVisible() << ", client "
                  << describe(window.geometry()).toStdString();
    return false;
}

::testing::AssertionResult frameEventually(const QWidget& window, const std::function<bool(const QRect&)>& holds,
                                           const char* what)
{
    QElapsedTimer clock;
    clock.start();
    // The predicate is checked before the first wait, so a frame already in place returns at once.
    while (!holds(realFrame(window))) {
        if (clock.elapsed() > kTimeoutMilliseconds)
            return ::testing::AssertionFailure()
                   << "the frame never " << what << ": it stands at " << describe(realFrame(window)).toStdString();
        QTest::qWait(kPollMilliseconds);
    }
    return ::testing::AssertionSuccess();
}

void inspectNextModal(std::function<void(QWidget&)> inspect)
{
    // The timer has no parent and deletes itself from its own slot. It must start before the code
    // that opens the modal, because it has to fire inside the dialog's nested event loop.
    auto* timer = new QTimer;
    // Shared pointers keep the stillness count and the start time alive across ticks of the copied
    // lambda.
    auto watch = std::make_shared<GeometryWatch>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, watch, clock, inspect] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        const bool timedOut = clock->elapsed() > kTimeoutMilliseconds;
        if (!timedOut && !(modal && watch->settled(*modal)))
            return;
        timer->stop();
        timer->deleteLater();
        if (!modal) {
            ADD_FAILURE() << "no modal dialog appeared";
            return;
        }
        // On timeout with a dialog present, the test fails but the inspection still runs on the
        // unsettled dialog.
        EXPECT_FALSE(timedOut) << "the dialog never settled on screen";
        inspect(*modal);
        // Rejecting ends a QDialog's exec loop so the call that opened it returns; any other modal
        // widget is closed instead.
        if (auto* dialog = qobject_cast<QDialog*>(modal.data()))
            dialog->reject();
        else
            modal->close();
    });
    timer->start(kPollMilliseconds);
}

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

}  // namespace kavenda
