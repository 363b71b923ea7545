#include "ui/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

// The icon's resource is compiled into this static library, whose
// registration a program's linker drops unless something calls it.
static void registerIconResource()
{
    Q_INIT_RESOURCE(program_icon);
}

namespace kavenda {
namespace {

// Title bars take 16 to 24 pixels, task switchers 32 to 64, docks up to 256.
constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};

QIcon drawIcon()
{
    registerIconResource();
    QSvgRenderer renderer(QStringLiteral(":/kavenda/icon.svg"));
    QIcon icon;
    for (int size : kIconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon programIcon()
{
    static const QIcon icon = drawIcon();
    return icon;
}

}  // namespace kavenda
