#include "ui/message_box.h"

#include "ui/window_placement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <algorithm>

namespace kavenda {
namespace {

// Window managers set titles in a face of their own, commonly 9 or 10 point
// bold, and keep the left and right ends of the bar for the window's icon
// and its close, minimise and maximise buttons.
constexpr double kTitlePoints = 10.0;
constexpr int kTitleBarButtonsWidth = 120;  // pixels

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::error:
        return QMessageBox::Critical;
    case MessageIcon::exclamation:
        return QMessageBox::Warning;
    case MessageIcon::information:
        break;
    }
    return QMessageBox::Information;
}

// Lines of a message end in carriage returns, which Qt shows only as line feeds.
QString shownText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown.trimmed();
}

}  // namespace

int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(std::max(font.pointSizeF(), kTitlePoints));
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtonsWidth;
}

MessageBox::MessageBox(const QString& text, MessageIcon icon, const QString& title, QWidget* asking)
    : QMessageBox(qtIcon(icon), title, shownText(text), QMessageBox::Ok, ownerWindow(asking)),
      owner_(ownerWindow(asking))
{
    // The box sizes itself to its layout when shown: a row as wide as the
    // title bar needs makes it wide enough for the title.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void MessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    centreOver(*this, owner_);
}

}  // namespace kavenda
