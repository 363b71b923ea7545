#include "ui/plot_menu.h"

#include "ui/plot_surface.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace kavenda {
namespace {

const QKeySequence kPinKeys(Qt::CTRL | Qt::Key_K);
const QKeySequence kClearPinKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_K);

// A text field claims Ctrl+K for itself (delete to the end of the line, on
// X11), which would swallow the pin's key wherever a field has the focus.
// This filter keeps the field from claiming the pin's two keys.
class PinKeysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QKeySequence pressed(key->keyCombination());
            if (pressed == kPinKeys || pressed == kClearPinKeys)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QAction* makeAction(QWidget& window, const QString& caption, const QKeySequence& keys,
                    std::function<void()> run)
{
    auto* action = new QAction(caption, &window);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, [run = std::move(run)] { run(); });
    window.addAction(action);
    return action;
}

}  // namespace

PinActions addPinActions(QWidget& window, const std::vector<PlotSurface*>& plots,
                         std::function<void()> pin, std::function<void()> clear)
{
    const PinActions actions{
        makeAction(window, "Pin for Comparison", kPinKeys, std::move(pin)),
        makeAction(window, "Clear Pin", kClearPinKeys, std::move(clear))};
    for (PlotSurface* plot : plots) {
        plot->setContextMenuPolicy(Qt::ActionsContextMenu);
        plot->addAction(actions.pin);
        plot->addAction(actions.clear);
    }
    auto* filter = new PinKeysFilter(&window);
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        field->installEventFilter(filter);
    return actions;
}

}  // namespace kavenda
