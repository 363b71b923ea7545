/*
 * Builds the progressive options dialog: two navy check boxes and a framed column of pupil radio
 * buttons, one per kPupilOptions choice. load puts the boxes back to cleared and the start pupil,
 * and the accessors read the widgets each time, so callers always see the current ticks. The one
 * dialog is reached through dlgProgressive.
 */
#include "progressive/dlg_progressive.h"

#include "progressive/point_optics.h"
#include "ui/form_builder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace kavenda {

DlgProgressive::DlgProgressive(QWidget* parent)
    : OptionsDialog(WindowId::dlgProgressive, "Progressive Analysis Options", parent)
{
    chkProbe_ = makeCheck(this, kProbingSwitch.caption, 120, 120, 3540, 285);
    chkProbe_->setObjectName("chkProbe");
    chkVector_ = makeCheck(this, "Show Vectors over Plots (Up to 15 D)", 120, 465, 3540, 285);
    chkVector_->setObjectName("chkVector");
    setTextColor(*chkProbe_, kTextNavy);
    setTextColor(*chkVector_, kTextNavy);

    QGroupBox* frmPupil = makeBlueFrame(this, kPupilOptions.caption, 120, 870, 3480, 2040);
    frmPupil->setObjectName("frmPupil");
    // optPupil_ holds four buttons, matching the four kPupilOptions choices; each sits 405 units
    // below the last.
    for (std::size_t i = 0; i < kPupilOptions.choices.size(); ++i) {
        optPupil_[i] = makeOption(frmPupil, kPupilOptions.choices[i].caption, 240,
                                  300 + 405 * static_cast<int>(i), 2400, 285);
        optPupil_[i]->setObjectName(QString("optPupil%1").arg(i));
        setTextColor(*optPupil_[i], kTextNavy);
    }

    // Ticking the box by hand or through load both emit probingChanged.
    connect(chkProbe_, &QCheckBox::toggled, this, &DlgProgressive::probingChanged);
    load();
}

void DlgProgressive::load()
{
    chkProbe_->setChecked(false);
    chkVector_->setChecked(false);
    optPupil_[kStartPupil]->setChecked(true);
}

bool DlgProgressive::probing() const
{
    return chkProbe_->isChecked();
}

bool DlgProgressive::vectorsShown() const
{
    return chkVector_->isChecked();
}

int DlgProgressive::pupil() const
{
    // Rows follow kPupilDiameters; with no button checked the start pupil is returned.
    for (std::size_t i = 0; i < kPupilDiameters.size(); ++i)
        if (optPupil_[i]->isChecked())
            return static_cast<int>(i);
    return kStartPupil;
}

double DlgProgressive::pupilRadius() const
{
    // E.g. the start pupil, row 2, is 6 mm across and gives 3 mm.
    return 0.5 * kPupilDiameters[static_cast<std::size_t>(pupil())];
}

DlgProgressive& dlgProgressive()
{
    return singleWindow<DlgProgressive>(WindowId::dlgProgressive);
}

}  // namespace kavenda
