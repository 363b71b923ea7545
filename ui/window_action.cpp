/*
 * Creates a QAction owned by the window, with a shortcut active anywhere in that window, and runs
 * the given callable when the action triggers.
 */
#include "ui/window_action.h"

#include <QAction>
#include <QWidget>

namespace kavenda {

QAction* addWindowAction(QWidget& window, const QString& caption, const QKeySequence& keys,
                         std::function<void()> run)
{
    auto* action = new QAction(caption, &window);
    action->setShortcut(keys);
    // WindowShortcut makes the key work while the focus is on any widget of this window.
    action->setShortcutContext(Qt::WindowShortcut);
    // The window is the connection's context, so the connection ends when the window is destroyed.
    // The callable is moved into the lambda.
    QObject::connect(action, &QAction::triggered, &window, [run = std::move(run)] { run(); });
    // The action's shortcut takes effect only once the action is added to a widget.
    window.addAction(action);
    return action;
}

}  // namespace kavenda
