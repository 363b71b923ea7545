#pragma once

#include "app/options_dialog.h"

namespace kavenda {

class DlgPrescription : public OptionsDialog {
    Q_OBJECT
public:
    explicit DlgPrescription(QWidget* parent = nullptr);

protected:
    void load() override;
};

DlgPrescription& dlgPrescription();

}  // namespace kavenda
