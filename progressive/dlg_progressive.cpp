#include "progressive/dlg_progressive.h"

#include "ui/form_builder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace kavenda {
namespace {

struct PupilChoice {
    const char* caption;
    double diameter;  // mm
};

constexpr std::array<PupilChoice, 4> kPupils = {{
    {"4 mm Diameter", 4.0},
    {"5 mm Diameter", 5.0},
    {"6 mm Diameter", 6.0},
    {"8 mm Diameter", 8.0},
}};
constexpr int kDefaultPupil = 2;

}  // namespace

DlgProgressive::DlgProgressive(QWidget* parent)
    : OptionsDialog(WindowId::dlgProgressive, "Progressive Analysis Options", parent)
{
    chkProbe_ = makeCheck(this, "Activate Manual Probing on Mouse Click", 120, 120, 3540, 285);
    chkProbe_->setObjectName("chkProbe");
    chkVector_ = makeCheck(this, "Show Vectors over Plots (Up to 15 D)", 120, 465, 3540, 285);
    chkVector_->setObjectName("chkVector");
    setTextColor(*chkProbe_, kTextNavy);
    setTextColor(*chkVector_, kTextNavy);

    QGroupBox* frmPupil = makeFrame(this, "Zernike Pupil Size", 120, 870, 3480, 2040);
    frmPupil->setObjectName("frmPupil");
    setTextColor(*frmPupil, kFrameCaptionBlue);
    for (std::size_t i = 0; i < kPupils.size(); ++i) {
        optPupil_[i] = makeOption(frmPupil, kPupils[i].caption, 240,
                                  300 + 405 * static_cast<int>(i), 2400, 285);
        optPupil_[i]->setObjectName(QString("optPupil%1").arg(i));
        setTextColor(*optPupil_[i], kTextNavy);
    }

    connect(chkProbe_, &QCheckBox::toggled, this, &DlgProgressive::probingChanged);
    load();
}

void DlgProgressive::load()
{
    chkProbe_->setChecked(false);
    chkVector_->setChecked(false);
    optPupil_[kDefaultPupil]->setChecked(true);
}

bool DlgProgressive::probing() const
{
    return chkProbe_->isChecked();
}

bool DlgProgressive::vectorsShown() const
{
    return chkVector_->isChecked();
}

double DlgProgressive::pupilRadius() const
{
    for (std::size_t i = 0; i < kPupils.size(); ++i)
        if (optPupil_[i]->isChecked())
            return 0.5 * kPupils[i].diameter;
    return 0.5 * kPupils[kDefaultPupil].diameter;
}

DlgProgressive& dlgProgressive()
{
    return singleWindow<DlgProgressive>(WindowId::dlgProgressive);
}

}  // namespace kavenda
