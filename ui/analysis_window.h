#pragma once

#include "ui/fixed_window.h"
#include "ui/window_registry.h"

#include <QMargins>
#include <QPoint>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QDialog;
class QPushButton;

namespace kavenda {

class PlotSurface;

// A plot as its window draws it: on the screen, and for a file or the
// clipboard (without a vernier or a probe; with the pin, when one is set).
struct PlotForms {
    PlotSurface* surface = nullptr;
    std::function<void()> drawSaveForm;
    // Empty when the screen form is the save form.
    std::function<void()> drawScreenForm = {};
};

// The frame every analysis window shares: its title, the main window's size
// and place, the bottom row of buttons filled from the right (Exit, the
// default button, then Save, then the window's own buttons), and the common
// actions Exit, Help, Save, Details and the calculation-error report.
// Every button of the row first accepts the entry being typed. Esc is Exit
// (unless a list or a menu is open: Esc closes that alone), Ctrl+S Save, F1
// Help and Ctrl+Q ends the program, wherever the focus is in the window.
//
// Copy Results (Ctrl+Alt+C wherever the focus is, Ctrl+C where no text field
// has a selection of its own, and the context menu of every results panel and
// every plot) puts the results the window shows on the clipboard as text, one
// "caption<TAB>value<TAB>unit" line each (see ShownResults). In a window with
// a plot, Copy Plot (Ctrl+Shift+C, in the same menus) puts the plot there as
// an image and as an SVG drawing, both in the save form.
//
// Exit shows the menu where it was and hides this window, which keeps its
// state; the close box does Exit and then destroys the window, so the next
// opening starts afresh.
class AnalysisWindow : public FixedWindow {
    Q_OBJECT
public:
    AnalysisWindow(WindowId id, QWidget* parent = nullptr);

    // Places the window's frame where the menu's frame is (the size was
    // copied once, at creation), shows it and hides the menu.
    void openFrom(QWidget& menu);

    QPushButton* exitButton() const { return cmdExit_; }
    QPushButton* saveButton() const { return cmdSave_; }

    // Exit: shows the menu window where it stood and hides this one.
    void exitToMenu();
    // Ends the program as the menu's Exit does, closing every window.
    void quitProgram();

    QAction* copyAction() const { return copy_; }
    // Null in a window without a plot.
    QAction* copyPlotAction() const { return copyPlot_; }

protected:
    // Adds the next button of the bottom row, leftwards after Save.
    QPushButton* addButton(const QString& caption);
    // A Help button opening the manual at this window's heading.
    QPushButton* addHelpButton();
    // An Options button: shows the options dialog modally, then recalculates.
    QPushButton* addOptionsButton(std::function<QDialog&()> dialog, std::function<void()> recalculate);

    // Names the plots the window holds and answers the one shown now, with
    // its forms, for Save, Copy Plot and Print; gives the window Copy Plot,
    // in each plot's context menu too.
    void setPlotForms(const std::vector<PlotSurface*>& plots, std::function<PlotForms()> shown);

    // Prints the window without its bottom row of buttons on the printer
    // the user chooses, the plot redrawn in its screen form, and reports a
    // failed printout. The buttons come back whatever happens, and a button
    // that had the focus keeps it.
    void printWindow();

    // Writes the plot to a file the user chooses: a Windows bitmap (the
    // default), a PNG or JPEG image, or for slides and print an SVG drawing
    // or a PDF document drawn as vectors, as the name's extension says (a
    // name typed without one takes the chosen file type's); another
    // extension is refused with the save error. `drawSaveForm` draws the plot as it is saved
    // (without a vernier or a probe), on the screen image for an image file,
    // on the vector file for a drawing; `restore` brings the screen form
    // back afterwards, whether or not the write succeeded.
    void savePlot(PlotSurface& surface, const std::function<void()>& drawSaveForm,
                  const std::function<void()>& restore = {});
    // Shows "label = <tab>value" lines in an information box; after a
    // calculation that failed, a last line says why.
    void showDetails(const QString& title, const std::vector<std::pair<QString, QString>>& lines);
    // Reports a failed recalculation: the routine named is the one that
    // failed, and the reason, the engine's own words, has a line of its own.
    void reportCalcError(const QString& routine, const QString& reason);

    // Runs a recalculation under the calculation-error trap. A run that fails
    // leaves nothing on screen that it or an earlier run computed: every
    // result the window lists for Copy reads "not available", every plot
    // shows only why (and so do Save, Copy Plot and Print), `showInputs`
    // writes back the rows that show inputs rather than results, and then
    // the calculation-error box reports it. The next run that succeeds ends
    // that state. Returns whether the run succeeded.
    bool calculate(const QString& routine, const std::function<void()>& run,
                   const std::function<void()>& showInputs = {});
    // The same state for a failure the window met without a CalcError.
    void showCalcFailure(const QString& routine, const QString& reason,
                         const std::function<void()>& showInputs = {});
    // Why the last calculation gave no results; empty after one that did.
    const QString& calcFailure() const { return calcFailure_; }
    // Reports a file that could not be written, over the window that asked:
    // the save error's line, then the path and the reason.
    void reportSaveError(QWidget* asking, const QString& path, const QString& reason);

    // What Save does in this window: by default, savePlot of the plot shown.
    virtual void save();
    // Accepts a field typed into but not yet left, by the entry rules, and
    // recalculates; every button of the bottom row does this before it acts,
    // so that the fields and the results always agree.
    virtual void acceptEntries() {}

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void acceptEntriesFirst(QPushButton& button);
    void copyResults();
    void copyShownPlot();
    // The plot shown, with its forms; after a failed calculation both draw why.
    PlotForms shownForms() const;

    QAction* copy_ = nullptr;
    QAction* copyPlot_ = nullptr;
    std::vector<PlotSurface*> plots_;
    std::function<PlotForms()> shownPlot_;
    QString calcFailure_;
    std::vector<QPushButton*> buttons_;
    bool fieldKeysKept_ = false;

    QWidget* menu_ = nullptr;
    QPoint menuFrame_;
    QMargins menuMargins_;
    QPushButton* cmdExit_;
    QPushButton* cmdSave_;
    const char* helpHeading_;
};

// The bug-report line of the calculation-error box.
inline constexpr char kBugReportLine[] = "Please report program bug to support@kavenda.org.";
// The last line of a Details box after a calculation that failed.
inline constexpr char kCalculationFailedLabel[] = "Calculation Failed = ";

// An engine's reason for a failed calculation as a sentence of its own:
// capitalised, with a full stop.
QString reasonSentence(const QString& reason);

}  // namespace kavenda
