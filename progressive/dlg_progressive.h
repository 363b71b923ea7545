#pragma once

#include "app/options_dialog.h"

namespace kavenda {

class DlgProgressive : public OptionsDialog {
    Q_OBJECT
public:
    explicit DlgProgressive(QWidget* parent = nullptr);

protected:
    void load() override;
};

DlgProgressive& dlgProgressive();

}  // namespace kavenda
