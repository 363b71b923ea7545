/*
 * Builds the fixed-size main menu at twip coordinates: a title frame, six picture buttons laid out
 * from the menu table, and Help and Exit buttons. Each picture button opens its analysis window
 * through openAnalysis, which fetches one window per form class with singleWindow and opens it
 * from the menu. Pictures are drawn on the first show, the help dialog is prepared after the first
 * paint, and closing the menu closes every window.
 */
#include "app/main_form.h"

#include "ui/analysis_window.h"
#include "common/app_version.h"
#include "ui/form_builder.h"
#include "ui/help_dialog.h"
#include "app/menu_pictures.h"
#include "ui/menu_table.h"
#include "ui/ui_font.h"
#include "ui/ui_layout.h"
#include "geometrical/geometrical_form.h"
#include "prescription/prescription_form.h"
#include "progressive/progressive_form.h"
#include "singlevision/optical_form.h"
#include "spectral/spectral_form.h"
#include "tscherning/tscherning_form.h"

#include <QKeySequence>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace kavenda {
namespace {

// The menu's fixed client size in twips; twips() converts it for setFixedSize.
constexpr int kClientWidth = 9630;
constexpr int kClientHeight = 7695;
constexpr QColor kHeadingBlue(0, 0, 192);

// Plain white picture buttons; the focused or default one shows a blue edge.
constexpr char kPictureButtonStyle[] =
    "QPushButton { background-color: white; border: 1px solid rgb(160, 160, 160); }"
    "QPushButton:focus, QPushButton:default { border: 2px solid rgb(0, 0, 192); }"
    "QPushButton:pressed { background-color: rgb(230, 230, 240); }";

// Subjects of the menu pictures, in the menu table's order.
constexpr std::array<MenuSubject, 6> kSubjects = {
    MenuSubject::optical,     MenuSubject::spectral,   MenuSubject::prescription,
    MenuSubject::geometrical, MenuSubject::tscherning, MenuSubject::progressive,
};

void addHeadingLabel(QWidget* frame, const QString& text, double points, int top, int height)
{
    auto* label = new QLabel(text, frame);
    label->setGeometry(twipsRect(240, top, 9000, height));
    label->setFont(interfaceFont(points, true));
    setTextColor(*label, kHeadingBlue);
}

}  // namespace

MainForm::MainForm(QWidget* parent) : FixedWindow(parent)
{
    setObjectName("mainForm");
    setFont(interfaceFont());
    setFixedSize(twips(kClientWidth), twips(kClientHeight));
    buildTitleFrame();
    // This fills menuButtons_, which showEvent and menuButton() read, so it must run here before
    // the first show.
    buildMenuButtons();

    cmdHelp_ = makeButton(this, "&Help", 7440, 7200, 975, 375);
    cmdHelp_->setObjectName("cmdHelp");
    cmdExit_ = makeButton(this, "E&xit", 8520, 7200, 975, 375);
    cmdExit_->setObjectName("cmdExit");
    pressOnKey(*this, QKeySequence(Qt::Key_F1), *cmdHelp_);
    pressOnKey(*this, QKeySequence(Qt::CTRL | Qt::Key_Q), *cmdExit_);
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { showHelp(this, kAboutHeading); });
    // Exit only closes the menu; closeEvent then closes the other windows.
    connect(cmdExit_, &QPushButton::clicked, this, &QWidget::close);

    setWindowTitle(QString("Kavenda v") + appVersion);
}

void MainForm::buildTitleFrame()
{
    auto* frame = new QGroupBox("Kavenda", this);
    frame->setGeometry(twipsRect(120, 240, 9375, 2055));
    frame->setFont(interfaceFont(18.0, true));
    setTextColor(*frame, kTextNavy);
    addHeadingLabel(frame, "Suite of Spectacle Lens Analysis Programs", 12.0, 720, 375);
    addHeadingLabel(frame, "For Ophthalmic Optics Educators, Students, and Clinicians", 9.75, 1200,
                    300);
    addHeadingLabel(frame,
                    "Beta Version for Testing. Please see Help content for important information.",
                    9.75, 1560, 300);
}

void MainForm::buildMenuButtons()
{
    constexpr std::array<int, 2> columns = {120, 4920};
    constexpr std::array<int, 3> rows = {2520, 4080, 5640};
    // Entry i goes to column i % 2 and row i / 2, so entry 3 lands at x 4920, y 4080: the second
    // column, second row.
    for (int i = 0; i < 6; ++i) {
        const MenuEntry& entry = menuTable[i];
        QPushButton* button = makeButton(this, QString(), columns[i % 2], rows[i / 2], 4575, 1335);
        button->setObjectName(entry.buttonName);
        button->setToolTip(entry.tooltip);
        button->setIconSize(QSize(270, 80));
        // The id is captured by value, so each button keeps opening its own entry's window after
        // the loop ends.
        connect(button, &QPushButton::clicked, this, [this, id = entry.window] { openAnalysis(id); });
        menuButtons_[i] = button;
    }
    setDefaultButton(menuButtons_[0]);
}

void MainForm::showEvent(QShowEvent* event)
{
    // The pictures are drawn, and their buttons styled, when the menu is
    // first shown, not when it is built: a window opened straight from the
    // command line needs neither.
    if (!picturesDrawn_) {
        // The flag is set first so the pictures are drawn only once, however often the menu is
        // hidden and shown again.
        picturesDrawn_ = true;
        for (int i = 0; i < 6; ++i) {
            // kSubjects follows menuTable's order, so button i shows the picture for entry i.
            menuButtons_[i]->setIcon(QPixmap::fromImage(menuPicture(kSubjects[i])));
            menuButtons_[i]->setStyleSheet(kPictureButtonStyle);
        }
    }
    FixedWindow::showEvent(event);
}

bool MainForm::event(QEvent* event)
{
    // The base class handles the event first, so the paint has already happened when the manual is
    // requested.
    const bool handled = FixedWindow::event(event);
    if (event->type() == QEvent::Paint && !manualRequested_) {
        manualRequested_ = true;
        // Reading and laying out the manual takes longer than building and
        // painting the menu, so it is done as soon as the menu is on screen,
        // before the user can ask for help. A menu closed by then needs none.
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                helpDialog();
        });
    }
    return handled;
}

AnalysisWindow& MainForm::openAnalysis(WindowId id)
{
    AnalysisWindow* window = nullptr;
    switch (id) {
    case WindowId::opticalForm:
        window = &singleWindow<OpticalForm>(id);
        break;
    case WindowId::spectralForm:
        window = &singleWindow<SpectralForm>(id);
        break;
    case WindowId::prescriptionForm:
        window = &singleWindow<PrescriptionForm>(id);
        break;
    case WindowId::geometricalForm:
        window = &singleWindow<GeometricalForm>(id);
        break;
    case WindowId::tscherningForm:
        window = &singleWindow<TscherningForm>(id);
        break;
    case WindowId::progressiveForm:
    // Any id outside the listed ones falls back to the progressive form. That is why this case
    // passes WindowId::progressiveForm rather than id.
    default:
        window = &singleWindow<ProgressiveForm>(WindowId::progressiveForm);
        break;
    }
    // openFrom is given the menu, which hides while the analysis window takes its place.
    window->openFrom(*this);
    return *window;
}

void MainForm::closeEvent(QCloseEvent* event)
{
    // The other windows close first; accepting the event then lets the menu itself close. In the
    // first-paint path, this runs before quit.
    closeAllWindows();
    event->accept();
}

}  // namespace kavenda
