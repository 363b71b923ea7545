#include "ui/analysis_window.h"

#include "common/calc_error.h"
#include "ui/help_dialog.h"
#include "ui/menu_table.h"
#include "ui/dialogs.h"
#include "ui/file_problem.h"
#include "ui/no_results_plot.h"
#include "ui/plot_file_format.h"
#include "ui/plot_menu.h"
#include "ui/plot_surface.h"
#include "ui/shown_results.h"
#include "ui/ui_font.h"
#include "ui/ui_format.h"
#include "ui/vector_drawing.h"
#include "ui/window_actions.h"
#include "ui/window_placement.h"
#include "ui/window_print.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace kavenda {
namespace {
constexpr int kButtonTop = 7200;
constexpr int kButtonWidth = 975;
constexpr int kButtonHeight = 375;
constexpr int kRightmostButtonLeft = 8520;
constexpr int kButtonPitch = 1080;
// Copy Results answers its own keys wherever the focus is, and Ctrl+C too
// where no text field has a selection of its own to copy.
const QKeySequence kCopyResultsKeys(Qt::CTRL | Qt::ALT | Qt::Key_C);
const QKeySequence kCopyKeys(Qt::CTRL | Qt::Key_C);
const QKeySequence kCopyPlotKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
const QKeySequence kQuitKeys(Qt::CTRL | Qt::Key_Q);
constexpr char kSvgMimeType[] = "image/svg+xml";

// Qt's names of the picture formats.
const char* imageFormatName(PlotFileFormat format)
{
    switch (format) {
    case PlotFileFormat::png:
        return "PNG";
    case PlotFileFormat::jpeg:
        return "JPEG";
    case PlotFileFormat::bitmap:
    case PlotFileFormat::svg:
    case PlotFileFormat::pdf:
        break;
    }
    return "BMP";
}

// The plot in the format its name's extension names: a drawing is drawn on
// its file, a picture is the screen image in the save form. A name that is
// no file at all, or that names no format, is refused with its reason.
WriteResult writePlot(PlotSurface& surface, const QString& path, const std::function<void()>& drawSaveForm)
{
    if (const QString refused = unwritableReason(path); !refused.isEmpty())
        return {false, refused};
    const std::optional<PlotFileFormat> format = plotFileFormat(path);
    if (!format)
        return {false, unknownPlotFormatReason()};
    if (*format == PlotFileFormat::svg || *format == PlotFileFormat::pdf)
        return saveVectorDrawing(surface, path, drawSaveForm);
    drawSaveForm();
    return surface.saveImage(path, imageFormatName(*format));
}

// Hides the bottom row of buttons while the window prints, and shows them
// again however printing ends. A button that had the focus keeps it, so
// hiding it never sends the focus (and an entry's recalculation) into a field.
class ButtonsHidden {
public:
    ButtonsHidden(QWidget& window, const std::vector<QPushButton*>& buttons) : buttons_(buttons)
    {
        QWidget* focused = window.focusWidget();
        if (std::find(buttons_.begin(), buttons_.end(), focused) != buttons_.end()) {
            focused_ = focused;
            focused_->clearFocus();
        }
        for (QPushButton* button : buttons_)
            button->hide();
    }
    ~ButtonsHidden()
    {
        for (QPushButton* button : buttons_)
            button->show();
        if (focused_)
            focused_->setFocus();
    }
    ButtonsHidden(const ButtonsHidden&) = delete;
    ButtonsHidden& operator=(const ButtonsHidden&) = delete;

private:
    const std::vector<QPushButton*>& buttons_;
    QWidget* focused_ = nullptr;
};

}  // namespace

QString reasonSentence(const QString& reason)
{
    QString sentence = reason.trimmed();
    if (sentence.isEmpty())
        return sentence;
    sentence[0] = sentence[0].toUpper();
    return sentence.endsWith(QLatin1Char('.')) ? sentence : sentence + QLatin1Char('.');
}

