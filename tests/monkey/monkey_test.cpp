#include "tests/monkey/monkey.h"
#include "tests/support/case_name.h"
#include "ui/menu_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

// Every window under random use. The short run in the test suite is fixed
// by its seed; a long one is asked for by environment variables:
//   KAVENDA_MONKEY_SECONDS  time per window (then no cap on actions)
//   KAVENDA_MONKEY_ACTIONS  actions per window (default 600)
//   KAVENDA_MONKEY_SEED     first seed (default 20261213; each window adds its row)
namespace kavenda {
namespace {

constexpr long kShortRunActions = 600;
constexpr unsigned kDefaultSeed = 20261213;

double environmentNumber(const char* name, double fallback)
{
    bool ok = false;
    const double value = qEnvironmentVariable(name).toDouble(&ok);
    return ok ? value : fallback;
}

struct WindowCase {
    const char* name;
    int menuRow;  // -1: the main menu itself
};

class MonkeyRun : public ::testing::TestWithParam<WindowCase> {};

TEST_P(MonkeyRun, SurvivesRandomUse)
{
    const bool timed = qEnvironmentVariableIsSet("KAVENDA_MONKEY_SECONDS");
    const double seconds = environmentNumber("KAVENDA_MONKEY_SECONDS", std::numeric_limits<double>::infinity());
    const long actions = qEnvironmentVariableIsSet("KAVENDA_MONKEY_ACTIONS")
                             ? qEnvironmentVariableIntValue("KAVENDA_MONKEY_ACTIONS")
                             : timed ? std::numeric_limits<long>::max() : kShortRunActions;
    const auto seed = static_cast<unsigned>(environmentNumber("KAVENDA_MONKEY_SEED", kDefaultSeed))
                      + static_cast<unsigned>(GetParam().menuRow + 1);
    Monkey monkey(seed);
    const QStringList faults = monkey.run(GetParam().menuRow, actions, seconds);
    RecordProperty("actions", static_cast<int>(monkey.actionsTaken()));
    std::printf("%ld actions and dialog answers\n", monkey.actionsTaken());
    EXPECT_TRUE(faults.isEmpty()) << "seed " << seed << ":\n" << faults.join("\n\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MonkeyRun,
    ::testing::Values(WindowCase{"mainMenu", -1}, WindowCase{"optical", 0}, WindowCase{"spectral", 1},
                      WindowCase{"prescription", 2}, WindowCase{"geometrical", 3}, WindowCase{"tscherning", 4},
                      WindowCase{"progressive", 5}),
    rowName);

}  // namespace
}  // namespace kavenda
