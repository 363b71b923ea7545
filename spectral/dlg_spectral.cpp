/*
 * Builds the spectral options dialog: a check box for the luminous curve, one radio option per
 * offered illuminant row inside a frame, and a pair of UV standard options, then sets their
 * defaults through load(). The accessors read the controls directly, so the checked buttons are
 * the dialog's only state. dlgSpectral hands out the single window of this id.
 */
#include "spectral/dlg_spectral.h"

#include "ui/form_builder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace kavenda {
namespace {

constexpr int kOptionHeight = 255;
constexpr int kOptionPitch = 360;

}  // namespace

DlgSpectral::DlgSpectral(QWidget* parent)
    : OptionsDialog(WindowId::dlgSpectral, "Spectral Analysis Options", parent)
{
    chkLuminous_ = makeCheck(this, "Show Relative Luminous Transmittance", 240, 240, 3495, kOptionHeight);
    chkLuminous_->setObjectName("chkLuminous");
    setTextColor(*chkLuminous_, kTextNavy);

    QGroupBox* frmIlluminant = makeBlueFrame(this, "CIE Standard Illuminant", 120, 720, 3012, 2175);
    for (int row = 0; row < kOfferedIlluminantCount; ++row) {
        const QString caption = QString::fromStdString(illuminantDisplayText(illuminantTable[row]));
        // Row r sits at 360 (r + 1) within the frame, so row 0 at 360 and row 4 at 1800, whose
        // bottom at 2055 stays inside the frame's height of 2175.
        optIlluminant_[row] =
            makeOption(frmIlluminant, caption, 120, kOptionPitch * (row + 1), 2775, kOptionHeight);
        optIlluminant_[row]->setObjectName(QString("optIlluminant%1").arg(row));
        setTextColor(*optIlluminant_[row], kTextNavy);
    }

    QGroupBox* frmStandard = makeBlueFrame(this, kUvStandardOptions.caption, 3240, 720, 1575, 1095);
    optStandard_ = makeChoicePair(frmStandard, "optStandard", kUvStandardOptions,
                                  {120, kOptionPitch, kOptionPitch, 1335, kOptionHeight});
    // Called last, because it checks controls that must already exist.
    load();
}

void DlgSpectral::load()
{
    chkLuminous_->setChecked(true);
    optIlluminant_[0]->setChecked(true);
    optStandard_[0]->setChecked(true);
}

int DlgSpectral::illuminant() const
{
    for (int row = 0; row < kOfferedIlluminantCount; ++row) {
        if (optIlluminant_[row]->isChecked())
            return row;
    }
    // With no option checked, row 0 is reported.
    return 0;
}

void DlgSpectral::setIlluminant(int row)
{
    // The row must lie in 0 ... kOfferedIlluminantCount - 1, the array's range.
    optIlluminant_[row]->setChecked(true);
}

UvStandard DlgSpectral::uvStandard() const
{
    // Any state but the second option checked reads as isoSolar.
    return optStandard_[1]->isChecked() ? UvStandard::ansiMean : UvStandard::isoSolar;
}

bool DlgSpectral::showLuminous() const
{
    return chkLuminous_->isChecked();
}

DlgSpectral& dlgSpectral()
{
    return singleWindow<DlgSpectral>(WindowId::dlgSpectral);
}

}  // namespace kavenda
