#include "ui/help_dialog.h"

#include "common/app_version.h"
#include "common/input_file.h"
#include "ui/document_height.h"
#include "ui/file_problem.h"
#include "ui/fixed_window.h"
#include "ui/form_builder.h"
#include "ui/program_directory.h"
#include "ui/program_icon.h"
#include "ui/rtf_reader.h"
#include "ui/window_print.h"
#include "ui/window_registry.h"
#include "ui/dialogs.h"
#include "ui/ui_font.h"
#include "ui/ui_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QKeySequence>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <array>
#include <memory>

namespace kavenda {
namespace {

constexpr char kFileOpenError[] =
    "FILE OPEN ERROR\n"
    "Windows encountered an unknown file error while loading the 'help.rtf' file. Please ensure "
    "this file is located in the 'Kavenda' program directory.";

// The manual is read whole, up to this size; a larger file is an unreadable
// one. The viewer lays out rich text at up to about a second a megabyte on
// a slow machine (a paragraph for every few bytes is the dearest), and the
// manual is read and laid out while the menu waits; the manual that ships
// holds under 100 KB.
constexpr std::uint64_t kManualLimit = 2 * kMebibyte;

// Qt's text layout takes 2^23 pixels for the height of a page when there
// are no pages, and a document laid out taller than that can keep it busy
// for ever (84 KB of 1000-point letters, one to a paragraph, did). A manual
// whose height may reach half of it is refused.
constexpr double kTallestManual = 6'000'000;  // pixels

// The manual's bytes, or why they cannot be read.
struct Manual {
    QByteArray data;
    QString fault;
};

// A named pipe or a device is refused before it is opened, which could wait
// for ever on its other end.
Manual readManual(const QString& path)
{
    if (const QString special = specialFileReason(path); !special.isEmpty())
        return {QByteArray(), special};
    InputFile file(toPath(path), kManualLimit);
    Manual manual;
    std::array<char, 64 * 1024> chunk;
    while (file.stream().read(chunk.data(), chunk.size()) || file.stream().gcount() > 0)
        manual.data.append(chunk.data(), file.stream().gcount());
    manual.fault = QString::fromStdString(file.faultText());
    return manual;
}

// The manual's headings carry their own navy and blue, chosen for a page:
// the viewer stays black on white under any colour scheme, as a plot does.
void keepPaperColours(QTextEdit& viewer)
{
    QPalette palette = viewer.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    viewer.setPalette(palette);
}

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
    keepPaperColours(*rtfHelp_);

    cmdPrint_ = makeButton(this, "&Print", 5160, 6240, 1095, 375);
    cmdOK_ = makeButton(this, "&OK", 6360, 6240, 1095, 375);
    cmdOK_->setDefault(true);
    pressOnKey(*this, QKeySequence(Qt::CTRL | Qt::Key_P), *cmdPrint_);
    connect(cmdPrint_, &QPushButton::clicked, this, &HelpDialog::printHelp);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    loadDocument();
}

// A manual that cannot be read or shown shows the file error, then the path
// tried and the reason.
void HelpDialog::loadDocument()
{
    const QString path = programFile("help.rtf");
    const Manual manual = readManual(path);
    const QString fault = manual.fault.isEmpty() ? showManual(manual.data) : manual.fault;
    if (!fault.isEmpty())
        rtfHelp_->setPlainText(kFileOpenError + QLatin1Char('\n') + fileProblemLine(path, fault));
}

// A document shown in a viewer is laid out again after every change;
// filled apart and then shown, it is laid out once.
QString HelpDialog::showManual(const QByteArray& rtf)
{
    auto document = std::make_unique<QTextDocument>(rtfHelp_);
    document->setDefaultFont(rtfHelp_->document()->defaultFont());
    readRtf(rtf, *document);
    if (documentHeightBound(*document, rtfHelp_->width()) > kTallestManual)
        return QStringLiteral("its text is too long to show");
    rtfHelp_->setDocument(document.release());
    return QString();
}

void HelpDialog::setHeading(const QString& heading)
{
    frmHelp_->setTitle(heading);
}

QString HelpDialog::heading() const
{
    return frmHelp_->title();
}

// The caret goes to the heading, and the viewer scrolls the heading's line
// to its top edge. Only the text down to one viewer's height below the
// heading is laid out for it; the viewer lays out the rest as it is needed.
void HelpDialog::moveToHeading()
{
    QTextDocument* document = rtfHelp_->document();
    const QTextCursor found = heading().isEmpty()
                                  ? QTextCursor()
                                  : document->find(heading(), 0, QTextDocument::FindWholeWords);
    QTextCursor caret(document);
    caret.setPosition(found.isNull() ? 0 : found.selectionStart());
    rtfHelp_->setTextCursor(caret);
    QScrollBar* scroll = rtfHelp_->verticalScrollBar();
    const int top = rtfHelp_->cursorRect(caret).top() + scroll->value();
    document->documentLayout()->hitTest(QPointF(0, top + rtfHelp_->viewport()->height()), Qt::FuzzyHit);
    scroll->setValue(top);
}

void HelpDialog::printHelp()
{
    std::unique_ptr<QPrinter> printer = askPrinter(this);
    if (!printer)
        return;
    const QTextCursor selection = rtfHelp_->textCursor();
    const WriteResult printed = printPages(*printer, [this, &selection](QPagedPaintDevice& device) {
        if (!selection.hasSelection()) {
            rtfHelp_->document()->print(&device);
            return true;
        }
        QTextDocument passage;
        passage.setDefaultFont(rtfHelp_->document()->defaultFont());
        QTextCursor(&passage).insertFragment(selection.selection());
        passage.print(&device);
        return true;
    });
    if (!printed.written)
        reportPrintError(this, *printer, printed);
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
