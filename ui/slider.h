#pragma once

#include <QSlider>
#include <QString>

namespace kavenda {

// A horizontal integer slider whose owner maps the position to a physical
// value. While the thumb is dragged it raises scrolled() at every step and
// shows the tip text that the owner set in reply beside the thumb; changed()
// follows when the thumb is released, or at once for a step made with the
// keyboard, the wheel or a click on the track. Setting the value from code
// raises neither, so a window can move a slider without recalculating.
class Slider : public QSlider {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);

    void setTipText(const QString& text);
    QString tipText() const { return tipText_; }

signals:
    void scrolled(int value);
    void changed(int value);

private:
    void showTip();

    QString tipText_;
    bool userStep_ = false;
};

}  // namespace kavenda
