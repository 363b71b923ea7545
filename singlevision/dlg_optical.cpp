#include "singlevision/dlg_optical.h"

#include "ui/form_builder.h"
#include "ui/ui_format.h"
#include "ui/slider.h"

#include <QLabel>
#include <QGroupBox>
#include <QRadioButton>

namespace kavenda {
namespace {

constexpr std::array<MinimumCenter, 4> kMinimums = {
    MinimumCenter::automatic, MinimumCenter::oneMm, MinimumCenter::oneAndHalfMm, MinimumCenter::twoMm};

// Four option buttons down a frame, their captions at the left.
std::array<QRadioButton*, 4> makeOptionColumn(QWidget* frame, const std::array<const char*, 4>& captions)
{
    std::array<QRadioButton*, 4> options{};
    for (int i = 0; i < 4; ++i) {
        options[i] = makeOption(frame, captions[i], 120, 300 + 360 * i, 1215, 285);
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
    connect(sldVertex_, &Slider::scrolled, this, [this](int value) {
        sldVertex_->setTipText(formatText(valueAt(LensSpec::vertexDistanceField, value), "0.00 mm"));
    });

    QGroupBox* object = makeFrame(this, "Object Distance", 120, 1080, 1695, 1815);
    optObject_ = makeOptionColumn(object, {"Infinity", "40 cm", "33 cm", "25 cm"});
    QGroupBox* minimum = makeFrame(this, "Minimum Center", 1920, 1080, 1695, 1815);
    optMinimum_ = makeOptionColumn(minimum, {"Automatic", "1.0 mm", "1.5 mm", "2.0 mm"});
    load();
}

void DlgOptical::load()
{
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
