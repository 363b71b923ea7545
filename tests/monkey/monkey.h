#pragma once

#include "ui/dialogs.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <random>
#include <vector>

class QWidget;

namespace kavenda {

class MainForm;

// A user without a plan: random clicks, drags, keys and typed entries on the
// program's windows, and random answers to every dialog the program asks
// (cancel, a good file, a folder, a file that gives an I/O error, a disk too
// full for a save or a printout). After every action it checks what the user
// would see: no NaN or infinity on any label or field and no message box
// without text. What it did last is kept to tell a failure's story.
class Monkey final : public Dialogs {
public:
    explicit Monkey(unsigned seed);
    ~Monkey() override;

    // Opens the analysis window of a menu row (0 ... 5), or leaves the menu
    // in front for -1, then acts `actions` times or until `seconds` have
    // passed, whichever comes first. Returns the faults seen.
    QStringList run(int menuRow, long actions, double seconds);

    // The last actions, oldest first.
    QString story() const;

    // Actions taken by the last run, those inside modal dialogs included.
    long actionsTaken() const { return actionsTaken_; }

    void showMessage(QWidget* parent, const QString& text, MessageIcon icon, const QString& title) override;
    bool askQuestion(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<SaveFileChoice> askSaveFile(QWidget* parent, const QString& initialDirectory,
                                              const QString& fileName, const QString& filter,
                                              const QString& defaultExtension) override;
    std::optional<QString> askOpenFile(QWidget* parent, const QString& initialDirectory, const QString& fileName,
                                       const QString& filter, const QString& defaultExtension,
                                       bool mustExist) override;
    std::unique_ptr<QPrinter> askPrinter(QWidget* parent) override;
    int runModal(QDialog& dialog) override;

private:
    void act(QWidget& window);
    void actOn(QWidget& window, QWidget& control);
    void click(QWidget& control);
    void drag(QWidget& control);
    void press(QWidget& control);
    void type(QWidget& control);
    void leaveOrClose(QWidget& window);
    QWidget* frontWindow();
    void check(const QString& when);
    void note(const QString& action);
    void settle();

    int pick(int count);
    bool chance(double probability);
    QString randomEntry();
    QString randomPath(bool forSaving);

    std::mt19937 random_;
    QTemporaryDir folder_;
    QPointer<MainForm> menu_;
    int modalDepth_ = 0;
    long actionsTaken_ = 0;
    std::deque<QString> story_;
    QStringList faults_;
};

// Exceptions that escaped an event handler, caught by the application.
QStringList& escapedExceptions();

}  // namespace kavenda
