/*
 * Collects the results and notes a window shows, turns them into tab-separated lines in screen
 * order, and sends right clicks on values to their panel's action menu. One ShownResults per
 * window is kept as the window's direct QObject child and found again by of(). addRow and addField
 * both go through add, which records the result and registers the value's parent panel once.
 * text() keeps the results visible within the window, sorts them by panel position and then value
 * position, and appends the visible notes.
 */
#include "ui/shown_results.h"

#include "ui/ui_format.h"

#include <QAction>
#include <QLabel>
#include <QVariant>
#include <algorithm>
#include <tuple>

namespace kavenda {
namespace {

// What a label or a read-only text field shows, without a unit it ends with.
QString shownValue(const QWidget& widget, const QString& unitInValue)
{
    // Reading the "text" property serves any widget that has one, labels and line edits alike; a
    // widget without it gives an invalid QVariant and so an empty string.
    const QString text = widget.property("text").toString();
    if (unitInValue.isEmpty() || !text.endsWith(unitInValue))
        return text;
    // With unit "mm", "53.5 mm" loses its last two characters to become "53.5 ", and trimming
    // leaves "53.5".
    return text.chopped(unitInValue.size()).trimmed();
}

}  // namespace

ShownResults::ShownResults(QWidget& window) : QObject(&window), window_(window) {}

ShownResults& ShownResults::of(QWidget& window)
{
    // Only direct children are searched, so a list made for a window nested inside this one is not
    // returned. The new object is parented to the window, which deletes it.
    if (auto* found = window.findChild<ShownResults*>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    return *new ShownResults(window);
}

void ShownResults::addRow(const QLabel& caption, QWidget& value, const QLabel& unit)
{
    // The labels are captured by reference, so Copy reads whatever they show at that moment. The
    // empty unitInValue leaves the value text whole.
    add({[&caption] { return caption.text(); }, &value, [&unit] { return unit.text(); }, QString()}, value);
}

void ShownResults::addField(const QString& caption, QWidget& value, const QString& unit)
{
    // The texts are captured by value. The unit also becomes unitInValue, so a value such as
    // "+0.8%" with unit "%" is copied as "+0.8".
    add({[caption] { return caption; }, &value, [unit] { return unit; }, unit}, value);
}

// The value defers its right click to its panel, whose menu then opens.
void ShownResults::add(Result result, QWidget& value)
{
    results_.push_back(std::move(result));
    value.setContextMenuPolicy(Qt::NoContextMenu);
    QWidget* panel = value.parentWidget();
    // A panel is registered only once, however many results it holds, so its menu never gets
    // duplicate actions.
    if (std::find(panels_.begin(), panels_.end(), panel) != panels_.end())
        return;
    panels_.push_back(panel);
    panel->setContextMenuPolicy(Qt::ActionsContextMenu);
    // A panel that joins late gets every action already given. Actions given later reach it
    // through addPanelAction, so the order of the two calls does not matter.
    panel->addActions(panelActions_);
}

// A note is not a panel's result: it leaves its parent's menu alone.
void ShownResults::addNote(const QString& caption, const QWidget& shown, std::function<QString()> text)
{
    notes_.push_back({caption, &shown, std::move(text)});
}

void ShownResults::showNotAvailable()
{
    for (const Result& result : results_)
        result.value->setProperty("text", QString(kNotAvailable));
}

void ShownResults::addPanelAction(QAction* action)
{
    panelActions_.append(action);
    // A new action also reaches every panel registered before it.
    for (QWidget* panel : panels_)
        panel->addAction(action);
}

QString ShownResults::text() const
{
    std::vector<const Result*> shown;
    for (const Result& result : results_)
        if (result.value->isVisibleTo(&window_))
            shown.push_back(&result);
    const auto place = [this](const Result* result) {
        const QPoint panel = result->value->parentWidget()->mapTo(&window_, QPoint(0, 0));
        const QPoint value = result->value->pos();
        // Tuples compare field by field. A panel at y 40 sorts before one at y 120 whatever their
        // x values, and x decides only between panels at the same y. stable_sort keeps the order
        // of adding for equal places.
        return std::make_tuple(panel.y(), panel.x(), value.y(), value.x());
    };
    std::stable_sort(shown.begin(), shown.end(),
                     [&place](const Result* a, const Result* b) { return place(a) < place(b); });
    QString text;
    for (const Result* result : shown)
        text += result->caption() + '\t' + shownValue(*result->value, result->unitInValue) + '\t' + result->unit() + '\n';
    for (const Note& note : notes_)
        if (note.shown->isVisibleTo(&window_))
            text += note.caption + '\t' + note.text() + "\t\n";
    return text;
}

}  // namespace kavenda
