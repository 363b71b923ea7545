#pragma once

#include "app/analysis_window.h"

namespace kavenda {

class PrescriptionForm : public AnalysisWindow {
    Q_OBJECT
public:
    explicit PrescriptionForm(QWidget* parent = nullptr);

protected:
    void save() override;
};

}  // namespace kavenda
