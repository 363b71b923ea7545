#include "progressive/progressive_form.h"
#include "progressive/dlg_progressive.h"

namespace kavenda {

ProgressiveForm::ProgressiveForm(QWidget* parent) : AnalysisWindow(WindowId::progressiveForm, parent)
{
    addOptionsButton([]() -> QDialog& { return dlgProgressive(); }, [] {});
    addHelpButton();
}

void ProgressiveForm::save()
{
}

}  // namespace kavenda
