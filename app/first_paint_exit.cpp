/*
 * Recognises the --exit-after-first-paint option, maps its WINDOW name through a fixed table to a
 * target, and opens that target from the menu, ending the program once the target is first
 * painted.
 */
#include "app/first_paint_exit.h"

#include "app/main_form.h"
#include "common/process_cpu_time.h"
#include "ui/analysis_window.h"
#include "ui/first_paint.h"

#include <QCoreApplication>
#include <array>
#include <utility>

namespace kavenda {
namespace {

constexpr std::string_view kOption = "--exit-after-first-paint";

constexpr std::array<std::pair<std::string_view, WindowId>, 6> kWindowNames = {{
    {"optical", WindowId::opticalForm},
    {"spectral", WindowId::spectralForm},
    {"prescription", WindowId::prescriptionForm},
    {"geometrical", WindowId::geometricalForm},
    {"tscherning", WindowId::tscherningForm},
    {"progressive", WindowId::progressiveForm},
}};

}  // namespace

bool isFirstPaintOption(std::string_view argument)
{
    // Requiring '=' right after the prefix stops a longer argument such as
    // "--exit-after-first-paintX" from matching.
    return argument == kOption
           || (argument.substr(0, kOption.size()) == kOption && argument.size() > kOption.size()
               && argument[kOption.size()] == '=');
}

std::optional<FirstPaintTarget> firstPaintTarget(std::string_view argument)
{
    if (argument == kOption)
        return FirstPaintTarget{};
    // Only called on arguments that isFirstPaintOption accepted, so the '=' sits at
    // kOption.size(). An empty WINDOW, as in a trailing '=', matches no name and gives nullopt.
    const std::string_view name = argument.substr(kOption.size() + 1);
    if (name == "menu")
        return FirstPaintTarget{};
    for (const auto& [windowName, id] : kWindowNames)
        if (name == windowName)
            return FirstPaintTarget{id};
    return std::nullopt;
}

void openAndExitAfterFirstPaint(MainForm& menu, const FirstPaintTarget& target)
{
    QWidget* window = &menu;
    if (target.window)
        window = &menu.openAnalysis(*target.window);
    else
        menu.show();
    // The lambda holds menu by reference, so menu must outlive the first paint. Closing it also
    // closes the analysis windows before the event loop quits.
    afterFirstPaint(*window, [&menu] {
        reportFirstPaintTime();
        menu.close();
        QCoreApplication::quit();
    });
}

}  // namespace kavenda
