#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QLineEdit;
class QWidget;

namespace kavenda {

// An action of the window, run by its keys anywhere in the window.
QAction* addWindowAction(QWidget& window, const QString& caption, const QKeySequence& keys,
                         std::function<void()> run);

// A text field claims some keys for itself (Ctrl+K deletes to the end of the
// line on X11, Ctrl+C copies), which would swallow the window's action for
// that key wherever a field has the focus. This keeps the fields the window
// holds now from claiming the keys, except while `fieldUses` says a field
// has a use for them (a selection to copy).
void keepKeysFromFields(QWidget& window, const QList<QKeySequence>& keys,
                        std::function<bool(const QLineEdit&)> fieldUses = {});

}  // namespace kavenda
