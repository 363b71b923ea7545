#include "prescription/prescription_form.h"

#include "ui/atomic_write.h"
#include "ui/form_builder.h"
#include "common/angles.h"
#include "ui/dialogs.h"
#include "ui/no_results_plot.h"
#include "ui/options_used_line.h"
#include "ui/plot_menu.h"
#include "ui/plot_surface.h"
#include "ui/program_directory.h"
#include "ui/shown_results.h"
#include "ui/ui_format.h"
#include "ui/ui_layout.h"
#include "ui/window_actions.h"
#include "prescription/dlg_prescription.h"
#include "prescription/entry_widget.h"
#include "prescription/frame_catalog.h"
#include "prescription/frame_geometry.h"
#include "prescription/job_calculation.h"
#include "prescription/job_file.h"
#include "prescription/job_navigator.h"
#include "prescription/job_reader.h"
#include "prescription/job_writer.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kavenda {
namespace {

const QColor kResultYellow(255, 255, 192);

// Colours of the job drawing.
const QColor kBlack(0, 0, 0);
const QColor kEyeWhite(250, 250, 250);
const QColor kEyeOutline(155, 155, 155);
const QColor kIris(150, 150, 150);
const QColor kIrisOutline(100, 100, 100);
const QColor kPupil(75, 75, 75);
const QColor kDatum(75, 75, 75);
const QColor kRulerAndBox(150, 150, 150);
const QColor kFrameBlue(117, 117, 255);
const QColor kBlankRed(155, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 155, 0);

// The drawing in mm as seen facing the wearer: the middle of the bridge on
// the datum line at the origin, the right eye at negative x, y up.
constexpr double kPlotHalfWidth = 67.0;
constexpr double kPlotHalfHeight = 35.0;

// Radii of the eye's drawing and of the optical centre's mark, mm.
constexpr double kGlobeRadius = 12.5;
constexpr double kIrisRadius = 4.0;
constexpr double kPupilRadius = 2.0;
constexpr double kOpticalCentreRadius = 1.0;
constexpr double kRulerY = -25.0;     // height of the millimetre ruler, mm
constexpr int kRulerHalfLength = 65;  // mm either side of the bridge
constexpr double kBlankStepDegrees = 5.0;

// The grid layouts, in twips.

constexpr int kEntryWidth = 735;
constexpr int kEntryHeight = 285;
constexpr int kResultWidth = 855;
constexpr int kGridHeadingTop = 360;
constexpr int kGridHeadingHeight = 495;
constexpr int kHeadingOverhang = 45;  // twips either side, within the 105 between columns
constexpr std::array<int, 2> kGridRowTops = {840, 1200};  // OD, OS
constexpr std::array<const char*, 2> kRowCaptions = {"OD", "OS"};

// Why an eye has no results stands in its half of the drawing, this far (mm)
// inside it and with its top where its decentrations' headings would be.
constexpr double kFailureMargin = 3.0;
constexpr double kFailureTop = 34.0;

// The routine the calculation-error box names.
constexpr char kRoutine[] = "calcLens";

// The options used stand small, to fit on one line under the results.
constexpr double kOptionsLinePoints = 7.0;

// Jobs files, as the command line reads them.
constexpr char kJobFileExtension[] = "csv";
constexpr char kJobFileName[] = "job.csv";

// The jobs of a file that cannot be read, each with its line and reason,
// for the message that opens a file of several jobs.
QString unreadJobsText(const JobFile& file)
{
    QString text = file.unreadCount() == 1 ? "One job cannot be read and is passed over:"
                                           : QString::number(file.unreadCount())
                                                 + " jobs cannot be read and are passed over:";
    for (const JobFile::UnreadJob& job : file.unreadJobs())
        text += "\rjob " + QString::number(job.number) + ", line " + QString::number(job.line) + ": "
                + QString::fromStdString(job.reason);
    const int more = file.unreadCount() - static_cast<int>(file.unreadJobs().size());
    if (more > 0)
        text += "\rand " + QString::number(more) + " more.";
    return text;
}

double sideOf(Eye eye)
{
    return eye == Eye::right ? -1.0 : 1.0;
}

std::size_t eyeRow(Eye eye)
{
    return eye == Eye::right ? 0 : 1;
}

// A point of one lens's plane (mm, from its box centre, x towards the nose)
// as drawn: turned by the frame's tilts, moved from the box centre to the
// middle of the bridge, and mirrored for the left lens.
Point2 drawnPoint(const PrescriptionJob& job, Eye eye, const Point2& lensPoint)
{
    const Point3 turned = tiltRotate({lensPoint.x, lensPoint.y, 0.0}, degToRad(job.framePanto),
                                     degToRad(job.frameWrap));
    return {sideOf(eye) * (job.boxCenter - turned.x), turned.y};
}

// The caption broken into lines where word wrap breaks it in a column of the
// given width (pixels).
QString wrapToColumn(const QString& caption, const QFontMetrics& metrics, int width)
{
    QString wrapped;
    QString line;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            wrapped += line + QLatin1Char('\n');
            line = word;
        } else {
            line = longer;
        }
    }
    return wrapped + line;
}

