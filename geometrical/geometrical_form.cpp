#include "geometrical/geometrical_form.h"


namespace kavenda {

GeometricalForm::GeometricalForm(QWidget* parent) : AnalysisWindow(WindowId::geometricalForm, parent)
{

    addHelpButton();
}

void GeometricalForm::save()
{
}

}  // namespace kavenda
