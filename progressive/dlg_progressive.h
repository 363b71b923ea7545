#pragma once

#include "common/option_choice.h"
#include "ui/options_dialog.h"

#include <array>

class QCheckBox;
class QRadioButton;

namespace kavenda {

// Manual probing: the probing frame analyses the point last clicked, not the
// point under the pointer.
inline constexpr OptionSwitch kProbingSwitch{"Activate Manual Probing on Mouse Click", "probe point by click",
                                             "probe point under the pointer"};

// Options of the progressive window: manual probing on click, vectors over
// the astigmatism and prism maps, and the pupil over which the Zernike
// aberrations are taken.
class DlgProgressive : public OptionsDialog {
    Q_OBJECT
public:
    explicit DlgProgressive(QWidget* parent = nullptr);

    bool probing() const;
    bool vectorsShown() const;
    // The chosen pupil, by its row of kPupilOptions, and half its diameter (mm).
    int pupil() const;
    double pupilRadius() const;

signals:
    // The probing box was ticked or cleared, by the user or by Reset.
    void probingChanged(bool on);

protected:
    void load() override;

private:
    QCheckBox* chkProbe_;
    QCheckBox* chkVector_;
    std::array<QRadioButton*, 4> optPupil_;
};

DlgProgressive& dlgProgressive();

}  // namespace kavenda
