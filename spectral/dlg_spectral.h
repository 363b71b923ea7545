#pragma once

#include "app/options_dialog.h"

namespace kavenda {

class DlgSpectral : public OptionsDialog {
    Q_OBJECT
public:
    explicit DlgSpectral(QWidget* parent = nullptr);

protected:
    void load() override;
};

DlgSpectral& dlgSpectral();

}  // namespace kavenda
