/*
 * Converts formatValue's std::string, read as UTF-8, to a QString and writes it on a label.
 */
#include "ui/ui_format.h"

#include "common/format_value.h"

#include <QLabel>

namespace kavenda {

QString formatText(double value, std::string_view pattern)
{
    return QString::fromStdString(formatValue(value, pattern));
}

void showValue(QLabel& label, double value, std::string_view pattern)
{
    label.setText(formatText(value, pattern));
}

}  // namespace kavenda
