#pragma once

#include <QObject>

class QLineEdit;

namespace kavenda {

// Gives a text box the behaviour of a job entry field. Entering it selects
// the whole text, so that typing replaces the old value; a click that enters
// it keeps that selection unless the click drags a selection of its own.
// Leaving it for another control of the same window raises left(). Focus
// that goes to another window (a message box, the options dialog, another
// program) and comes back is neither an entry nor a leaving.
class EntryFocus : public QObject {
    Q_OBJECT
public:
    explicit EntryFocus(QLineEdit& box);

signals:
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectWholeText();

    QLineEdit& box_;
    bool enteredByClick_ = false;
};

}  // namespace kavenda
