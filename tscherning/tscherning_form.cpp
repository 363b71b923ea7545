#include "tscherning/tscherning_form.h"


namespace kavenda {

TscherningForm::TscherningForm(QWidget* parent) : AnalysisWindow(WindowId::tscherningForm, parent)
{

    addHelpButton();
}

void TscherningForm::save()
{
}

}  // namespace kavenda
