#include "ui/dialogs.h"

#include "ui/message_box.h"
#include "ui/window_placement.h"

#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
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

class QtDialogs final : public Dialogs {
public:
    void showMessage(QWidget* parent, const QString& text, MessageIcon icon,
                     const QString& title) override
    {
        MessageBox box(text, icon, title, parent);
        box.exec();
    }

    std::optional<QString> askSaveFile(QWidget* parent, const QString& fileName,
                                       const QString& filter,
                                       const QString& defaultExtension) override
    {
        QFileDialog dialog(parent, QString(), fileName, qtFileFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        new CentreWhenShown(dialog, ownerWindow(parent));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = dialog.selectedFiles().first();
        const QString chosenFilter = dialog.selectedNameFilter();
        if (path.isEmpty())
            return std::nullopt;
        // A name typed without extension takes the one of the chosen filter.
        const int star = chosenFilter.indexOf(QStringLiteral("*."));
        const QString filterExtension =
            star < 0 ? QString() : chosenFilter.mid(star + 2).section(QRegularExpression("[ );]"), 0, 0);
        return withDefaultExtension(path, filterExtension.isEmpty() ? defaultExtension : filterExtension);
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