// A grid column heading, centred over its column and wrapped onto a second
// line where the column's width needs it. Its lines may reach a pixel or two
// into the gaps beside the column, where the widest words ("Thickness") need it.
void makeHeading(QWidget* frame, const char* caption, int left, int width)
{
    QLabel* heading = makeNavyLabel(frame, QString(), left - kHeadingOverhang, kGridHeadingTop,
                                    width + 2 * kHeadingOverhang, kGridHeadingHeight,
                                    Qt::AlignHCenter | Qt::AlignTop);
    heading->setText(wrapToColumn(caption, heading->fontMetrics(), twips(width)));
}

void makeRowCaptions(QWidget* frame)
{
    for (std::size_t row = 0; row < kRowCaptions.size(); ++row)
        makeNavyLabel(frame, kRowCaptions[row], 120, kGridRowTops[row], 375, kEntryHeight,
                      Qt::AlignLeft | Qt::AlignVCenter);
}

// A text box with its text navy and centred, on the given background while
// it is enabled; a disabled box keeps the style's disabled look.
void colourBox(QLineEdit& box, const QColor& background)
{
    QPalette palette = box.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, kTextNavy);
        palette.setColor(group, QPalette::Base, background);
    }
    box.setPalette(palette);
    box.setAlignment(Qt::AlignCenter);
}

// One column of the result grid: its heading, the right and left fields'
// names, what they show and by which pattern.
struct ResultColumn {
    const char* heading;
    const char* name;
    double (*value)(const EyeJob&);
    const char* pattern;
    // The unit the pattern writes after the number, if any; a prism's base
    // direction is part of its value.
    const char* unit;
};

const std::array<ResultColumn, PrescriptionForm::kResultColumnCount> kResultColumns = {{
    {"New Sphere", "Sphere", [](const EyeJob& e) { return e.newSphere; }, "+0.00;-0.00", ""},
    {"New Cylinder", "Cylinder", [](const EyeJob& e) { return e.newCylinder; }, "+0.00;-0.00;Sph", ""},
    {"New Cyl Axis", "Axis", [](const EyeJob& e) { return e.newAxis; }, "000", ""},
    {"Near Pupil Distance", "PDNear", [](const EyeJob& e) { return e.pdNear; }, "0.0 mm", "mm"},
    {"Reading Below OC", "NearLevel", [](const EyeJob& e) { return e.nearLevel; }, "0.0 mm", "mm"},
    {"Prism at Reading", "NearPrism", [](const EyeJob& e) { return e.nearPrism; }, "0.00 BU;0.00 BD", ""},
    // Magnifications are shown as the change of image size.
    {"Vertical Mag", "MagVer", [](const EyeJob& e) { return e.magVer - 1.0; }, "+0.0%;-0.0%", "%"},
    {"Horizontal Mag", "MagHor", [](const EyeJob& e) { return e.magHor - 1.0; }, "+0.0%;-0.0%", "%"},
    {"Minimum Blank Size", "MinBlank", [](const EyeJob& e) { return 2.0 * e.blankRadius; }, "0.0 mm", "mm"},
}};

// An order as the result grid shows it, on one line: +3.00 -1.25 × 045.
QString orderText(double sphere, double cylinder, double axis)
{
    return formatText(sphere, "+0.00;-0.00") + QLatin1Char(' ') + formatText(cylinder, "+0.00;-0.00;Sph")
           + QString::fromUtf8(" × ") + formatText(axis, "000");
}

}  // namespace

PrescriptionForm::PrescriptionForm(QWidget* parent) : AnalysisWindow(WindowId::prescriptionForm, parent)
{
    picJob_ = makePlot(this, 120, 240, 6255, 3135);
    picJob_->setObjectName("picJob");
    picJob_->setScale(-kPlotHalfWidth, kPlotHalfHeight, kPlotHalfWidth, -kPlotHalfHeight);
    buildFrameEntry();
    cmbMaterial_ = makeList(this, 6600, 3000, 2895, 315);
    cmbMaterial_->setObjectName("cmbMaterial");
    buildLensEntry();
    buildResults();
    buildButtons();

    for (std::size_t i = 0; i < kEntryFieldCount; ++i)
        entries_[i]->setText(QString::fromStdString(startText(static_cast<EntryField>(i))));
    // Reading the options creates the dialog, and its automatic centre
    // thickness disables the two centre thickness fields.
    optionsDialog();

    // The frame list takes its first row as it is filled, without a
    // calculation: the material list has no row yet.
    {
        const QSignalBlocker blocker(cmbFrame_);
        for (const FrameShape& frame : frameCatalog)
            cmbFrame_->addItem(QString::fromUtf8(frame.name.data(), static_cast<int>(frame.name.size())));
    }
    connect(cmbFrame_, &QComboBox::currentIndexChanged, this, [this] {
        if (cmbMaterial_->currentIndex() >= 0)
            calcLens();
    });
    fillMaterialList(*cmbMaterial_);
    connect(cmbMaterial_, &QComboBox::currentIndexChanged, this, [this] {
        if (cmbFrame_->currentIndex() >= 0)
            calcLens();
    });
    cmbMaterial_->setCurrentIndex(0);
}

