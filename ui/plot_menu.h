#pragma once

#include <QList>
#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace kavenda {

class PlotSurface;

struct PinActions {
    QAction* pin;    // "Pin for Comparison", Ctrl+K
    QAction* clear;  // "Clear Pin", Ctrl+Shift+K
};

// Puts the action on the context menu of each plot named.
void addToPlotMenus(const std::vector<PlotSurface*>& plots, QAction* action);
// Puts the actions at the head of the context menu of each plot named, in
// their order, before the actions it offers already.
void putFirstOnPlotMenus(const std::vector<PlotSurface*>& plots, const QList<QAction*>& actions);

// Gives the window the actions "Pin for Comparison" (Ctrl+K) and "Clear Pin"
// (Ctrl+Shift+K), answering anywhere in the window (also in the text fields
// it holds now), and puts them on the context menu of each plot named.
PinActions addPinActions(QWidget& window, const std::vector<PlotSurface*>& plots,
                         std::function<void()> pin, std::function<void()> clear);

}  // namespace kavenda
