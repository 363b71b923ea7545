#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace kavenda {

// The help dialog: an about block whose frame carries the heading asked for,
// and the manual (help.rtf from the program directory), opened at the first
// whole-word, case-insensitive occurrence of that heading.
class HelpDialog : public QDialog {
    Q_OBJECT
public:
    explicit HelpDialog(QWidget* parent = nullptr);

    void setHeading(const QString& heading);
    QString heading() const;

    QTextEdit* viewer() const { return rtfHelp_; }
    QLabel* versionLabel() const { return lblVersion_; }
    QPushButton* printButton() const { return cmdPrint_; }
    QPushButton* okButton() const { return cmdOK_; }

    // Prints the selected passage, or the whole manual when nothing is
    // selected, to a printer the user chooses.
    void printHelp();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void loadDocument();
    // Shows the manual in the viewer; returns why it cannot, empty when it
    // is shown.
    QString showManual(const QByteArray& rtf);
    void moveToHeading();

    QGroupBox* frmHelp_;
    QLabel* lblVersion_;
    QTextEdit* rtfHelp_;
    QPushButton* cmdPrint_;
    QPushButton* cmdOK_;
};

// The help dialog, created (and the manual read) on first use.
HelpDialog& helpDialog();

// Opens the help dialog modally at a heading of the manual, centred over
// the window that asked for it.
void showHelp(QWidget* asking, const QString& heading);

}  // namespace kavenda