// Focus leaving a field while the window is torn down must not start a run.
PrescriptionForm::~PrescriptionForm()
{
    for (EntryFocus* focus : entryFocus_)
        disconnect(focus, nullptr, this, nullptr);
}

QLineEdit* PrescriptionForm::makeEntry(QWidget* frame, EntryField field, int left, int top)
{
    const auto index = static_cast<std::size_t>(field);
    QLineEdit* box = makeTextBox(frame, left, top, kEntryWidth, kEntryHeight);
    const std::string_view name = entryControlName(field);
    box->setObjectName(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    colourBox(*box, Qt::white);
    entries_[index] = box;
    entryFocus_[index] = new EntryFocus(*box);
    connect(entryFocus_[index], &EntryFocus::left, this, [this, field] { leaveEntry(field); });
    return box;
}

void PrescriptionForm::buildFrameEntry()
{
    QGroupBox* frame = makeBlueFrame(this, "Enter Frame Parameters", 6600, 240, 2895, 2655);
    frame->setObjectName("frmFrame");
    struct Row {
        const char* caption;
        EntryField field;
        QString unit;
    };
    const std::array<Row, 5> rows = {{
        {"Pantoscopic", EntryField::framePanto, QString::fromUtf8("°")},
        {"Facial Wrap", EntryField::frameWrap, QString::fromUtf8("°")},
        {"Eyesize A", EntryField::eyesize, "mm"},
        {"Depth B", EntryField::depth, "mm"},
        {"Bridge DBL", EntryField::bridge, "mm"},
    }};
    for (int i = 0; i < 5; ++i) {
        const int top = 360 + 360 * i;
        makeNavyLabel(frame, rows[i].caption, 240, top, 1095, kEntryHeight,
                      Qt::AlignRight | Qt::AlignVCenter);
        makeEntry(frame, rows[i].field, 1440, top);
        makeNavyLabel(frame, rows[i].unit, 2280, top, 495, kEntryHeight, Qt::AlignLeft | Qt::AlignVCenter);
    }
    cmbFrame_ = makeList(frame, 240, 2160, 2415, 315);
    cmbFrame_->setObjectName("cmbFrame");
}

// The OD row, then the OS row, each from sphere to its vertex distance, so
// that the keyboard moves along a row as a prescription is read.
void PrescriptionForm::buildLensEntry()
{
    QGroupBox* frame = makeBlueFrame(this, "Enter Prescription and Fitting Parameters", 120, 3480, 9375, 1695);
    frame->setObjectName("frmLens");
    const std::array<const char*, kEyeEntryFieldCount> headings = {
        "Sphere Power", "Cylinder Power", "Cylinder Axis", "Add Power",
        "Interpupil Distance", "Pupil Above", "Base Curve", "Center Thickness"};
    const auto columnLeft = [](std::size_t column) { return 600 + 840 * static_cast<int>(column); };
    for (std::size_t column = 0; column < kEyeEntryFieldCount; ++column)
        makeHeading(frame, headings[column], columnLeft(column), kEntryWidth);
    makeHeading(frame, "Vertex Distance", 8400, kEntryWidth);
    makeRowCaptions(frame);

    for (Eye eye : {Eye::right, Eye::left}) {
        const int top = kGridRowTops[eyeRow(eye)];
        for (std::size_t column = 0; column < kEyeEntryFieldCount; ++column)
            makeEntry(frame, eyeEntryFields(eye)[column], columnLeft(column), top);
        // The refraction's vertex distance on the OD row, the fitted one on the OS row.
        const bool refracted = eye == Eye::right;
        makeNavyLabel(frame, refracted ? "Refracted" : "Fitted", 7320, top, 975, kEntryHeight,
                      Qt::AlignRight | Qt::AlignVCenter);
        makeEntry(frame, refracted ? EntryField::vertRef : EntryField::vertFit, 8400, top);
    }
}

void PrescriptionForm::buildResults()
{
    QGroupBox* frame = makeBlueFrame(this, "Compensated Prescription Data", 120, 5280, 9375, 1695);
    frame->setObjectName("frmOutput");
    for (std::size_t column = 0; column < kResultColumns.size(); ++column) {
        const int left = 600 + 960 * static_cast<int>(column);
        makeHeading(frame, kResultColumns[column].heading, left, kResultWidth);
        for (std::size_t row = 0; row < 2; ++row) {
            QLineEdit* box = makeTextBox(frame, left, kGridRowTops[row], kResultWidth, kEntryHeight);
            box->setObjectName(QString(row == 0 ? "txtFldRt" : "txtFldLt") + kResultColumns[column].name);
            box->setReadOnly(true);
            colourBox(*box, kResultYellow);
            results_[column][row] = box;
            ShownResults::of(*this).addField(QString(kRowCaptions[row]) + ' ' + kResultColumns[column].heading, *box,
                                             kResultColumns[column].unit);
        }
    }
    makeRowCaptions(frame);
    // Under the results, in their frame; the notice on the frame's caption
    // row, right of the caption, as the bottom left steps through job files.
    lblOptions_ = new OptionsUsedLine(frame, twipsRect(120, 1485, 9135, 195), this, twipsRect(6360, 5190, 3135, 255),
                                      kOptionsLinePoints);
}

void PrescriptionForm::buildButtons()
{
    QPushButton* print = addButton("&Print");
    print->setObjectName("cmdPrint");
    pressOnKey(*this, QKeySequence(Qt::CTRL | Qt::Key_P), *print);
    connect(print, &QPushButton::clicked, this, &PrescriptionForm::printJob);
    addOptionsButton([this]() -> QDialog& { return optionsDialog(); }, [this] { calcLens(); });
    addHelpButton();
    QPushButton* details = addButton("&Details");
    details->setObjectName("cmdDetails");
    connect(details, &QPushButton::clicked, this, &PrescriptionForm::showDetailsBox);
    addPinActions(*this, {picJob_}, [this] { pinJob(); }, [this] { clearPin(); });
    setPlotForms({picJob_}, [this] { return plotForms(); });
    buildJobActions();
    jobNavigator_ = new JobNavigator(*this, 120, 7200, 2760, 375);
    connect(jobNavigator_, &JobNavigator::stepped, this, &PrescriptionForm::showFileJob);
}

// Save Job and Open Job by their keys anywhere in the window, and in the
// context menus of the entry frames and of every entry field, after the
// field's own editing commands.
void PrescriptionForm::buildJobActions()
{
    saveJobAction_ = addWindowAction(*this, QString::fromUtf8("Save Job…"), kSaveJobKeys, [this] { saveJob(this); });
    openJobAction_ = addWindowAction(*this, QString::fromUtf8("Open Job…"), kOpenJobKeys, [this] { openJob(this); });
    for (const char* name : {"frmFrame", "frmLens"}) {
        auto* frame = findChild<QGroupBox*>(name);
        frame->setContextMenuPolicy(Qt::ActionsContextMenu);
        frame->addActions({saveJobAction_, openJobAction_});
    }
    for (QLineEdit* box : entries_) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QLineEdit::customContextMenuRequested, this, [this, box](const QPoint& point) {
            QMenu* menu = box->createStandardContextMenu();
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addSeparator();
            menu->addActions({saveJobAction_, openJobAction_});
            menu->popup(box->mapToGlobal(point));
        });
    }
}

