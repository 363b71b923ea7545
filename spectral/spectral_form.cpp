#include "spectral/spectral_form.h"
#include "spectral/dlg_spectral.h"

namespace kavenda {

SpectralForm::SpectralForm(QWidget* parent) : AnalysisWindow(WindowId::spectralForm, parent)
{
    addOptionsButton([]() -> QDialog& { return dlgSpectral(); }, [] {});
    addHelpButton();
}

void SpectralForm::save()
{
}

}  // namespace kavenda
