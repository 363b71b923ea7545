/*
 * Puts actions on plots' context menus and builds a window's pin actions. Each function switches
 * the plot to Qt::ActionsContextMenu, so the widget's own action list becomes its context menu.
 * addPinActions creates the two window actions with their shortcuts, adds both to every plot, and
 * keeps those keys from being swallowed by the window's text fields.
 */
#include "ui/plot_menu.h"

#include "ui/plot_surface.h"
#include "ui/window_actions.h"

#include <QAction>
#include <QKeySequence>

namespace kavenda {
namespace {

const QKeySequence kPinKeys(Qt::CTRL | Qt::Key_K);
const QKeySequence kClearPinKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_K);

}  // namespace

void addToPlotMenus(const std::vector<PlotSurface*>& plots, QAction* action)
{
    for (PlotSurface* plot : plots) {
        plot->setContextMenuPolicy(Qt::ActionsContextMenu);
        plot->addAction(action);
    }
}

void putFirstOnPlotMenus(const std::vector<PlotSurface*>& plots, const QList<QAction*>& actions)
{
    for (PlotSurface* plot : plots) {
        plot->setContextMenuPolicy(Qt::ActionsContextMenu);
        // value(0) gives null on a plot with no actions yet, and inserting before null appends, so
        // a plot with an empty menu still gets the actions in order.
        plot->insertActions(plot->actions().value(0), actions);
    }
}

PinActions addPinActions(QWidget& window, const std::vector<PlotSurface*>& plots,
                         std::function<void()> pin, std::function<void()> clear)
{
    const PinActions actions{
        addWindowAction(window, "Pin for Comparison", kPinKeys, std::move(pin)),
        addWindowAction(window, "Clear Pin", kClearPinKeys, std::move(clear))};
    addToPlotMenus(plots, actions.pin);
    addToPlotMenus(plots, actions.clear);
    // Without this a focused text field could take Ctrl+K before the window's action sees it.
    keepKeysFromFields(window, {kPinKeys, kClearPinKeys});
    return actions;
}

}  // namespace kavenda
