/*
 * Starts the program in a fixed order. It answers --help and --version without a window system,
 * then checks --exit-after-first-paint. Only then does it build the application, set its font and
 * icon, and show the main menu or run the timed first-paint start. Exit codes are 0 after an
 * information option printed cleanly, 1 if standard output failed, 2 for an unknown first-paint
 * window, and otherwise whatever the event loop returns.
 */
#include "app/first_paint_exit.h"
#include "app/main_form.h"
#include "common/app_version.h"
#include "ui/program_icon.h"
#include "ui/ui_font.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr char kHelp[] =
    "usage: kavenda [--help] [--version] [--exit-after-first-paint[=WINDOW]] [Qt options]\n"
    "\n"
    "Opens Kavenda's main menu, from which six interactive spectacle-lens\n"
    "analyses start: single-vision lens form and off-axis optics, lens filter\n"
    "colorimetry, prescription and tilt compensation, thick and thin lens and\n"
    "mirror ray diagrams, Tscherning best-form curves, and progressive lens maps.\n"
    "\n"
    "options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --exit-after-first-paint[=WINDOW]\n"
    "             open WINDOW (menu, optical, spectral, prescription, geometrical,\n"
    "             tscherning or progressive; the main menu alone when omitted)\n"
    "             and exit as soon as it is first painted, writing the CPU time\n"
    "             spent until then to standard error, to time start-up\n"
    "\n"
    "The standard Qt options (for example -platform offscreen) are accepted.\n"
    "The same calculations run without windows in kavenda-calc.\n";

// Answers --help and --version before any window system is opened, so they
// work without a display. Returns true when one was answered.
bool answeredInformationOption(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        // -h also counts as help. The first information option on the line wins, so "--version
        // --help" prints only the version.
        const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        const bool version = std::strcmp(argv[i], "--version") == 0;
        if (help || version) {
            if (help)
                std::fputs(kHelp, stdout);
            else
                std::printf("kavenda %s\n", kavenda::programVersion);
            return true;
        }
    }
    return false;
}

// The window --exit-after-first-paint names, read before any window system
// is opened. Sets *bad when the option names no window.
std::optional<kavenda::FirstPaintTarget> firstPaintOption(int argc, char* argv[], bool* bad)
{
    for (int i = 1; i < argc; ++i) {
        // Only the first first-paint option on the line counts; any later ones are ignored.
        if (!kavenda::isFirstPaintOption(argv[i]))
            continue;
        const auto target = kavenda::firstPaintTarget(argv[i]);
        // The error is written to standard error before QApplication exists, and it lists the
        // accepted names.
        if (!target) {
            std::fprintf(stderr, "kavenda: %s: the window is one of %s\n", argv[i],
                         kavenda::kFirstPaintWindows);
            *bad = true;
        }
        return target;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (answeredInformationOption(argc, argv))
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    bool badOption = false;
    const auto firstPaint = firstPaintOption(argc, argv, &badOption);
    if (badOption)
        return 2;
    // QApplication must exist before the font, the icon or any widget such as MainForm is set up.
    QApplication application(argc, argv);
    QApplication::setFont(kavenda::interfaceFont());
    // Message boxes and file dialogs take the application's icon.
    QApplication::setWindowIcon(kavenda::programIcon());
    // mainForm lives until exec returns, which keeps the first-paint callback's reference to it
    // valid.
    kavenda::MainForm mainForm;
    if (firstPaint)
        kavenda::openAndExitAfterFirstPaint(mainForm, *firstPaint);
    else
        mainForm.show();
    return QApplication::exec();
}
