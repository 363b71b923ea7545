#pragma once

#include <QString>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace kavenda {

enum class MessageIcon { error, information, exclamation };

// Every modal dialog of the program goes through this interface, so that a
// test can answer them without a human and nothing ever blocks headless.
// Each dialog and message box appears centred over the window that asked
// for it (the parent given, or while that is not shown yet the window in use).
// File filters are "description|pattern" pairs joined by '|', for example
// "Bitmap (*.bmp)|*.bmp"; a default extension is added to a chosen name that
// has none. A cancelled dialog answers std::nullopt or a null printer.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void showMessage(QWidget* parent, const QString& text, MessageIcon icon,
                             const QString& title) = 0;
    virtual std::optional<QString> askSaveFile(QWidget* parent, const QString& fileName,
                                               const QString& filter,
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

inline std::optional<QString> askSaveFile(QWidget* parent, const QString& fileName,
                                          const QString& filter, const QString& defaultExtension)
{
    return dialogs().askSaveFile(parent, fileName, filter, defaultExtension);
}

inline std::optional<QString> askOpenFile(QWidget* parent, const QString& initialDirectory,
                                          const QString& fileName, const QString& filter,
                                          const QString& defaultExtension, bool mustExist)
{
    return dialogs().askOpenFile(parent, initialDirectory, fileName, filter, defaultExtension,
                                 mustExist);
}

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
