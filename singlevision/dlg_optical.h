#pragma once

#include "app/options_dialog.h"

namespace kavenda {

class DlgOptical : public OptionsDialog {
    Q_OBJECT
public:
    explicit DlgOptical(QWidget* parent = nullptr);

protected:
    void load() override;
};

DlgOptical& dlgOptical();

}  // namespace kavenda
