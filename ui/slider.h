#pragma once

#include <QSlider>

class QPainter;
class QStyleOptionSlider;
#include <QString>

namespace kavenda {

// A horizontal integer slider whose owner maps the position to a physical
// value. While the thumb is dragged it raises scrolled() at every step and
// shows the tip text that the owner set in reply beside the thumb; changed()
// follows when the thumb is released, or at once for a step made with the
// keyboard, the wheel or a click on the track. Setting the value from code
// raises neither, so a window can move a slider without recalculating.
//
// The tick marks below the track are drawn in a shade of the window colour
// that shows on it in any colour scheme (a dark scheme's own shade of its
// dark grey does not).
class Slider : public QSlider {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);

    void setTipText(const QString& text);
    QString tipText() const { return tipText_; }

signals:
    void scrolled(int value);
    void changed(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showTip();
    void drawTicks(QPainter& painter, const QStyleOptionSlider& option) const;

    QString tipText_;
    bool userStep_ = false;
};

}  // namespace kavenda
