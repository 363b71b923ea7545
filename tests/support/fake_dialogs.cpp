/*
 * Answers the program's dialogs from queues that a test fills, and records every request. Each
 * dialog method first logs what it was asked, then takes the front answer of its queue. An empty
 * queue means a cancelled file or printer dialog, a No to a question, or an accepted modal dialog.
 * The constructor installs the object for its lifetime, and the destructor clears that.
 */
#include "tests/support/fake_dialogs.h"

#include <QDialog>
#include <QPageSize>
#include <QPrinter>

namespace kavenda {

FakeDialogs::FakeDialogs()
{
    setDialogs(this);
    forgetFileDialogFolder();
}

FakeDialogs::~FakeDialogs()
{
    setDialogs(nullptr);
}

void FakeDialogs::showMessage(QWidget*, const QString& text, MessageIcon icon, const QString& title)
{
    messages.push_back({text, icon, title});
    // The message is stored before the callback runs, so the callback sees it in messages.
    if (onMessage)
        onMessage(messages.back());
}

std::optional<QString> FakeDialogs::nextFile()
{
    if (fileAnswers.empty())
        return std::nullopt;
    // An empty optional in the queue is a cancel. It is popped like any other answer, so the
    // answers after it stay in order.
    const bool cancelled = !fileAnswers.front().has_value();
    const QString path = fileAnswers.front().value_or(QString());
    fileAnswers.pop_front();
    if (cancelled)
        return std::nullopt;
    return path;
}

bool FakeDialogs::askQuestion(QWidget*, const QString& text, const QString& title)
{
    questions.push_back({text, title});
    if (questionAnswers.empty())
        return false;
    const bool yes = questionAnswers.front();
    questionAnswers.pop_front();
    return yes;
}

std::optional<SaveFileChoice> FakeDialogs::askSaveFile(QWidget*, const QString& initialDirectory,
                                                       const QString& fileName, const QString& filter,
                                                       const QString& defaultExtension)
{
    saveRequests.push_back({initialDirectory, fileName, filter, defaultExtension, false});
    const std::optional<QString> path = nextFile();
    QString type;
    // The type is taken even when the dialog is cancelled. With chosenTypes {"png", "pdf"}, a
    // cancelled first save means the second save gets "pdf".
    if (!chosenTypes.empty()) {
        type = chosenTypes.front();
        chosenTypes.pop_front();
    }
    if (!path)
        return std::nullopt;
    return SaveFileChoice{*path, type};
}

std::optional<QString> FakeDialogs::askOpenFile(QWidget*, const QString& initialDirectory,
                                                const QString& fileName, const QString& filter,
                                                const QString& defaultExtension, bool mustExist)
{
    openRequests.push_back({initialDirectory, fileName, filter, defaultExtension, mustExist});
    return nextFile();
}

std::unique_ptr<QPrinter> FakeDialogs::askPrinter(QWidget*)
{
    ++printerRequests;
    if (printerFiles.empty())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printerFiles.front());
    printer->setPageSize(QPageSize(QPageSize::A4));
    // A set page layout replaces the A4 size above on every printer handed out.
    if (printerPage)
        printer->setPageLayout(*printerPage);
    printerFiles.pop_front();
    return printer;
}

int FakeDialogs::runModal(QDialog& dialog)
{
    modalTitles.push_back(dialog.windowTitle());
    dialog.show();
    // With no action queued, the dialog counts as accepted.
    int result = QDialog::Accepted;
    if (!modalActions.empty()) {
        auto action = std::move(modalActions.front());
        modalActions.pop_front();
        result = action(dialog);
    }
    // An action may have closed the dialog itself, so it is hidden only if it is still shown.
    if (dialog.isVisible())
        dialog.hide();
    return result;
}

}  // namespace kavenda
