#pragma once

#include "app/analysis_window.h"

namespace kavenda {

class SpectralForm : public AnalysisWindow {
    Q_OBJECT
public:
    explicit SpectralForm(QWidget* parent = nullptr);

protected:
    void save() override;
};

}  // namespace kavenda
