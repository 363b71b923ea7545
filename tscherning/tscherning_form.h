#pragma once

#include "app/analysis_window.h"

namespace kavenda {

class TscherningForm : public AnalysisWindow {
    Q_OBJECT
public:
    explicit TscherningForm(QWidget* parent = nullptr);

protected:
    void save() override;
};

}  // namespace kavenda
