#include "ui/fixed_window.h"

#include "ui/program_icon.h"
#include "ui/ui_layout.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace kavenda {

FixedWindow::FixedWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowIcon(programIcon());
}

void FixedWindow::setDefaultButton(QPushButton* button)
{
    if (defaultButton_)
        defaultButton_->setDefault(false);
    defaultButton_ = button;
    button->setDefault(true);
}

// A key press reaches the window when no control took it. Esc is not a
// shortcut, so that a list or a menu open in the window closes on it first.
void FixedWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && escapeButton_) {
        escapeButton_->click();
        return;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (QPushButton* target = focused ? focused : defaultButton_)
        target->click();
}

void pressOnKey(QWidget& window, const QKeySequence& key, QPushButton& button)
{
    auto* shortcut = new QShortcut(key, &window);
    QObject::connect(shortcut, &QShortcut::activated, &button, &QPushButton::click);
}

QPushButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width,
                        int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(twipsRect(left, top, width, height));
    return button;
}

}  // namespace kavenda
