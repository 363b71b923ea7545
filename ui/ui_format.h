#pragma once

#include <QString>
#include <string_view>

class QLabel;

namespace kavenda {

// formatValue for the text of a control: the one way a window writes a
// number, on a label, a plot, a tooltip or a message.
QString formatText(double value, std::string_view pattern);

// Writes a value on a label by its display pattern.
void showValue(QLabel& label, double value, std::string_view pattern);

// What a result shows when the calculation gave it no value: a dash, never
// a number that belongs to other inputs.
inline constexpr char kNotAvailable[] = "\u2014";

}  // namespace kavenda
