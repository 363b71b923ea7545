#include "prescription/prescription_form.h"
#include "prescription/dlg_prescription.h"

namespace kavenda {

PrescriptionForm::PrescriptionForm(QWidget* parent) : AnalysisWindow(WindowId::prescriptionForm, parent)
{
    addOptionsButton([]() -> QDialog& { return dlgPrescription(); }, [] {});
    addHelpButton();
}

void PrescriptionForm::save()
{
}

}  // namespace kavenda
