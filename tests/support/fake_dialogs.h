#pragma once

#include "ui/dialogs.h"

#include <QPageLayout>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;

namespace kavenda {

// Answers the program's dialogs as a test says, records every call, and
// installs itself for its lifetime, starting as the program starts: the
// file dialogs in the home folder.
class FakeDialogs final : public Dialogs {
public:
    struct Message {
        QString text;
        MessageIcon icon;
        QString title;
    };
    struct Question {
        QString text;
        QString title;
    };
    struct FileRequest {
        QString initialDirectory;
        QString fileName;
        QString filter;
        QString defaultExtension;
        bool mustExist = false;
    };

    FakeDialogs();
    ~FakeDialogs() override;

    // Answers for the next file dialogs, in order, as typed or picked (a
    // save dialog's name without its extension, say); with none left, a
    // file dialog is cancelled.
    std::deque<std::optional<QString>> fileAnswers;
    // The extension of the file type chosen in the next save dialogs, in
    // order; with none left, a type naming none (the default extension then
    // applies).
    std::deque<QString> chosenTypes;
    // Answers to the next questions, in order, true for Yes; with none left,
    // a question is answered No.
    std::deque<bool> questionAnswers;
    // The output file of the next printers, in order (a PDF printer); with
    // none left, the printer dialog is cancelled.
    std::deque<QString> printerFiles;
    // The page the user chooses in the printer dialog; A4 portrait when unset.
    std::optional<QPageLayout> printerPage;
    // Run while a dialog of the program is shown modally, in order of the
    // dialogs; with none left the dialog is closed at once with its current
    // settings. Return the dialog's result code.
    std::deque<std::function<int(QDialog&)>> modalActions;

    std::vector<Message> messages;
    std::vector<Question> questions;
    // Run while a message box is up: the test looks at the window then.
    std::function<void(const Message&)> onMessage;
    std::vector<FileRequest> saveRequests;
    std::vector<FileRequest> openRequests;
    int printerRequests = 0;
    std::vector<QString> modalTitles;

    void showMessage(QWidget* parent, const QString& text, MessageIcon icon,
                     const QString& title) override;
    bool askQuestion(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<SaveFileChoice> askSaveFile(QWidget* parent, const QString& initialDirectory,
                                              const QString& fileName, const QString& filter,
                                              const QString& defaultExtension) override;
    std::optional<QString> askOpenFile(QWidget* parent, const QString& initialDirectory,
                                       const QString& fileName, const QString& filter,
                                       const QString& defaultExtension, bool mustExist) override;
    std::unique_ptr<QPrinter> askPrinter(QWidget* parent) override;
    int runModal(QDialog& dialog) override;

private:
    std::optional<QString> nextFile();
};

}  // namespace kavenda