DlgPrescription& PrescriptionForm::optionsDialog()
{
    DlgPrescription& dialog = dlgPrescription();
    if (connectedDialog_ != &dialog) {
        connectedDialog_ = &dialog;
        connect(&dialog, &DlgPrescription::autoCenterChanged, this, &PrescriptionForm::enableCenterFields);
        connect(&dialog, &DlgPrescription::saveJobRequested, this, [this, &dialog] { saveJob(&dialog); });
        connect(&dialog, &DlgPrescription::openJobRequested, this, [this, &dialog] { openJob(&dialog); });
        enableCenterFields(dialog.options().autoCenter);
    }
    return dialog;
}

void PrescriptionForm::enableCenterFields(bool automatic)
{
    for (Eye eye : {Eye::right, Eye::left})
        entryBox(entryFieldOf(eye, EntryField::rtCenter))->setEnabled(!automatic);
}

// The check made when an entry is left: a refused value gives way to the
// one the last calculation used, and the field shows the value by its pattern.
void PrescriptionForm::acceptField(EntryField field)
{
    QLineEdit* box = entryBox(field);
    box->setText(QString::fromStdString(acceptEntry(job_, field, box->text().toStdString()).text));
}

void PrescriptionForm::leaveEntry(EntryField field)
{
    acceptField(field);
    calcLens();
}

// A field typed into but not yet left (a list turned with the mouse wheel,
// a button pressed by its shortcut key) is checked as if it had been left,
// so that no calculation reads an entry its range refuses.
void PrescriptionForm::acceptTypedEntries()
{
    for (std::size_t i = 0; i < kEntryFieldCount; ++i)
        if (entries_[i]->isModified())
            acceptField(static_cast<EntryField>(i));
}

void PrescriptionForm::acceptEntries()
{
    if (std::any_of(entries_.begin(), entries_.end(), [](const QLineEdit* box) { return box->isModified(); }))
        calcLens();
}

JobInputs PrescriptionForm::readInputs()
{
    JobInputs inputs;
    for (std::size_t i = 0; i < kEntryFieldCount; ++i)
        inputs.texts[i] = entries_[i]->text().toStdString();
    inputs.frameIndex = cmbFrame_->currentIndex();
    inputs.materialIndex = cmbMaterial_->currentIndex();
    inputs.options = optionsDialog().options();
    return inputs;
}

// An eye that cannot be made leaves the other eye's results standing: its
// own read "not available", the drawing says why in its half, and the
// calculation-error box names it. With neither eye made, the window shows
// no results at all.
void PrescriptionForm::calcLens()
{
    calculateJob();
    noteFileJobChanges();
}

