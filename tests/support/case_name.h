#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace kavenda {

// Prints a row of a table of test cases by its name, so that test listings
// and failure reports name the row instead of dumping its bytes. A test file
// whose rows live in an unnamed namespace brings it in with
// `using kavenda::PrintTo;` there.
template <class Case>
    requires requires(const Case& row) { std::string_view(row.name); }
void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

// Names each instance of a parameterised test after its row:
//   INSTANTIATE_TEST_SUITE_P(Rows, SomeTest, ::testing::ValuesIn(kRows), rowName);
inline constexpr auto rowName = [](const auto& test) { return std::string(test.param.name); };

}  // namespace kavenda
