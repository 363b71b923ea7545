#pragma once

#include "ui/options_dialog.h"
#include "spectral/filter_results.h"
#include "spectral/illuminant.h"

#include <array>

class QCheckBox;
class QRadioButton;

namespace kavenda {

// Options of the spectral analysis: the standard illuminant (the first five
// rows of the illuminant table), the UV rating method and whether the
// transmittance chart shows the relative luminous curve. The window reads
// the controls on every recalculation.
class DlgSpectral : public OptionsDialog {
    Q_OBJECT
public:
    explicit DlgSpectral(QWidget* parent = nullptr);

    // The row of the checked illuminant, 0 ... 4.
    int illuminant() const;
    void setIlluminant(int row);
    UvStandard uvStandard() const;
    bool showLuminous() const;

protected:
    void load() override;

private:
    QCheckBox* chkLuminous_;
    std::array<QRadioButton*, kOfferedIlluminantCount> optIlluminant_{};
    std::array<QRadioButton*, 2> optStandard_{};
};

DlgSpectral& dlgSpectral();

}  // namespace kavenda
