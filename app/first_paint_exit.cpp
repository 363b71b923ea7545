#include "app/first_paint_exit.h"

#include "app/main_form.h"
#include "common/process_cpu_time.h"
#include "ui/analysis_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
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

// Watches a window for its first paint event, then reports the time spent
// until then and closes the menu (and with it every window) once that paint
// has been delivered and shown.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget& window, MainForm& menu) : QObject(&window), menu_(menu) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued, so that the paint and the flush to the screen finish first.
            QTimer::singleShot(0, &menu_, [menu = &menu_] {
                reportFirstPaintTime();
                menu->close();
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MainForm& menu_;
    bool painted_ = false;
};

}  // namespace

bool isFirstPaintOption(std::string_view argument)
{
    return argument == kOption
           || (argument.substr(0, kOption.size()) == kOption && argument.size() > kOption.size()
               && argument[kOption.size()] == '=');
}

std::optional<FirstPaintTarget> firstPaintTarget(std::string_view argument)
{
    if (argument == kOption)
        return FirstPaintTarget{};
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
    window->installEventFilter(new FirstPaintWatcher(*window, menu));
}

}  // namespace kavenda
