#include "prescription/dlg_prescription.h"

#include "ui/form_builder.h"
#include "ui/slider.h"
#include "ui/ui_format.h"
#include "ui/ui_layout.h"

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace kavenda {
namespace {

// Reading levels offered, whole millimetres below the pupil centre.
constexpr int kSmallestLevel = 5;
constexpr int kLargestLevel = 20;

// The option frames, in twips.
constexpr int kOptionFrameHeight = 1095;
constexpr int kNarrowFrameWidth = 1695;
constexpr int kWideFrameWidth = 3495;
constexpr int kUpperFramesTop = 1800;
constexpr int kCompensationFrameTop = 3000;
// The dialog grows below the shared frame's client area to hold the tilt
// compensation frame, with the frames' margin beneath it.
constexpr int kClientHeight = kCompensationFrameTop + kOptionFrameHeight + 120;

// A frame of two option buttons, the first above the second.
std::array<QRadioButton*, 2> makeOptionPair(QWidget* dialog, const char* caption, int left, int top, int width,
                                            const std::array<const char*, 2>& options)
{
    QGroupBox* frame = makeFrame(dialog, caption, left, top, width, kOptionFrameHeight);
    setTextColor(*frame, kFrameCaptionBlue);
    std::array<QRadioButton*, 2> buttons{};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = makeOption(frame, options[i], 120, 360 + 360 * i, width - 240, 255);
        setTextColor(*buttons[i], kTextNavy);
    }
    return buttons;
}

// A check box with its caption left of the box.
QCheckBox* makeCaptionLeftCheck(QWidget* dialog, const char* caption, int top)
{
    QCheckBox* check = makeCheck(dialog, caption, 240, top, 3495, 255);
    check->setLayoutDirection(Qt::RightToLeft);
    setTextColor(*check, kTextNavy);
    return check;
}

}  // namespace

DlgPrescription::DlgPrescription(QWidget* parent)
    : OptionsDialog(WindowId::dlgPrescription, "Prescription Analysis Options", parent)
{
    chkCenter_ = makeCaptionLeftCheck(this, "Calculate Center Thickness Automatically", 240);
    chkCenter_->setObjectName("chkCenter");
    chkRound_ = makeCaptionLeftCheck(this, "Round Compensated Values to 0.12 D", 600);
    chkRound_->setObjectName("chkRound");
    connect(chkCenter_, &QCheckBox::toggled, this, &DlgPrescription::autoCenterChanged);

    QLabel* level = makeLabel(this, "Reading Level", 240, 1200, 1335, 255);
    setTextColor(*level, kTextNavy);
    sldLevel_ = makeSlider(this, 1680, 1080, 3132, 492, kSmallestLevel, kLargestLevel,
                           PrescriptionOptions().readingLevel, 1, 1, 1);
    sldLevel_->setObjectName("sldLevel");
    connect(sldLevel_, &Slider::scrolled, this,
            [this](int value) { sldLevel_->setTipText(formatText(value, "0 mm")); });

    optHeight_ = makeOptionPair(this, "Optical Center", 120, kUpperFramesTop, kNarrowFrameWidth,
                                {"At Datum Line", "At Pupil Height"});
    optHeight_[0]->setObjectName("optHeight0");
    optHeight_[1]->setObjectName("optHeight1");
    optMag_ = makeOptionPair(this, "Magnification", 1920, kUpperFramesTop, kNarrowFrameWidth,
                             {"Traditional", "Dynamic"});
    optMag_[0]->setObjectName("optMag0");
    optMag_[1]->setObjectName("optMag1");
    optCompensation_ = makeOptionPair(this, "Tilt Compensation", 120, kCompensationFrameTop, kWideFrameWidth,
                                      {"Classic", "Exact (ray traced)"});
    optCompensation_[0]->setObjectName("optCompensation0");
    optCompensation_[1]->setObjectName("optCompensation1");
    setFixedSize(width(), twips(kClientHeight));
    load();
}

void DlgPrescription::load()
{
    const PrescriptionOptions start;
    chkCenter_->setChecked(start.autoCenter);
    chkRound_->setChecked(start.roundEighths);
    sldLevel_->setValue(start.readingLevel);
    optHeight_[start.ocAtPupil ? 1 : 0]->setChecked(true);
    optMag_[start.dynamicMag ? 1 : 0]->setChecked(true);
    optCompensation_[start.compensation == TiltCompensation::exact ? 1 : 0]->setChecked(true);
}

PrescriptionOptions DlgPrescription::options() const
{
    PrescriptionOptions options;
    options.autoCenter = chkCenter_->isChecked();
    options.roundEighths = chkRound_->isChecked();
    options.readingLevel = sldLevel_->value();
    options.ocAtPupil = optHeight_[1]->isChecked();
    options.dynamicMag = optMag_[1]->isChecked();
    options.compensation = optCompensation_[1]->isChecked() ? TiltCompensation::exact : TiltCompensation::classic;
    return options;
}

void DlgPrescription::setReadingLevel(int millimetres)
{
    sldLevel_->setValue(millimetres);
}

DlgPrescription& dlgPrescription()
{
    return singleWindow<DlgPrescription>(WindowId::dlgPrescription);
}

}  // namespace kavenda