AnalysisWindow::AnalysisWindow(WindowId id, QWidget* parent)
    : FixedWindow(parent), helpHeading_(menuEntry(id).helpHeading)
{
    setWindowTitle(menuEntry(id).title);
    setFont(interfaceFont());
    cmdExit_ = makeButton(this, "E&xit", kRightmostButtonLeft, kButtonTop, kButtonWidth, kButtonHeight);
    cmdExit_->setObjectName("cmdExit");
    cmdSave_ = makeButton(this, "&Save", kRightmostButtonLeft - kButtonPitch, kButtonTop, kButtonWidth,
                          kButtonHeight);
    cmdSave_->setObjectName("cmdSave");
    setDefaultButton(cmdExit_);
    setEscapeButton(cmdExit_);
    acceptEntriesFirst(*cmdExit_);
    acceptEntriesFirst(*cmdSave_);
    pressOnKey(*this, QKeySequence(Qt::CTRL | Qt::Key_S), *cmdSave_);
    connect(cmdExit_, &QPushButton::clicked, this, &AnalysisWindow::exitToMenu);
    connect(cmdSave_, &QPushButton::clicked, this, [this] { save(); });
    buttons_ = {cmdExit_, cmdSave_};
    copy_ = addWindowAction(*this, "Copy Results", kCopyResultsKeys, [this] { copyResults(); });
    copy_->setShortcuts({kCopyResultsKeys, kCopyKeys});
    ShownResults::of(*this).addPanelAction(copy_);
    addWindowAction(*this, "Quit", kQuitKeys, [this] { quitProgram(); });
}

void AnalysisWindow::openFrom(QWidget& menu)
{
    if (!menu_) {
        // The size is copied only when the window is created.
        setFixedSize(menu.size());
    }
    menu_ = &menu;
    // The menu's frame, remembered to bring the menu back where it stood;
    // this window's frame, alike, goes where the menu's is.
    menuFrame_ = frameOf(menu).topLeft();
    menuMargins_ = frameMargins(menu);
    placeFrame(*this, menuFrame_, menuMargins_);
    show();
    menu.hide();
}

void AnalysisWindow::quitProgram()
{
    if (menu_)
        menu_->close();
    else
        close();
}

void AnalysisWindow::exitToMenu()
{
    if (menu_ && !menu_->isVisible()) {
        placeFrame(*menu_, menuFrame_, menuMargins_);
        menu_->show();
    }
    hide();
}

QPushButton* AnalysisWindow::addButton(const QString& caption)
{
    const int left = kRightmostButtonLeft - static_cast<int>(buttons_.size()) * kButtonPitch;
    QPushButton* button = makeButton(this, caption, left, kButtonTop, kButtonWidth, kButtonHeight);
    buttons_.push_back(button);
    acceptEntriesFirst(*button);
    return button;
}

// Connected before the button's own action, so that it runs first: a button
// pressed by Enter or by its shortcut leaves the focus in a field that a
// click would have taken it from.
void AnalysisWindow::acceptEntriesFirst(QPushButton& button)
{
    connect(&button, &QPushButton::clicked, this, [this] { acceptEntries(); });
}

QPushButton* AnalysisWindow::addHelpButton()
{
    QPushButton* button = addButton("&Help");
    button->setObjectName("cmdHelp");
    pressOnKey(*this, QKeySequence(Qt::Key_F1), *button);
    connect(button, &QPushButton::clicked, this, [this] { showHelp(this, helpHeading_); });
    return button;
}

QPushButton* AnalysisWindow::addOptionsButton(std::function<QDialog&()> dialog,
                                              std::function<void()> recalculate)
{
    QPushButton* button = addButton("&Options");
    button->setObjectName("cmdOptions");
    connect(button, &QPushButton::clicked, this, [this, dialog, recalculate] {
        runModal(this, dialog());
        recalculate();
    });
    return button;
}

void AnalysisWindow::setPlotForms(const std::vector<PlotSurface*>& plots,
                                  std::function<PlotForms()> shown)
{
    plots_ = plots;
    shownPlot_ = std::move(shown);
    copyPlot_ = addWindowAction(*this, "Copy Plot", kCopyPlotKeys, [this] { copyShownPlot(); });
    ShownResults::of(*this).addPanelAction(copyPlot_);
    putFirstOnPlotMenus(plots, {copy_, copyPlot_});
}

PlotForms AnalysisWindow::shownForms() const
{
    PlotForms forms = shownPlot_();
    if (!calcFailure_.isEmpty()) {
        PlotSurface* surface = forms.surface;
        forms = {surface, [surface, reason = calcFailure_] { drawNoResults(*surface, reason); }};
    }
    return forms;
}

void AnalysisWindow::save()
{
    if (!shownPlot_)
        return;
    const PlotForms plot = shownForms();
    savePlot(*plot.surface, plot.drawSaveForm, plot.drawScreenForm);
}