void PrescriptionForm::calculateJob()
{
    acceptTypedEntries();
    JobInputs inputs = readInputs();
    EyeFailures failures;
    const bool calculated = calculate(kRoutine, [this, &inputs, &failures] {
        failures = kavenda::calcLens(job_, inputs, [this, &inputs](const JobAdjustment& adjustment) {
            applyAdjustment(inputs, adjustment);
            showAdjustment(inputs, adjustment);
        });
    });
    failures_ = calculated ? failures : EyeFailures{};
    showOptionsUsed(inputs.options);
    if (!calculated)
        return;
    // The automatic thickness is a result, which an eye that was not made
    // has not: its field is emptied, as before the first calculation (and
    // left unmodified, as code and not the user emptied it).
    if (inputs.options.autoCenter)
        for (Eye eye : failedEyes())
            entryBox(entryFieldOf(eye, EntryField::rtCenter))->setText(QString());
    if (failures.right && failures.left) {
        showCalcFailure(kRoutine, QString::fromStdString(eyeFailureText(Eye::right, *failures.right) + "; "
                                                         + eyeFailureText(Eye::left, *failures.left)));
        return;
    }
    writeResults();
    drawJob();
    for (Eye eye : failedEyes())
        reportCalcError(kRoutine, QString::fromStdString(eyeFailureText(eye, *failureOf(failures_, eye))));
}

// The options as the run used them: the reading level a fitting check
// lowered, not the one asked for.
void PrescriptionForm::showOptionsUsed(const PrescriptionOptions& options)
{
    const std::size_t compensation = options.compensation == TiltCompensation::exact ? 1 : 0;
    lblOptions_->showSettings(
        {PrescriptionOptions::compensationOptions.choices[compensation].phrase,
         switchPhrase(PrescriptionOptions::autoCenterSwitch, options.autoCenter),
         switchPhrase(PrescriptionOptions::roundEighthsSwitch, options.roundEighths),
         "reading level " + formatText(options.readingLevel, "0 mm"),
         PrescriptionOptions::ocHeightOptions.choices[options.ocAtPupil ? 1 : 0].phrase,
         PrescriptionOptions::magnificationOptions.choices[options.dynamicMag ? 1 : 0].phrase},
        optionsDialog().takeStartedAfterCloseBox());
}

std::vector<Eye> PrescriptionForm::failedEyes() const
{
    std::vector<Eye> eyes;
    for (Eye eye : {Eye::right, Eye::left})
        if (failureOf(failures_, eye))
            eyes.push_back(eye);
    return eyes;
}

std::vector<Eye> PrescriptionForm::madeEyes() const
{
    std::vector<Eye> eyes;
    for (Eye eye : {Eye::right, Eye::left})
        if (!failureOf(failures_, eye))
            eyes.push_back(eye);
    return eyes;
}

// The inputs as a calculation leaves them (a calculated centre thickness
// written in) against the file's job as it was shown.
void PrescriptionForm::noteFileJobChanges()
{
    if (fileJobInputs_)
        jobNavigator_->setChanged(readInputs() != *fileJobInputs_);
}

void PrescriptionForm::showInputs(const JobInputs& inputs)
{
    for (std::size_t i = 0; i < kEntryFieldCount; ++i)
        entries_[i]->setText(QString::fromStdString(inputs.texts[i]));
    {
        const QSignalBlocker frameBlocker(cmbFrame_);
        const QSignalBlocker materialBlocker(cmbMaterial_);
        cmbFrame_->setCurrentIndex(inputs.frameIndex);
        cmbMaterial_->setCurrentIndex(inputs.materialIndex);
    }
    optionsDialog().setOptions(inputs.options);
    calcLens();
}

QString PrescriptionForm::jobFileName() const
{
    return jobPath_.isEmpty() ? QString(kJobFileName) : jobPath_;
}

// The job as the fields, lists and options hold it, results up to date with
// any field typed into but not yet left.
void PrescriptionForm::saveJob(QWidget* asking)
{
    acceptEntries();
    const std::optional<QString> path = askSaveFile(asking, jobFileName(), kCsvFileFilter, kJobFileExtension);
    if (!path)
        return;
    const std::string text = jobsFileText({readInputs()});
    const WriteResult saved = writeAtomically(*path, [&text](QIODevice& file) {
        return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    });
    if (!saved.written) {
        reportSaveError(asking, *path, saved.reason);
        return;
    }
    jobPath_ = *path;
}

// A file that cannot be read leaves the job as it was, and the message
// says what is wrong with it and where it is; a file of several jobs opens
// its first that can be read, says so, and the window steps through the
// others.
void PrescriptionForm::openJob(QWidget* asking)
{
    const QString folder = jobPath_.isEmpty() ? QString() : QFileInfo(jobPath_).absolutePath();
    const std::optional<QString> path = askOpenFile(asking, folder, QFileInfo(jobFileName()).fileName(),
                                                    kCsvFileFilter, kJobFileExtension, true,
                                                    "The job file cannot be read.");
    if (!path)
        return;
    const QString name = QFileInfo(*path).fileName();
    std::optional<JobFile> file;
    try {
        file.emplace(toPath(*path));
    } catch (const JobFileError& error) {
        showMessage(asking, "The job file " + name + " " + QString::fromStdString(error.what()) + '\r' + *path,
                    MessageIcon::error, "File Read Error");
        return;
    }
    jobPath_ = *path;
    const int jobCount = file->jobCount();
    QString opened;
    if (jobCount > 1) {
        opened = "The job file " + name + " holds " + QString::number(jobCount) + " jobs; job "
                 + QString::number(file->jobs().front().number)
                 + " is open. Previous and Next (Ctrl+PgUp, Ctrl+PgDn) step through them.";
        if (file->unreadCount() > 0)
            opened += "\r" + unreadJobsText(*file);
    }
    const JobInputs first = file->inputs(file->jobs().front());
    jobNavigator_->open(std::move(*file), name);
    fileJobInputs_.reset();
    showInputs(first);
    if (jobNavigator_->isOpen())
        markFileJobShown();
    if (!opened.isEmpty())
        showMessage(asking, opened, MessageIcon::information, "Job Opened");
}

