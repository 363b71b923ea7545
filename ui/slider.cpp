#include "ui/slider.h"

#include "ui/text_contrast.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <algorithm>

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

void Slider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    if (tickPosition() == QSlider::TicksBelow)
        drawTicks(painter, option);
}

// A tick under the thumb's place for every tick interval from the minimum
// (and at the maximum where the last interval ends one past it), the ticks
// at the ends a pixel shorter: the marks the style itself draws.
void Slider::drawTicks(QPainter& painter, const QStyleOptionSlider& option) const
{
    constexpr int kShade = 140;  // the darker shade of the window colour that styles draw marks in
    const QColor window = option.palette.color(QPalette::Window);
    painter.setPen(readableOn(window.darker(kShade), window, kVisibleMarkContrast));
    const int thumb = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    const int length = style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this);
    const int step = std::max(1, tickInterval() > 0 ? tickInterval() : singleStep());
    const int bottom = option.rect.bottom();
    for (long long v = minimum(); v <= maximum() + 1LL; v += step) {
        if (v == maximum() + 1LL && step == 1)
            break;
        const int value = static_cast<int>(std::min<long long>(v, maximum()));
        const int x = QStyle::sliderPositionFromValue(minimum(), maximum(), value, option.rect.width() - thumb)
                      + thumb / 2;
        const int end = value == minimum() || value == maximum() ? 1 : 2;
        painter.drawLine(x, bottom - end, x, bottom - length);
    }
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
