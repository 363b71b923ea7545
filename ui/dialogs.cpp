#include "ui/dialogs.h"

#include "ui/file_problem.h"
#include "ui/message_box.h"
#include "ui/window_placement.h"

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace kavenda {
namespace {

// Centres a dialog over its owner each time it is shown, once the dialog has
// taken its size and before it reaches the screen.
class CentreWhenShown final : public QObject {
public:
    CentreWhenShown(QDialog& dialog, QWidget* owner) : QObject(&dialog), owner_(owner)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            centreOver(static_cast<QWidget&>(*watched), owner_);
        return false;
    }

private:
    QPointer<QWidget> owner_;
};

// The extension of each file type of a "description|pattern" list: that of
// its first pattern ("bmp" for "*.bmp;*.dib"), empty for one like "*".
QStringList fileTypeExtensions(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList extensions;
    for (int i = 1; i < parts.size(); i += 2) {
        const QString pattern = parts[i].section(QLatin1Char(';'), 0, 0);
        extensions << (pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString());
    }
    return extensions;
}

class QtDialogs final : public Dialogs {
public:
    void showMessage(QWidget* parent, const QString& text, MessageIcon icon,
                     const QString& title) override
    {
        MessageBox box(text, icon, title, parent);
        box.exec();
    }

    bool askQuestion(QWidget* parent, const QString& text, const QString& title) override
    {
        MessageBox box(text, MessageIcon::exclamation, title, parent);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    // The dialog never asks before replacing a file itself, whether Qt's or
    // the desktop's: it would ask about the name as typed, before the
    // extension is added, and then the program would ask again.
    std::optional<SaveFileChoice> askSaveFile(QWidget* parent, const QString& initialDirectory,
                                              const QString& fileName, const QString& filter,
                                              const QString&) override
    {
        const QString qtFilter = qtFileFilter(filter);
        QFileDialog dialog(parent, QString(), initialDirectory, qtFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(fileName);
        new CentreWhenShown(dialog, ownerWindow(parent));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const int type = qtFilter.split(QStringLiteral(";;")).indexOf(dialog.selectedNameFilter());
        return SaveFileChoice{dialog.selectedFiles().first(), fileTypeExtensions(filter).value(type)};
    }

    std::optional<QString> askOpenFile(QWidget* parent, const QString& initialDirectory,
                                       const QString& fileName, const QString& filter,
                                       const QString& defaultExtension, bool mustExist) override
    {
        QFileDialog dialog(parent, QString(), initialDirectory, qtFileFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultExtension);
        dialog.selectFile(fileName);
        new CentreWhenShown(dialog, ownerWindow(parent));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }

    std::unique_ptr<QPrinter> askPrinter(QWidget* parent) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The dialog starts from the platform's page for the printer (the
        // printer's own default, or the locale's), which the user may change;
        // A4 only where the platform names no paper size at all.
        if (!printer->pageLayout().pageSize().isValid())
            printer->setPageSize(QPageSize(QPageSize::A4));
        QPrintDialog dialog(printer.get(), parent);
        new CentreWhenShown(dialog, ownerWindow(parent));
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return printer;
    }

    int runModal(QDialog& dialog) override
    {
        return dialog.exec();
    }
};

QtDialogs qtDialogs;
Dialogs* current = &qtDialogs;

// The folder of the last file chosen in a file dialog; empty before any.
QString lastFolder;

// A named pipe or a device chosen is refused, and its folder (/dev, say) is
// no place to start the next dialog in.
void rememberFolderOf(const QString& path)
{
    if (specialFileReason(path).isEmpty())
        lastFolder = QFileInfo(path).absolutePath();
}

// A name typed without an extension takes the chosen type's, or the
// default one. A name that is a named pipe, a device or a socket stays as
// it is, so that it is refused rather than written under another name.
QString savePath(const SaveFileChoice& choice, const QString& defaultExtension)
{
    if (!specialFileReason(choice.path).isEmpty())
        return choice.path;
    return withDefaultExtension(choice.path,
                                choice.typeExtension.isEmpty() ? defaultExtension : choice.typeExtension);
}

bool confirmReplace(QWidget* parent, const QString& path)
{
    return dialogs().askQuestion(parent, path + " already exists.\rDo you want to replace it?",
                                 QStringLiteral("Replace File"));
}

}  // namespace

Dialogs& dialogs()
{
    return *current;
}

void setDialogs(Dialogs* replacement)
{
    current = replacement ? replacement : &qtDialogs;
}

int runModal(QWidget* asking, QDialog& dialog)
{
    centreOver(dialog, ownerWindow(asking));
    return dialogs().runModal(dialog);
}

std::optional<QString> askSaveFile(QWidget* parent, const QString& fileName, const QString& filter,
                                   const QString& defaultExtension)
{
    const QFileInfo given(fileName);
    QString folder = given.isAbsolute() ? given.absolutePath() : fileDialogFolder();
    QString name = given.isAbsolute() ? given.fileName() : fileName;
    for (;;) {
        const std::optional<SaveFileChoice> choice =
            dialogs().askSaveFile(parent, folder, name, filter, defaultExtension);
        if (!choice)
            return std::nullopt;
        if (choice->path.isEmpty())
            return QString();
        const QString path = savePath(*choice, defaultExtension);
        rememberFolderOf(path);
        if (!QFileInfo(path).isFile() || confirmReplace(parent, path))
            return path;
        folder = QFileInfo(path).absolutePath();
        name = QFileInfo(path).fileName();
    }
}

std::optional<QString> askOpenFile(QWidget* parent, const QString& initialDirectory,
                                   const QString& fileName, const QString& filter,
                                   const QString& defaultExtension, bool mustExist,
                                   const QString& readError)
{
    const std::optional<QString> path =
        dialogs().askOpenFile(parent, initialDirectory.isEmpty() ? fileDialogFolder() : initialDirectory,
                              fileName, filter, defaultExtension, mustExist);
    if (!path)
        return std::nullopt;
    rememberFolderOf(*path);
    if (const QString special = specialFileReason(*path); !special.isEmpty()) {
        showMessage(parent, readError + '\r' + fileProblemLine(*path, special), MessageIcon::error,
                    QStringLiteral("File Read Error"));
        return std::nullopt;
    }
    return path;
}

QString fileDialogFolder()
{
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    return QDir::homePath();
}

void forgetFileDialogFolder()
{
    lastFolder.clear();
}

std::unique_ptr<QPrinter> askPrinter(QWidget* parent)
{
    return dialogs().askPrinter(parent);
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (description.contains(QLatin1Char('(')) ? description
                                                           : description + " (" + patterns + ")");
    }
    return filters.join(QStringLiteral(";;"));
}

QString withDefaultExtension(const QString& path, const QString& defaultExtension)
{
    if (defaultExtension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + defaultExtension;
}

}  // namespace kavenda
