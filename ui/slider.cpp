#include "ui/slider.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

namespace kavenda {

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
    // Qt announces a user action after moving the position and before the
    // value follows it, so a step that changes nothing is not remembered.
    connect(this, &QSlider::actionTriggered, this, [this](int action) {
        userStep_ = action != QAbstractSlider::SliderNoAction && !isSliderDown()
                    && sliderPosition() != value();
    });
    connect(this, &QSlider::valueChanged, this, [this](int value) {
        if (isSliderDown()) {
            emit scrolled(value);
            showTip();
        } else if (userStep_) {
            userStep_ = false;
            emit changed(value);
        }
    });
    connect(this, &QSlider::sliderReleased, this, [this] {
        QToolTip::hideText();
        emit changed(value());
    });
}

void Slider::setTipText(const QString& text)
{
    tipText_ = text;
    setToolTip(text);
    if (isSliderDown())
        showTip();
}

void Slider::showTip()
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option,
                                                 QStyle::SC_SliderHandle, this);
    QToolTip::showText(mapToGlobal(handle.bottomRight()), tipText_, this);
}

}  // namespace kavenda
