#pragma once

#include "app/analysis_window.h"

namespace kavenda {

class GeometricalForm : public AnalysisWindow {
    Q_OBJECT
public:
    explicit GeometricalForm(QWidget* parent = nullptr);

protected:
    void save() override;
};

}  // namespace kavenda
