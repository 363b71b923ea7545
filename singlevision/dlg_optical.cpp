/*
 * Builds the single-vision optical options dialog: a vertex distance slider and two columns of
 * four option buttons, one for object distance and one for minimum centre thickness. The
 * constructor lays out the controls, then calls load to set each one to its start-up state. The
 * getters turn the controls back into values, each checked button's index picking an entry of
 * LensSpec::nearVergences or kMinimums. dlgOptical reaches the dialog through singleWindow.
 */
#include "singlevision/dlg_optical.h"

#include "ui/form_builder.h"
#include "ui/ui_format.h"
#include "ui/slider.h"

#include <QLabel>
#include <QGroupBox>
#include <QRadioButton>

namespace kavenda {
namespace {

// minimumCenter maps the i-th button to the i-th entry, so this order must follow the choices of
// LensSpec::minimumCenterOptions.
constexpr std::array<MinimumCenter, 4> kMinimums = {
    MinimumCenter::automatic, MinimumCenter::oneMm, MinimumCenter::oneAndHalfMm, MinimumCenter::twoMm};

// A frame of four option buttons down it, their captions at the left.
std::array<QRadioButton*, 4> makeOptionColumn(QWidget* dialog, const OptionGroup<4>& group, int left)
{
    QGroupBox* frame = makeFrame(dialog, group.caption, left, 1080, 1695, 1815);
    std::array<QRadioButton*, 4> options{};
    for (int i = 0; i < 4; ++i) {
        options[i] = makeOption(frame, group.choices[i].caption, 120, 300 + 360 * i, 1215, 285);
        options[i]->setLayoutDirection(Qt::RightToLeft);
    }
    return options;
}

}  // namespace

DlgOptical::DlgOptical(QWidget* parent)
    : OptionsDialog(WindowId::dlgOptical, "Optical Analysis Options", parent)
{
    QLabel* caption = makeLabel(this, LensSpec::vertexDistanceField.caption, 240, 360, 1335, 255);
    sldVertex_ = makeFieldSlider(this, LensSpec::vertexDistanceField, 1680, 240, 3132, 492, 1, 4);
    sldVertex_->setObjectName("sldVertex");
    captionSlider(*caption, *sldVertex_, QLatin1Char('V'));
    // While it scrolls, the slider's tip shows the vertex distance its position maps to.
    connect(sldVertex_, &Slider::scrolled, this, [this](int value) {
        sldVertex_->setTipText(formatText(valueAt(LensSpec::vertexDistanceField, value), "0.00 mm"));
    });

    optObject_ = makeOptionColumn(this, LensSpec::objectDistanceOptions, 120);
    optMinimum_ = makeOptionColumn(this, LensSpec::minimumCenterOptions, 1920);
    load();
}

void DlgOptical::load()
{
    // A default LensSpec gives the start-up vertex distance, and each column starts at its first
    // choice, which for the minimum is automatic.
    const LensSpec start;
    sldVertex_->setValue(positionOf(LensSpec::vertexDistanceField, start.vertexDistance));
    optObject_[0]->setChecked(true);
    optMinimum_[0]->setChecked(true);
}

double DlgOptical::vertexDistance() const
{
    return valueAt(LensSpec::vertexDistanceField, sldVertex_->value());
}

double DlgOptical::nearVergence() const
{
    for (int i = 0; i < 4; ++i)
        if (optObject_[i]->isChecked())
            return LensSpec::nearVergences[i];
    // With no button checked, 0 D is returned, which the chief ray trace takes as an object at
    // infinity.
    return 0.0;
}

MinimumCenter DlgOptical::minimumCenter() const
{
    for (int i = 0; i < 4; ++i)
        if (optMinimum_[i]->isChecked())
            return kMinimums[i];
    return MinimumCenter::automatic;
}

DlgOptical& dlgOptical()
{
    return singleWindow<DlgOptical>(WindowId::dlgOptical);
}

}  // namespace kavenda
