#pragma once

#include "app/analysis_window.h"

namespace kavenda {

class OpticalForm : public AnalysisWindow {
    Q_OBJECT
public:
    explicit OpticalForm(QWidget* parent = nullptr);

protected:
    void save() override;
};

}  // namespace kavenda
