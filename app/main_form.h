#pragma once

#include "ui/fixed_window.h"
#include "ui/window_registry.h"

#include <array>

class QPushButton;

namespace kavenda {

class AnalysisWindow;

// The main menu: six picture buttons, each opening one analysis window in
// the menu's place while the menu hides. Closing the menu closes every
// window of the program in a fixed order and ends it. The buttons' pictures
// are drawn when the menu is first shown; the help dialog, with its manual
// read, is made right after the menu is first painted.
class MainForm : public FixedWindow {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);

    QPushButton* menuButton(int row) const { return menuButtons_[row]; }
    QPushButton* helpButton() const { return cmdHelp_; }
    QPushButton* exitButton() const { return cmdExit_; }

    // Opens (creating on first use) the analysis window of that name.
    AnalysisWindow& openAnalysis(WindowId id);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTitleFrame();
    void buildMenuButtons();

    std::array<QPushButton*, 6> menuButtons_{};
    QPushButton* cmdHelp_;
    QPushButton* cmdExit_;
    bool picturesDrawn_ = false;
    bool manualRequested_ = false;
};

}  // namespace kavenda
