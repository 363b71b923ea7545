#pragma once

#include "common/format_value.h"

#include <QString>

namespace kavenda {

// formatValue for the text of a control.
inline QString formatText(double value, const char* pattern)
{
    return QString::fromStdString(formatValue(value, pattern));
}

}  // namespace kavenda
