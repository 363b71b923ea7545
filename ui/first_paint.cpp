/*
 * Attaches a watcher, owned by the window, that filters the window's events. On the first paint it
 * queues `then` with a zero-delay timer and clears it, so later paints queue nothing.
 */
#include "ui/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kavenda {
namespace {

class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget& window, std::function<void()> then) : QObject(&window), then_(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && then_) {
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(then_));
            then_ = nullptr;
        }
        // The paint always goes on to the window.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
};

}  // namespace

void afterFirstPaint(QWidget& window, std::function<void()> then)
{
    window.installEventFilter(new FirstPaintWatcher(window, std::move(then)));
}

}  // namespace kavenda
