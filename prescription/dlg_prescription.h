#pragma once

#include "ui/options_dialog.h"
#include "prescription/prescription_job.h"

#include <QKeySequence>
#include <array>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace kavenda {

class Slider;

// The keys of Save Job and Open Job, alike in the window and this dialog.
inline const QKeySequence kSaveJobKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
inline const QKeySequence kOpenJobKeys(Qt::CTRL | Qt::Key_O);

// Options of the prescription analysis: automatic centre thickness, rounding
// of the order to eighths, the reading level, where the optical centres sit,
// which reference point the magnification is given for and how the order is
// compensated for tilt. The window reads them afresh at every calculation.
// Two buttons save the window's job to a jobs file and open one.
class DlgPrescription : public OptionsDialog {
    Q_OBJECT
public:
    explicit DlgPrescription(QWidget* parent = nullptr);

    PrescriptionOptions options() const;
    // Sets every control to the options, as the user would, so that the
    // automatic-thickness switch tells the window.
    void setOptions(const PrescriptionOptions& options);
    // The reading level a fitting check lowered, shown without raising any event.
    void setReadingLevel(int millimetres);

    QCheckBox* centerCheck() const { return chkCenter_; }
    QCheckBox* roundCheck() const { return chkRound_; }
    Slider* levelSlider() const { return sldLevel_; }
    QRadioButton* heightOption(int index) const { return optHeight_[index]; }
    QRadioButton* magOption(int index) const { return optMag_[index]; }
    QRadioButton* compensationOption(int index) const { return optCompensation_[index]; }
    QPushButton* saveJobButton() const { return cmdSaveJob_; }
    QPushButton* openJobButton() const { return cmdOpenJob_; }

signals:
    // The user (or Reset) switched automatic centre thickness on or off.
    void autoCenterChanged(bool automatic);
    // The user asked to save the job to a file, or to open one.
    void saveJobRequested();
    void openJobRequested();

protected:
    void load() override;

private:
    QCheckBox* chkCenter_;
    QCheckBox* chkRound_;
    Slider* sldLevel_;
    std::array<QRadioButton*, 2> optHeight_{};
    std::array<QRadioButton*, 2> optMag_{};
    std::array<QRadioButton*, 2> optCompensation_{};
    QPushButton* cmdSaveJob_;
    QPushButton* cmdOpenJob_;
};

// The dialog, created with its start-up settings on first use.
DlgPrescription& dlgPrescription();

}  // namespace kavenda
