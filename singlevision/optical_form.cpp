#include "singlevision/optical_form.h"
#include "singlevision/dlg_optical.h"

namespace kavenda {

OpticalForm::OpticalForm(QWidget* parent) : AnalysisWindow(WindowId::opticalForm, parent)
{
    addOptionsButton([]() -> QDialog& { return dlgOptical(); }, [] {});
    addHelpButton();
}

void OpticalForm::save()
{
}

}  // namespace kavenda