void PrescriptionForm::showFileJob()
{
    showInputs(jobNavigator_->jobInputs());
    markFileJobShown();
}

void PrescriptionForm::markFileJobShown()
{
    fileJobInputs_ = readInputs();
    jobNavigator_->setChanged(false);
}

void PrescriptionForm::showAdjustment(const JobInputs& adjusted, const JobAdjustment& adjustment)
{
    if (adjustment.field)
        entryBox(*adjustment.field)->setText(
            QString::fromStdString(adjusted.texts[static_cast<std::size_t>(*adjustment.field)]));
    else
        optionsDialog().setReadingLevel(adjusted.options.readingLevel);
    if (!adjustment.warning.empty())
        showMessage(this, QString::fromStdString(adjustment.warning), MessageIcon::exclamation,
                    "Invalid Entry");
}

void PrescriptionForm::writeResults()
{
    for (std::size_t column = 0; column < kResultColumns.size(); ++column)
        for (Eye eye : {Eye::right, Eye::left})
            results_[column][eyeRow(eye)]->setText(resultText(eye, column));
}

// A result of the grid as it shows it: "not available" for an eye that
// could not be made.
QString PrescriptionForm::resultText(Eye eye, std::size_t column) const
{
    if (failureOf(failures_, eye))
        return kNotAvailable;
    const ResultColumn& shown = kResultColumns[column];
    return formatText(shown.value(eyeJob(job_, eye)), shown.pattern);
}

void PrescriptionForm::drawJob()
{
    PlotSurface& plot = *picJob_;
    plot.clear();
    plot.setPenWidth(1);
    plot.setPenStyle(PenStyle::solid);
    plot.setPenColor(kBlack);
    plot.setFillStyle(FillStyle::solid);
    plot.setFillColor(kEyeWhite);
    drawEyes();
    drawDatumAndRuler();
    drawBoxes();
    drawFrame();
    drawBlanks();
    drawReadingPoints();
    drawPupils();
    drawOpticalCentres();
    drawDecentrations();
    drawEyeFailures();
}

// Globe, iris and pupil of each eye, centred where PD and pupil height put it.
void PrescriptionForm::drawEyes()
{
    PlotSurface& plot = *picJob_;
    struct Layer {
        double radius;
        QColor outline;
        QColor fill;
    };
    const std::array<Layer, 3> layers = {{
        {kGlobeRadius, kEyeOutline, kEyeWhite},
        {kIrisRadius, kIrisOutline, kIris},
        {kPupilRadius, kPupil, kPupil},
    }};
    for (const Layer& layer : layers) {
        plot.setFillColor(layer.fill);
        plot.setPenColor(layer.outline);
        for (Eye eye : {Eye::right, Eye::left}) {
            const EyeJob& lens = eyeJob(job_, eye);
            plot.drawCircle(sideOf(eye) * lens.pd, lens.above, layer.radius);
        }
    }
}

// The dashed datum line through the box centres, and a millimetre ruler
// from the middle of the bridge, numbered every centimetre.
void PrescriptionForm::drawDatumAndRuler()
{
    PlotSurface& plot = *picJob_;
    plot.setFillStyle(FillStyle::transparent);
    plot.setPenStyle(PenStyle::dash);
    plot.setPenColor(kDatum);
    plot.drawLine(-kPlotHalfWidth, 0.0, kPlotHalfWidth, 0.0);

    plot.setPenStyle(PenStyle::solid);
    for (int x = -kRulerHalfLength; x <= kRulerHalfLength; ++x) {
        const bool centimetre = x % 10 == 0;
        plot.setPenColor(kRulerAndBox);
        plot.drawLine(x, kRulerY, x, kRulerY - (centimetre ? 4.0 : 2.0));
        if (centimetre) {
            const QString number = formatText(std::abs(x), "0");
            plot.setPenColor(kBlack);
            plot.drawText(x - number.size(), kRulerY - 4.0, number);
        }
    }
}

// The box of each lens as the tilts show it: wrap narrows it, pantoscopic
// tilt shortens it and, together with wrap, shears it.
void PrescriptionForm::drawBoxes()
{
    PlotSurface& plot = *picJob_;
    const double halfWidth = job_.eyesize / 2.0;
    const double halfDepth = job_.depth / 2.0;
    const std::array<Point2, 4> corners = {{
        {halfWidth, -halfDepth}, {halfWidth, halfDepth}, {-halfWidth, halfDepth}, {-halfWidth, -halfDepth}}};
    plot.setPenColor(kRulerAndBox);
    for (Eye eye : {Eye::right, Eye::left}) {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point2 from = drawnPoint(job_, eye, corners[i]);
            const Point2 to = drawnPoint(job_, eye, corners[(i + 1) % corners.size()]);
            plot.drawLine(from.x, from.y, to.x, to.y);
        }
    }
}

