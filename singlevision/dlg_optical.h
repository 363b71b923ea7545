#pragma once

#include "ui/options_dialog.h"
#include "singlevision/lens_spec.h"

#include <array>

class QRadioButton;

namespace kavenda {

class Slider;

// Options of the single-vision analysis: vertex distance, object distance
// and minimum centre thickness. The window reads them at every recalculation.
class DlgOptical : public OptionsDialog {
    Q_OBJECT
public:
    explicit DlgOptical(QWidget* parent = nullptr);

    double vertexDistance() const;  // mm
    double nearVergence() const;    // magnitude of the object vergence, D
    MinimumCenter minimumCenter() const;

    Slider* vertexSlider() const { return sldVertex_; }
    QRadioButton* objectOption(int index) const { return optObject_[index]; }
    QRadioButton* minimumOption(int index) const { return optMinimum_[index]; }

protected:
    void load() override;

private:
    Slider* sldVertex_;
    std::array<QRadioButton*, 4> optObject_{};
    std::array<QRadioButton*, 4> optMinimum_{};
};

// The dialog, created with its start-up settings on first use.
DlgOptical& dlgOptical();

}  // namespace kavenda
