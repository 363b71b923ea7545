#include "ui/help_dialog.h"

#include "common/app_version.h"
#include "ui/fixed_window.h"
#include "ui/form_builder.h"
#include "ui/program_directory.h"
#include "ui/program_icon.h"
#include "ui/rtf_reader.h"
#include "ui/window_registry.h"
#include "ui/dialogs.h"
#include "ui/ui_font.h"
#include "ui/ui_layout.h"

#include <QKeySequence>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace kavenda {
namespace {

constexpr char kFileOpenError[] =
    "FILE OPEN ERROR\n"
    "Windows encountered an unknown file error while loading the 'help.rtf' file. Please ensure "
    "this file is located in the 'Kavenda' program directory.";

// A line of the about block.
QLabel* makeAboutLine(QWidget* parent, const QString& text, int top, bool bold)
{
    QLabel* label = makeNavyLabel(parent, text, 240, top, 6855, 255);
    label->setFont(interfaceFont(8.0, bold));
    return label;
}

}  // namespace

HelpDialog::HelpDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle("Kavenda - Help");
    setWindowIcon(programIcon());
    setFont(interfaceFont());
    setFixedSize(twips(7575), twips(6750));

    frmHelp_ = makeBlueFrame(this, QString(), 120, 120, 7335, 1815);
    frmHelp_->setObjectName("frmHelp");
    makeAboutLine(frmHelp_, "Kavenda", 360, true)->setObjectName("lblTitle");
    makeAboutLine(frmHelp_, "Suite of Spectacle Lens Analysis Programs", 600, false)
        ->setObjectName("lblSubtitle");
    lblVersion_ = makeAboutLine(frmHelp_, QString("Version ") + appVersion, 840, false);
    lblVersion_->setObjectName("lblVersion");

    rtfHelp_ = new QTextEdit(this);
    rtfHelp_->setObjectName("rtfHelp");
    rtfHelp_->setGeometry(twipsRect(120, 2040, 7335, 3975));
    rtfHelp_->setReadOnly(true);
    rtfHelp_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    cmdPrint_ = makeButton(this, "&Print", 5160, 6240, 1095, 375);
    cmdOK_ = makeButton(this, "&OK", 6360, 6240, 1095, 375);
    cmdOK_->setDefault(true);
    pressOnKey(*this, QKeySequence(Qt::CTRL | Qt::Key_P), *cmdPrint_);
    connect(cmdPrint_, &QPushButton::clicked, this, &HelpDialog::printHelp);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    loadDocument();
}

void HelpDialog::loadDocument()
{
    QFile file(programFile("help.rtf"));
    if (!file.open(QIODevice::ReadOnly)) {
        rtfHelp_->setPlainText(kFileOpenError);
        return;
    }
    readRtf(file.readAll(), *rtfHelp_->document());
}

void HelpDialog::setHeading(const QString& heading)
{
    frmHelp_->setTitle(heading);
}

QString HelpDialog::heading() const
{
    return frmHelp_->title();
}

void HelpDialog::moveToHeading()
{
    QTextDocument* document = rtfHelp_->document();
    const QTextCursor found = heading().isEmpty()
                                  ? QTextCursor()
                                  : document->find(heading(), 0, QTextDocument::FindWholeWords);
    // Scrolling to the end first and back to the match puts the heading at
    // the top of the viewer rather than at its bottom edge.
    QTextCursor caret(document);
    caret.movePosition(QTextCursor::End);
    rtfHelp_->setTextCursor(caret);
    rtfHelp_->ensureCursorVisible();
    caret.setPosition(found.isNull() ? 0 : found.selectionStart());
    rtfHelp_->setTextCursor(caret);
    rtfHelp_->ensureCursorVisible();
}

void HelpDialog::printHelp()
{
    std::unique_ptr<QPrinter> printer = askPrinter(this);
    if (!printer)
        return;
    const QTextCursor selection = rtfHelp_->textCursor();
    if (selection.hasSelection()) {
        QTextDocument passage;
        passage.setDefaultFont(rtfHelp_->document()->defaultFont());
        QTextCursor(&passage).insertFragment(selection.selection());
        passage.print(printer.get());
    } else {
        rtfHelp_->document()->print(printer.get());
    }
    if (printer->printerState() == QPrinter::Error)
        showMessage(this, "Windows encountered an error while printing.", MessageIcon::error,
                    "Printing Error");
}

void HelpDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    moveToHeading();
}

void HelpDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        moveToHeading();
}

void HelpDialog::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted()) {
        registerWindow(WindowId::dlgHelp, nullptr);
        deleteLater();
    }
}

HelpDialog& helpDialog()
{
    return singleWindow<HelpDialog>(WindowId::dlgHelp);
}

void showHelp(QWidget* asking, const QString& heading)
{
    HelpDialog& dialog = helpDialog();
    dialog.setHeading(heading);
    runModal(asking, dialog);
}

}  // namespace kavenda
