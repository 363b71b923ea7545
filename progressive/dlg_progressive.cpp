#include "progressive/dlg_progressive.h"

namespace kavenda {

DlgProgressive::DlgProgressive(QWidget* parent) : OptionsDialog(WindowId::dlgProgressive, "Progressive Analysis Options", parent)
{
    load();
}

void DlgProgressive::load()
{
}

DlgProgressive& dlgProgressive()
{
    return singleWindow<DlgProgressive>(WindowId::dlgProgressive);
}

}  // namespace kavenda
