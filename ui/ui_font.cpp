/*
 * Builds the interface font: Liberation Sans, with a sans-serif style hint that guides font
 * matching when that family is not installed.
 */
#include "ui/ui_font.h"

namespace kavenda {

QFont interfaceFont()
{
    return interfaceFont(8.0, false);
}

QFont interfaceFont(double points, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace kavenda
