/*
 * Builds the prescription options dialog at fixed twip positions: two check boxes, a reading-level
 * slider, three two-button choice frames and two job buttons, then fixes its height and loads the
 * default options. setOptions and options map each two-state option onto the first or second
 * button of its frame, index 1 standing for the optical centre at the pupil, dynamic magnification
 * and exact compensation. The job buttons only pass their clicks on as signals; the dialog does no
 * file work itself.
 */
#include "prescription/dlg_prescription.h"

#include "ui/fixed_window.h"
#include "ui/form_builder.h"
#include "ui/slider.h"
#include "ui/ui_format.h"
#include "ui/ui_layout.h"

#include <QLabel>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace kavenda {
namespace {

// The option frames, in twips.
constexpr int kOptionFrameHeight = 1095;
// The narrow frames sit at lefts 120 and 1920, so 1695 leaves a 105-twip gap between them; the
// wide frame, 120 to 3615, ends where the second narrow one does.
constexpr int kNarrowFrameWidth = 1695;
constexpr int kWideFrameWidth = 3495;
// The upper frames run from 1800 to 2895 (height 1095), 105 twips above the compensation frame at
// 3000.
constexpr int kUpperFramesTop = 1800;
constexpr int kCompensationFrameTop = 3000;
// The dialog grows below the shared frame's client area to hold the tilt
// compensation frame, with the frames' margin beneath it.
constexpr int kClientHeight = kCompensationFrameTop + kOptionFrameHeight + 120;
// The job buttons, in the shared frame's button column below Reset.
constexpr int kJobButtonLeft = 3720;
// Save Job spans 3120 to 3495 (height 375), leaving the same 105-twip gap above Open Job at 3600.
constexpr int kSaveJobTop = 3120;
constexpr int kOpenJobTop = 3600;
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 375;

// A frame of two option buttons, the first above the second.
std::array<QRadioButton*, 2> makeChoiceFrame(QWidget* dialog, const OptionGroup<2>& group, int left, int top,
                                             int width, const char* name)
{
    QGroupBox* frame = makeBlueFrame(dialog, group.caption, left, top, width, kOptionFrameHeight);
    return makeChoicePair(frame, name, group, {120, 360, 360, width - 240, 255});
}

// A check box with its caption left of the box.
QCheckBox* makeCaptionLeftCheck(QWidget* dialog, const OptionSwitch& option, int top)
{
    QCheckBox* check = makeCheck(dialog, option.caption, 240, top, 3495, 255);
    // Mirroring the layout puts the indicator at the right end with the caption before it.
    check->setLayoutDirection(Qt::RightToLeft);
    setTextColor(*check, kTextNavy);
    return check;
}

}  // namespace

DlgPrescription::DlgPrescription(QWidget* parent)
    : OptionsDialog(WindowId::dlgPrescription, "Prescription Analysis Options", parent)
{
    chkCenter_ = makeCaptionLeftCheck(this, PrescriptionOptions::autoCenterSwitch, 240);
    chkCenter_->setObjectName("chkCenter");
    chkRound_ = makeCaptionLeftCheck(this, PrescriptionOptions::roundEighthsSwitch, 600);
    chkRound_->setObjectName("chkRound");
    // toggled fires on any change of state, also when setOptions calls setChecked, so Reset and
    // opened options reach the window too; chkRound_ has no such connection.
    connect(chkCenter_, &QCheckBox::toggled, this, &DlgPrescription::autoCenterChanged);

    QLabel* caption = makeNavyLabel(this, PrescriptionOptions::readingLevelField.caption, 240, 1200, 1335, 255);
    sldLevel_ = makeFieldSlider(this, PrescriptionOptions::readingLevelField, 1680, 1080, 3132, 492, 1, 1);
    sldLevel_->setObjectName("sldLevel");
    captionSlider(*caption, *sldLevel_, QLatin1Char('L'));
    // While the slider moves, its tip shows the value at that position in whole millimetres.
    connect(sldLevel_, &Slider::scrolled, this, [this](int value) {
        sldLevel_->setTipText(formatText(valueAt(PrescriptionOptions::readingLevelField, value), "0 mm"));
    });

    optHeight_ = makeChoiceFrame(this, PrescriptionOptions::ocHeightOptions, 120, kUpperFramesTop,
                                 kNarrowFrameWidth, "optHeight");
    optMag_ = makeChoiceFrame(this, PrescriptionOptions::magnificationOptions, 1920, kUpperFramesTop,
                              kNarrowFrameWidth, "optMag");
    optCompensation_ = makeChoiceFrame(this, PrescriptionOptions::compensationOptions, 120, kCompensationFrameTop,
                                       kWideFrameWidth, "optCompensation");
    cmdSaveJob_ = makeButton(this, QString::fromUtf8("&Save Job…"), kJobButtonLeft, kSaveJobTop, kButtonWidth,
                             kButtonHeight);
    cmdSaveJob_->setObjectName("cmdSaveJob");
    cmdOpenJob_ = makeButton(this, QString::fromUtf8("O&pen Job…"), kJobButtonLeft, kOpenJobTop, kButtonWidth,
                             kButtonHeight);
    cmdOpenJob_->setObjectName("cmdOpenJob");
    connect(cmdSaveJob_, &QPushButton::clicked, this, &DlgPrescription::saveJobRequested);
    connect(cmdOpenJob_, &QPushButton::clicked, this, &DlgPrescription::openJobRequested);
    pressOnKey(*this, kSaveJobKeys, *cmdSaveJob_);
    pressOnKey(*this, kOpenJobKeys, *cmdOpenJob_);
    // kClientHeight comes to 3000 + 1095 + 120 = 4215 twips; the width stays as it already is.
    setFixedSize(width(), twips(kClientHeight));
    // Runs after every connection is made, so if the default turns automatic thickness on,
    // autoCenterChanged is emitted.
    load();
}

void DlgPrescription::load()
{
    // Always resets to default-constructed options, never to an earlier choice.
    setOptions(PrescriptionOptions{});
}

void DlgPrescription::setOptions(const PrescriptionOptions& options)
{
    chkCenter_->setChecked(options.autoCenter);
    chkRound_->setChecked(options.roundEighths);
    sldLevel_->setValue(options.readingLevel);
    optHeight_[options.ocAtPupil ? 1 : 0]->setChecked(true);
    optMag_[options.dynamicMag ? 1 : 0]->setChecked(true);
    // Any compensation other than exact selects the first button, which options() then reads back
    // as classic.
    optCompensation_[options.compensation == TiltCompensation::exact ? 1 : 0]->setChecked(true);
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
