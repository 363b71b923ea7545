#pragma once

#include "app/analysis_window.h"

namespace kavenda {

class ProgressiveForm : public AnalysisWindow {
    Q_OBJECT
public:
    explicit ProgressiveForm(QWidget* parent = nullptr);

protected:
    void save() override;
};

}  // namespace kavenda
