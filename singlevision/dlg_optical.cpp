#include "singlevision/dlg_optical.h"

namespace kavenda {

DlgOptical::DlgOptical(QWidget* parent) : OptionsDialog(WindowId::dlgOptical, "Optical Analysis Options", parent)
{
    load();
}

void DlgOptical::load()
{
}

DlgOptical& dlgOptical()
{
    return singleWindow<DlgOptical>(WindowId::dlgOptical);
}

}  // namespace kavenda
