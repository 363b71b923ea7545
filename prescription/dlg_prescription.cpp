#include "prescription/dlg_prescription.h"

namespace kavenda {

DlgPrescription::DlgPrescription(QWidget* parent) : OptionsDialog(WindowId::dlgPrescription, "Prescription Analysis Options", parent)
{
    load();
}

void DlgPrescription::load()
{
}

DlgPrescription& dlgPrescription()
{
    return singleWindow<DlgPrescription>(WindowId::dlgPrescription);
}

}  // namespace kavenda
