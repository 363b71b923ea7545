#pragma once

#include <QPointer>
#include <QWidget>

namespace kavenda {

// The program's single-instance windows other than the main menu, listed in
// the order in which program exit closes them.
enum class WindowId {
    dlgHelp,
    dlgOptical,
    dlgPrescription,
    dlgProgressive,
    dlgSpectral,
    geometricalForm,
    opticalForm,
    prescriptionForm,
    progressiveForm,
    spectralForm,
    tscherningForm,
};

// The window of that name if it exists now, else nullptr.
QWidget* existingWindow(WindowId id);

// Records a newly created window; it is forgotten when it is destroyed.
void registerWindow(WindowId id, QWidget* window);

// The window of that name, created on first use (running its constructor,
// the window's Load).
template <class Window>
Window& singleWindow(WindowId id)
{
    if (auto* window = qobject_cast<Window*>(existingWindow(id)))
        return *window;
    auto* window = new Window();
    registerWindow(id, window);
    return *window;
}

// Destroys every existing window in exit order.
void closeAllWindows();

}  // namespace kavenda
