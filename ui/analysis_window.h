#pragma once

#include "ui/fixed_window.h"
#include "ui/window_registry.h"

#include <QMargins>
#include <QPoint>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QDialog;
class QPushButton;

namespace kavenda {

class PlotSurface;

// The frame every analysis window shares: its title, the main window's size
// and place, the bottom row of buttons filled from the right (Exit, the
// default button, then Save, then the window's own buttons), and the common
// actions Exit, Help, Save, Details and the calculation-error report.
// Every button of the row first accepts the entry being typed. Esc is Exit,
// Ctrl+S Save and F1 Help.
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

protected:
    // Adds the next button of the bottom row, leftwards after Save.
    QPushButton* addButton(const QString& caption);
    // A Help button opening the manual at this window's heading.
    QPushButton* addHelpButton();
    // An Options button: shows the options dialog modally, then recalculates.
    QPushButton* addOptionsButton(std::function<QDialog&()> dialog, std::function<void()> recalculate);

    // Writes the plot to a file the user chooses: a Windows bitmap (the
    // default), a PNG image, or for slides and print an SVG drawing or a PDF
    // document drawn as vectors. `drawSaveForm` draws the plot as it is saved
    // (without a vernier or a probe), on the screen image for an image file,
    // on the vector file for a drawing; `restore` brings the screen form
    // back afterwards, whether or not the write succeeded.
    void savePlot(PlotSurface& surface, const std::function<void()>& drawSaveForm,
                  const std::function<void()>& restore = {});
    // Shows "label = <tab>value" lines in an information box.
    void showDetails(const QString& title, const std::vector<std::pair<QString, QString>>& lines);
    // Reports a failed recalculation; the routine named is the one that failed.
    void reportCalcError(const QString& routine);
    // Reports a file that could not be written, over the window that asked.
    void reportSaveError(QWidget* asking);

    // What Save does in this window.
    virtual void save() = 0;
    // Accepts a field typed into but not yet left, by the entry rules, and
    // recalculates; every button of the bottom row does this before it acts,
    // so that the fields and the results always agree.
    virtual void acceptEntries() {}

    void closeEvent(QCloseEvent* event) override;

private:
    void acceptEntriesFirst(QPushButton& button);

    QWidget* menu_ = nullptr;
    QPoint menuFrame_;
    QMargins menuMargins_;
    QPushButton* cmdExit_;
    QPushButton* cmdSave_;
    int buttonCount_ = 2;
    const char* helpHeading_;
};

// The bug-report line of the calculation-error box.
inline constexpr char kBugReportLine[] = "Please report program bug to support@kavenda.org.";

}  // namespace kavenda