void AnalysisWindow::copyResults()
{
    acceptEntries();
    QGuiApplication::clipboard()->setText(ShownResults::of(*this).text());
}

// The SVG drawing is drawn on its own device and leaves the screen alone;
// the image is the screen image in the save form, until the screen form
// comes back.
void AnalysisWindow::copyShownPlot()
{
    acceptEntries();
    const PlotForms plot = shownForms();
    auto mime = std::make_unique<QMimeData>();
    mime->setData(kSvgMimeType, svgDrawing(*plot.surface, plot.drawSaveForm));
    plot.drawSaveForm();
    mime->setImageData(plot.surface->image().copy());
    if (plot.drawScreenForm)
        plot.drawScreenForm();
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

void AnalysisWindow::printWindow()
{
    std::unique_ptr<QPrinter> printer;
    WriteResult printed{true, QString()};
    {
        const ButtonsHidden hidden(*this, buttons_);
        printer = askPrinter(this);
        if (printer) {
            const PlotForms plot = shownPlot_ ? shownForms() : PlotForms{};
            printed = kavenda::printWindow(*this, *printer, plot.surface,
                                           plot.drawScreenForm ? plot.drawScreenForm : plot.drawSaveForm);
        }
    }
    if (!printed.written)
        reportPrintError(this, *printer, printed);
}

void AnalysisWindow::savePlot(PlotSurface& surface, const std::function<void()>& drawSaveForm,
                              const std::function<void()>& restore)
{
    const std::optional<QString> path = askSaveFile(this, QString(), kPlotFileFilter, "bmp");
    if (!path)
        return;
    const WriteResult saved = writePlot(surface, *path, drawSaveForm);
    // The screen form comes back even when the write failed, so a failed save
    // never loses what the user had on screen (a vernier position, a probe).
    if (restore)
        restore();
    if (!saved.written)
        reportSaveError(this, *path, saved.reason);
}

void AnalysisWindow::reportSaveError(QWidget* asking, const QString& path, const QString& reason)
{
    showMessage(asking, "Windows encountered an error while saving file.\r" + fileProblemLine(path, reason),
                MessageIcon::error, "File Save Error");
}

void AnalysisWindow::showDetails(const QString& title,
                                 const std::vector<std::pair<QString, QString>>& lines)
{
    QString text;
    for (const auto& [label, value] : lines)
        text += label + '\t' + value + '\r';
    if (!calcFailure_.isEmpty())
        text += QString(kCalculationFailedLabel) + '\t' + reasonSentence(calcFailure_) + '\r';
    showMessage(this, text, MessageIcon::information, title);
}

void AnalysisWindow::reportCalcError(const QString& routine, const QString& reason)
{
    showMessage(this,
                "Windows encountered an error in the '" + routine + "' routine.\r" + reasonSentence(reason) + '\r'
                    + kBugReportLine,
                MessageIcon::error, "Invalid Calculation");
}

bool AnalysisWindow::calculate(const QString& routine, const std::function<void()>& run,
                               const std::function<void()>& showInputs)
{
    try {
        run();
    } catch (const CalcError& error) {
        showCalcFailure(routine, QString::fromStdString(error.what()), showInputs);
        return false;
    }
    calcFailure_.clear();
    return true;
}

// The window shows the state it is in before the box holds the user.
void AnalysisWindow::showCalcFailure(const QString& routine, const QString& reason,
                                     const std::function<void()>& showInputs)
{
    calcFailure_ = reason;
    ShownResults::of(*this).showNotAvailable();
    for (PlotSurface* plot : plots_)
        plot->drawWhenSeen([plot, reason] { drawNoResults(*plot, reason); });
    if (showInputs)
        showInputs();
    reportCalcError(routine, reason);
}

// The window's fields exist once it is shown; a field keeps Ctrl+C only to
// copy its own selection.
void AnalysisWindow::showEvent(QShowEvent* event)
{
    if (!fieldKeysKept_) {
        keepKeysFromFields(*this, {kCopyKeys, kCopyResultsKeys, kCopyPlotKeys, kQuitKeys},
                           [](const QLineEdit& field) { return field.hasSelectedText(); });
        fieldKeysKept_ = true;
    }
    FixedWindow::showEvent(event);
}

void AnalysisWindow::closeEvent(QCloseEvent* event)
{
    exitToMenu();
    setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

}  // namespace kavenda
