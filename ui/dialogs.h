#pragma once

#include <QString>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace kavenda {

enum class MessageIcon { error, information, exclamation };

// What the user chose in a save dialog: the name as typed or picked, nothing
// added, and the extension of the file type chosen in the dialog's list
// (empty when that type names none).
struct SaveFileChoice {
    QString path;
    QString typeExtension;
};

// Every modal dialog of the program goes through this interface, so that a
// test can answer them without a human and nothing ever blocks headless.
// Each dialog and message box appears centred over the window that asked
// for it (the parent given, or while that is not shown yet the window in use).
// File filters are "description|pattern" pairs joined by '|', for example
// "Bitmap (*.bmp)|*.bmp". The file dialogs start in `initialDirectory` with
// `fileName` chosen; they only ask, and the free functions below make the
// answer a path (askSaveFile, askOpenFile). A cancelled dialog answers
// std::nullopt or a null printer.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void showMessage(QWidget* parent, const QString& text, MessageIcon icon,
                             const QString& title) = 0;
    // A question with Yes and No, No the default; true for Yes.
    virtual bool askQuestion(QWidget* parent, const QString& text, const QString& title) = 0;
    virtual std::optional<SaveFileChoice> askSaveFile(QWidget* parent, const QString& initialDirectory,
                                                      const QString& fileName, const QString& filter,
                                                      const QString& defaultExtension) = 0;
    virtual std::optional<QString> askOpenFile(QWidget* parent, const QString& initialDirectory,
                                               const QString& fileName, const QString& filter,
                                               const QString& defaultExtension, bool mustExist) = 0;
    virtual std::unique_ptr<QPrinter> askPrinter(QWidget* parent) = 0;
    // Shows one of the program's own dialogs (options, help) modally and
    // returns its result code. The dialog is already where it should appear.
    virtual int runModal(QDialog& dialog) = 0;
};

// The dialogs in force: the real Qt dialogs unless a test installed others.
Dialogs& dialogs();

// Installs replacement dialogs (not owned); nullptr brings back the real ones.
void setDialogs(Dialogs* replacement);

inline void showMessage(QWidget* parent, const QString& text, MessageIcon icon, const QString& title)
{
    dialogs().showMessage(parent, text, icon, title);
}

// The path to write a file to, or std::nullopt when the user cancelled.
// The dialog starts with `fileName` chosen: in its own folder when it names
// one, else in the folder of the last file chosen (fileDialogFolder).
// A name typed without an extension takes the one of the file type chosen
// in the dialog, or else `defaultExtension`, unless that name is a named
// pipe, a device or a socket: what was chosen is what is written, or
// refused. When the path then names an existing file, the user is asked
// whether to replace it; No brings the dialog back at that name. An empty
// name comes back empty (it is never written; the caller reports it).
std::optional<QString> askSaveFile(QWidget* parent, const QString& fileName, const QString& filter,
                                   const QString& defaultExtension);

// The path of a file to read, or std::nullopt when the user cancelled or
// the file was refused. The dialog starts in `initialDirectory`, or when
// that is empty in the folder of the last file chosen (fileDialogFolder).
// A named pipe, a device or a socket is refused at once, without being
// opened: a message with the error icon and the title "File Read Error"
// gives `readError` (the window's first line for a file it cannot read)
// and a line naming the file and what it is.
std::optional<QString> askOpenFile(QWidget* parent, const QString& initialDirectory,
                                   const QString& fileName, const QString& filter,
                                   const QString& defaultExtension, bool mustExist,
                                   const QString& readError);

// The folder the next file dialog starts in: that of the last file chosen
// in any of them during this run (one memory for every window and kind of
// file; a named pipe or a device refused does not count), else the user's
// home folder.
QString fileDialogFolder();

// Forgets the last file chosen, as at start-up.
void forgetFileDialogFolder();

std::unique_ptr<QPrinter> askPrinter(QWidget* parent);

// Shows one of the program's own dialogs modally, centred over the window
// that asked for it.
int runModal(QWidget* asking, QDialog& dialog);

// The filter of the comma-separated files the windows read and write.
inline constexpr char kCsvFileFilter[] = "Comma-Delimited (*.csv)|*.csv";

// The Qt form of a "description|pattern|description|pattern" filter list.
QString qtFileFilter(const QString& filter);

// The chosen name with the default extension added when it has none.
QString withDefaultExtension(const QString& path, const QString& defaultExtension);

}  // namespace kavenda
