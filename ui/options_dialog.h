#pragma once

#include "ui/window_registry.h"

#include <QDialog>

class QPushButton;

namespace kavenda {

// The frame every options dialog shares: a caption naming its analysis, a
// fixed client area, "&OK" (default) above "&Reset" at the right edge. OK
// hides the dialog, so its settings last until the program ends; Reset puts
// back the start-up settings; the close box destroys the dialog, and the next
// reader finds it created afresh with its start-up settings, and knows it.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(WindowId id, const QString& caption, QWidget* parent = nullptr);

    QPushButton* okButton() const { return cmdOK_; }
    QPushButton* resetButton() const { return cmdReset_; }

    // Whether this dialog stands in for one its user closed with the close
    // box, so that its start-up settings replaced the user's: true at the
    // first asking only, so that the window says so once.
    bool takeStartedAfterCloseBox();

protected:
    // Sets every control to its start-up setting; each dialog calls it at the
    // end of its constructor.
    virtual void load() = 0;

    void closeEvent(QCloseEvent* event) override;

private:
    WindowId id_;
    bool startedAfterCloseBox_;
    QPushButton* cmdOK_;
    QPushButton* cmdReset_;
};

}  // namespace kavenda
