#pragma once

#include <QWidget>

class QKeySequence;
class QPushButton;

namespace kavenda {

// A top-level window of fixed size with a minimise box and no maximise box,
// whose default button answers Enter (unless another button has the focus,
// which then answers it itself) and whose escape button answers Esc, as
// dialogs do. Both keys reach the window only when the control with the
// focus has no use for them: an open list or menu closes on Esc and leaves
// the window alone.
class FixedWindow : public QWidget {
    Q_OBJECT
public:
    explicit FixedWindow(QWidget* parent = nullptr);

    void setDefaultButton(QPushButton* button);
    QPushButton* defaultButton() const { return defaultButton_; }
    void setEscapeButton(QPushButton* button) { escapeButton_ = button; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* defaultButton_ = nullptr;
    QPushButton* escapeButton_ = nullptr;
};

// A key that presses a button of the window, wherever the focus is in it.
void pressOnKey(QWidget& window, const QKeySequence& key, QPushButton& button);

// A push button placed by twips.
QPushButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width,
                        int height);

}  // namespace kavenda