// Both rims of the chosen frame, and the bridge arching from the right rim's
// most nasal point to its mirror on the left rim.
void PrescriptionForm::drawFrame()
{
    PlotSurface& plot = *picJob_;
    plot.setPenWidth(2);
    plot.setPenColor(kFrameBlue);
    Point2 nasal = drawnPoint(job_, Eye::right, outlinePoint(job_, 0, {0.0, 0.0}));
    for (Eye eye : {Eye::right, Eye::left}) {
        Point2 previous = drawnPoint(job_, eye, outlinePoint(job_, 0, {0.0, 0.0}));
        for (std::size_t i = 1; i < kOutlinePointCount; ++i) {
            const Point2 point = drawnPoint(job_, eye, outlinePoint(job_, i, {0.0, 0.0}));
            plot.drawLine(previous.x, previous.y, point.x, point.y);
            if (eye == Eye::right && point.x > nasal.x)
                nasal = point;
            previous = point;
        }
    }
    plot.drawArc(0.0, nasal.y, std::fabs(nasal.x), 0.0, kPi, 0.5);
}

// The smallest round blank about each optical centre that covers the lens
// shape, dashed: every other 5 degree step of its circle is drawn.
void PrescriptionForm::drawBlanks()
{
    PlotSurface& plot = *picJob_;
    plot.setPenWidth(1);
    plot.setPenColor(kBlankRed);
    for (Eye eye : madeEyes()) {
        const EyeJob& lens = eyeJob(job_, eye);
        const auto blankPoint = [&](int step) {
            const double angle = degToRad(step * kBlankStepDegrees);
            return drawnPoint(job_, eye, {lens.blankRadius * std::cos(angle) + lens.decHor,
                                          lens.blankRadius * std::sin(angle) + lens.decVer});
        };
        const int steps = static_cast<int>(360.0 / kBlankStepDegrees);
        for (int step = 2; step <= steps; step += 2) {
            const Point2 from = blankPoint(step - 1);
            const Point2 to = blankPoint(step);
            plot.drawLine(from.x, from.y, to.x, to.y);
        }
    }
}

// Where each line of sight crosses the lens when reading, with its near PD.
void PrescriptionForm::drawReadingPoints()
{
    PlotSurface& plot = *picJob_;
    for (Eye eye : madeEyes()) {
        const EyeJob& lens = eyeJob(job_, eye);
        const double x = sideOf(eye) * lens.pdNear;
        const double y = lens.ocHeight + lens.nearLevel;
        plot.setPenColor(kRed);
        plot.drawBox(x - 1.0, y - 1.0, x + 1.0, y + 1.0);
        plot.setPenColor(kBlack);
        plot.drawText(x - 3.5, y - 1.5, formatText(lens.pdNear, "0.0"));
    }
}

// A red cross on each pupil, a green tick above it and its PD.
void PrescriptionForm::drawPupils()
{
    PlotSurface& plot = *picJob_;
    for (Eye eye : {Eye::right, Eye::left}) {
        const EyeJob& lens = eyeJob(job_, eye);
        const double x = sideOf(eye) * lens.pd;
        const double y = lens.above;
        plot.setPenColor(kRed);
        plot.drawLine(x - 1.5, y, x + 1.5, y);
        plot.drawLine(x, y - 1.5, x, y + 1.5);
        plot.setPenColor(kGreen);
        plot.drawLine(x, y + 5.0, x, y + 9.0);
        plot.setPenColor(kBlack);
        plot.drawText(x - 3.5, y + 13.5, formatText(lens.pd, "0.0"));
    }
}

// The optical centres, straight in front of the pupils at their height above
// the datum line.
void PrescriptionForm::drawOpticalCentres()
{
    PlotSurface& plot = *picJob_;
    plot.setPenColor(kRed);
    for (Eye eye : madeEyes()) {
        const EyeJob& lens = eyeJob(job_, eye);
        plot.drawCircle(sideOf(eye) * lens.pd, lens.ocHeight, kOpticalCentreRadius);
    }
}

// Each lens's decentration in its own plane, written above its box.
void PrescriptionForm::drawDecentrations()
{
    PlotSurface& plot = *picJob_;
    plot.setPenColor(kBlack);
    for (Eye eye : madeEyes()) {
        const EyeJob& lens = eyeJob(job_, eye);
        const double centre = sideOf(eye) * job_.boxCenter;
        plot.setFontBold(true);
        plot.drawText(centre + (eye == Eye::right ? -17.0 : -17.5), 34.0, "Dec Hor");
        plot.drawText(centre + 2.5, 34.0, "Dec Ver");
        plot.setFontBold(false);
        plot.drawText(centre - 15.5, 29.0, formatText(lens.decHor, "0.0 mm"));
        plot.drawText(centre + 4.5, 29.0, formatText(lens.decVer, "0.0 mm"));
    }
}

