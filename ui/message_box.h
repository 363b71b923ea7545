#pragma once

#include "ui/dialogs.h"

#include <QMessageBox>
#include <QPointer>

namespace kavenda {

// The program's message box: an icon, a title, the text (its lines end in
// carriage returns) and OK. It is wide enough for a window manager to show
// its whole title, and appears centred over the window that asked for it.
class MessageBox : public QMessageBox {
    Q_OBJECT
public:
    MessageBox(const QString& text, MessageIcon icon, const QString& title, QWidget* asking);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QWidget> owner_;
};

// The width a title bar needs to show a title whole: the title set bold in
// at least 10 points, as window managers draw titles, and room for the
// window's icon and its buttons.
int titleBarWidth(const QString& title);

}  // namespace kavenda
