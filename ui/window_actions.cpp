/*
 * Creates window actions as in window_action, and installs one shared event filter on the window's
 * line edits. The filter stops them from claiming the given keys, so the window's shortcuts fire
 * there. The filter is installed on the fields that exist when keepKeysFromFields runs.
 */
#include "ui/window_actions.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace kavenda {
namespace {

class FieldKeysFilter : public QObject {
public:
    FieldKeysFilter(QObject* parent, const QList<QKeySequence>& keys,
                    std::function<bool(const QLineEdit&)> fieldUses)
        : QObject(parent), keys_(keys), fieldUses_(std::move(fieldUses))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            // keyCombination is the key with its modifiers, taken as a one-key sequence. An entry
            // in keys that is a multi-key sequence never matches.
            const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
            const auto* field = qobject_cast<const QLineEdit*>(watched);
            // Consuming the ShortcutOverride keeps the field from ever seeing it, so the field
            // cannot accept it and the shortcut system delivers the key to the window's action.
            // With no fieldUses given, the listed keys are always taken from fields.
            if (keys_.contains(pressed) && !(field && fieldUses_ && fieldUses_(*field)))
                return true;
        }
        // All other events, and keys not listed, reach the field unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QKeySequence> keys_;
    std::function<bool(const QLineEdit&)> fieldUses_;
};

}  // namespace

QAction* addWindowAction(QWidget& window, const QString& caption, const QKeySequence& keys,
                         std::function<void()> run)
{
    auto* action = new QAction(caption, &window);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, [run = std::move(run)] { run(); });
    window.addAction(action);
    return action;
}

void keepKeysFromFields(QWidget& window, const QList<QKeySequence>& keys,
                        std::function<bool(const QLineEdit&)> fieldUses)
{
    // The filter is parented to the window and deleted with it.
    auto* filter = new FieldKeysFilter(&window, keys, std::move(fieldUses));
    // findChildren searches recursively, so fields inside nested panels get the filter too.
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        field->installEventFilter(filter);
}

}  // namespace kavenda
