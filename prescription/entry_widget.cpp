/*
 * An event filter, made a child of its line edit, watches that box's focus and mouse-release
 * events. Focus arriving from the same window selects the whole text and notes whether a mouse
 * click brought it; the release of that click selects the text again if the click's caret
 * placement cleared the selection. Focus leaving within the window emits left(). The filter never
 * consumes an event.
 */
#include "prescription/entry_widget.h"

#include "prescription/entry_fields.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace kavenda {
namespace {

// Focus moved by the window's own controls, not by activating another window.
bool movedWithinWindow(const QFocusEvent& event)
{
    // Excludes focus changes from window activation and from popups.
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

}  // namespace

EntryFocus::EntryFocus(QLineEdit& box) : QObject(&box), box_(box)
{
    box.installEventFilter(this);
}

void EntryFocus::selectWholeText()
{
    const TextSelection selection = selectEntry(static_cast<std::size_t>(box_.text().size()));
    box_.setSelection(static_cast<int>(selection.start), static_cast<int>(selection.length));
}

bool EntryFocus::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const auto& focus = static_cast<const QFocusEvent&>(*event);
        if (movedWithinWindow(focus)) {
            selectWholeText();
            // Kept only until the release of the click that entered the box.
            enteredByClick_ = focus.reason() == Qt::MouseFocusReason;
        }
        break;
    }
    case QEvent::FocusOut:
        // Cleared on every focus loss, so a release after leaving cannot reselect.
        enteredByClick_ = false;
        if (movedWithinWindow(static_cast<const QFocusEvent&>(*event)))
            emit left();
        break;
    case QEvent::MouseButtonRelease:
        // The press that entered the box has put the caret where it landed.
        if (enteredByClick_ && !box_.hasSelectedText())
            selectWholeText();
        // Cleared after the first release, so later clicks inside the box place the caret
        // normally.
        enteredByClick_ = false;
        break;
    default:
        break;
    }
    // Returning false lets the line edit handle every event as usual.
    return false;
}

}  // namespace kavenda
