#pragma once

#include <string>
#include <string_view>

namespace kavenda {

// Renders a number by a display pattern of one to three sections separated by
// ';' (non-negative; negative; exactly zero). In a section, '0's before the
// decimal point are the minimum integer digits, '0's after it the exact number
// of decimals, '%' scales by 100, and everything else is copied as it stands.
// With one section a negative value gets a '-' in front; with two or three the
// negative section shows the absolute value and supplies its own sign text.
// The decimal mark is always a point. Exact halves of the last digit go to the
// even neighbour, the same way for every pattern and for either sign.
std::string formatValue(double value, std::string_view pattern);

}  // namespace kavenda
