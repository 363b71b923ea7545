#include "spectral/dlg_spectral.h"

namespace kavenda {

DlgSpectral::DlgSpectral(QWidget* parent) : OptionsDialog(WindowId::dlgSpectral, "Spectral Analysis Options", parent)
{
    load();
}

void DlgSpectral::load()
{
}

DlgSpectral& dlgSpectral()
{
    return singleWindow<DlgSpectral>(WindowId::dlgSpectral);
}

}  // namespace kavenda
