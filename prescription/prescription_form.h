#pragma once

#include "ui/analysis_window.h"
#include "prescription/entry_fields.h"
#include "prescription/job_adjustment.h"
#include "prescription/job_calculation.h"
#include "ui/plot_pin.h"
#include "prescription/prescription_job.h"

#include <QPointer>
#include <array>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;

namespace kavenda {

class DlgPrescription;
class EntryFocus;
class JobNavigator;
class OptionsUsedLine;
class PlotSurface;

// The prescription analysis: the refraction of both eyes, the fitting
// measurements and the frame are typed into a grid of fields; every field
// left, every frame or material chosen and every closing of the options
// dialog recalculates the whole job, shows the tilt-compensated order and the
// fitting results in a read-only grid, and draws the job as seen facing the
// wearer: eyes, tilted frame, minimum blanks, optical centres and reading
// points. A pinned job's results stay in the Details box, beside the
// current job's, while the user changes the job. Save Job and Open Job keep
// the whole job, every field and option, in a jobs file that the command
// line reads as well; a file of several jobs opens at its first, and the
// window steps through the others.
class PrescriptionForm : public AnalysisWindow {
    Q_OBJECT
public:
    // Columns of the result grid, each a right-eye and a left-eye field.
    static constexpr std::size_t kResultColumnCount = 9;

    explicit PrescriptionForm(QWidget* parent = nullptr);
    ~PrescriptionForm() override;

    // Calculates the job from the fields, the lists and the options, and
    // shows the results and the drawing.
    void calcLens();

    const PrescriptionJob& job() const { return job_; }
    // Pin for Comparison and Clear Pin.
    void pinJob();
    void clearPin();
    PlotSurface* jobPlot() const { return picJob_; }
    QLineEdit* entryBox(EntryField field) const { return entries_[static_cast<std::size_t>(field)]; }
    QComboBox* frameList() const { return cmbFrame_; }
    QComboBox* materialList() const { return cmbMaterial_; }

    // Save Job and Open Job, asked from the window or its options dialog,
    // whose file dialogs and messages appear over the asking window.
    void saveJob(QWidget* asking);
    void openJob(QWidget* asking);
    QAction* saveJobAction() const { return saveJobAction_; }
    QAction* openJobAction() const { return openJobAction_; }
    JobNavigator* jobNavigator() const { return jobNavigator_; }

protected:
    void acceptEntries() override;

private:
    // The plot Save, Copy Plot and Print draw.
    PlotForms plotForms();
    void buildFrameEntry();
    void buildLensEntry();
    void buildResults();
    void buildButtons();
    void buildJobActions();
    QLineEdit* makeEntry(QWidget* frame, EntryField field, int left, int top);

    // The options dialog, whose automatic-thickness switch enables the centre
    // thickness fields; a dialog created afresh is connected on first use.
    DlgPrescription& optionsDialog();
    void enableCenterFields(bool automatic);

    void acceptField(EntryField field);
    void leaveEntry(EntryField field);
    void acceptTypedEntries();
    JobInputs readInputs();
    // Puts a job's inputs into every field, list and option, then calculates once.
    void showInputs(const JobInputs& inputs);
    // Shows the job the navigator stands at, as the file gives it, and
    // remembers it as shown.
    void showFileJob();
    void markFileJobShown();
    void noteFileJobChanges();
    // The calculation of calcLens, and all it shows.
    void calculateJob();
    // The name the job file dialogs offer: the last job file saved or opened.
    QString jobFileName() const;
    // Shows an adjustment the inputs have just taken: the field's new text,
    // or the slider's new level, and its warning.
    void showAdjustment(const JobInputs& adjusted, const JobAdjustment& adjustment);
    void showOptionsUsed(const PrescriptionOptions& options);
    // The eyes the last calculation could not make, and those it made.
    std::vector<Eye> failedEyes() const;
    std::vector<Eye> madeEyes() const;
    void writeResults();
    // A result of the grid's column as it shows it.
    QString resultText(Eye eye, std::size_t column) const;

    void drawJob();
    void drawEyes();
    void drawDatumAndRuler();
    void drawBoxes();
    void drawFrame();
    void drawBlanks();
    void drawReadingPoints();
    void drawPupils();
    void drawOpticalCentres();
    void drawDecentrations();
    void drawEyeFailures();

    void showDetailsBox();
    DetailLines resultLines() const;
    DetailLines detailLines() const;
    // The results and the details together: what a pin keeps.
    DetailLines comparedLines() const;
    void printJob();

    PlotSurface* picJob_;
    QComboBox* cmbFrame_;
    QComboBox* cmbMaterial_;
    std::array<QLineEdit*, kEntryFieldCount> entries_{};
    std::array<EntryFocus*, kEntryFieldCount> entryFocus_{};
    std::array<std::array<QLineEdit*, 2>, kResultColumnCount> results_{};
    OptionsUsedLine* lblOptions_ = nullptr;
    QPointer<DlgPrescription> connectedDialog_;
    QAction* saveJobAction_ = nullptr;
    QAction* openJobAction_ = nullptr;
    QString jobPath_;
    JobNavigator* jobNavigator_ = nullptr;
    // The inputs of the file's job as the window showed it, to tell when the
    // user has changed them.
    std::optional<JobInputs> fileJobInputs_;

    PrescriptionJob job_ = startJob();
    EyeFailures failures_;
    // The results and details of the pinned job, as the Details box lists them.
    PlotPin<DetailLines> pin_;
};

}  // namespace kavenda
