#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace kavenda {

// A command of a window: its key works wherever the focus is in the window,
// and the action can join the context menus of the window's panels.
QAction* addWindowAction(QWidget& window, const QString& caption, const QKeySequence& keys,
                         std::function<void()> run);

}  // namespace kavenda