// Why an eye could not be made, in its half of the drawing where its
// decentrations would stand.
void PrescriptionForm::drawEyeFailures()
{
    PlotSurface& plot = *picJob_;
    for (Eye eye : failedEyes()) {
        const double inner = sideOf(eye) * kFailureMargin;
        const double outer = sideOf(eye) * (kPlotHalfWidth - kFailureMargin);
        const QString text = QString(kRowCaptions[eyeRow(eye)]) + ": no results. "
                             + reasonSentence(QString::fromStdString(*failureOf(failures_, eye)));
        drawReasonLines(plot, linesWithin(plot, text, std::fabs(outer - inner)), std::min(inner, outer),
                        std::max(inner, outer), kFailureTop);
    }
}

// The compensated order and fitting results of both eyes, as the result
// grid shows them.
DetailLines PrescriptionForm::resultLines() const
{
    DetailLines lines;
    for (Eye eye : {Eye::right, Eye::left})
        for (std::size_t column = 0; column < kResultColumns.size(); ++column)
            lines.emplace_back(QString(eye == Eye::right ? "Right " : "Left ") + kResultColumns[column].heading
                                   + " = ",
                               resultText(eye, column));
    return lines;
}

// With the exact compensation the Details also set the classic order
// beside the exact one, so that the difference can be seen. The values of
// an eye that was not made, and those between the eyes after any failure,
// read "not available", and a line gives each failure's reason; the last
// line names the options used.
DetailLines PrescriptionForm::detailLines() const
{
    const EyeJob& right = job_.right;
    const EyeJob& left = job_.left;
    // A value of one eye, or of both eyes together.
    const auto of = [this](std::optional<Eye> eye, const QString& text) {
        const bool failed = eye ? failureOf(failures_, *eye).has_value() : !failedEyes().empty();
        return failed ? QString(kNotAvailable) : text;
    };
    const std::optional<Eye> both;
    DetailLines lines = {
        {"Right Lens Pantoscopic Tilt = ", of(Eye::right, formatText(radToDeg(right.tiltPanto), "0.0°"))},
        {"Right Lens Face-Form Tilt = ", of(Eye::right, formatText(radToDeg(right.tiltFace), "0.0°"))},
        {"Left Lens Pantoscopic Tilt = ", of(Eye::left, formatText(radToDeg(left.tiltPanto), "0.0°"))},
        {"Left Lens Face-Form Tilt = ", of(Eye::left, formatText(radToDeg(left.tiltFace), "0.0°"))},
        {"Right Equivalent Aniseikonia = ", of(both, formatText(right.aniseikonia - 1.0, "0.0%"))},
        {"Left Equivalent Aniseikonia = ", of(both, formatText(left.aniseikonia - 1.0, "0.0%"))},
        {"Right Vertical Imbalance = ", of(both, formatText(right.imbalance, "0.0 BU;0.0 BD"))},
        {"Left Vertical Imbalance = ", of(both, formatText(left.imbalance, "0.0 BU;0.0 BD"))}};
    if (job_.options.compensation == TiltCompensation::exact) {
        const auto classic = [](const EyeJob& e) {
            return orderText(e.classicSphere, e.classicCylinder, e.classicAxis);
        };
        const auto exact = [](const EyeJob& e) { return orderText(e.newSphere, e.newCylinder, e.newAxis); };
        lines.insert(lines.end(), {{"Right Classic Order = ", of(Eye::right, classic(right))},
                                   {"Right Exact Order = ", of(Eye::right, exact(right))},
                                   {"Left Classic Order = ", of(Eye::left, classic(left))},
                                   {"Left Exact Order = ", of(Eye::left, exact(left))}});
    }
    for (Eye eye : failedEyes())
        lines.emplace_back(eye == Eye::right ? "Right Lens Not Calculated = " : "Left Lens Not Calculated = ",
                           reasonSentence(QString::fromStdString(*failureOf(failures_, eye))));
    if (!calcFailure().isEmpty())
        lines = notAvailable(lines);
    lines.emplace_back(QString(kOptionsUsedCaption) + " = ", lblOptions_->settings());
    return lines;
}

// While a job is pinned, the Details list its results and details beside
// the current job's.
void PrescriptionForm::showDetailsBox()
{
    if (!pin_.isSet()) {
        showDetails("Additional Job Details", detailLines());
        return;
    }
    showDetails("Additional Job Details", pinnedBesideCurrent(pin_.drawing(), comparedLines()));
}

DetailLines PrescriptionForm::comparedLines() const
{
    DetailLines lines = resultLines();
    const DetailLines details = detailLines();
    lines.insert(lines.end(), details.begin(), details.end());
    return lines;
}

// A job that gave no results has nothing to pin.
void PrescriptionForm::pinJob()
{
    if (!calcFailure().isEmpty())
        return;
    pin_.set(comparedLines(), {});
}

void PrescriptionForm::clearPin()
{
    pin_.clear();
}

// The whole window, entries, results and drawing, without its buttons.
void PrescriptionForm::printJob()
{
    printWindow();
}

PlotForms PrescriptionForm::plotForms()
{
    return {picJob_, [this] { drawJob(); }};
}

}  // namespace kavenda
