#include "tests/desktop/desktop_session.h"
#include "ui/ui_font.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

// Placement tests need a real X display with a window manager, which
// tools/desktop_session.sh provides: windows then have frames, and the
// window manager decides where a window goes unless the program asks.
int main(int argc, char** argv)
{
    constexpr int kSkipped = 77;
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("no X display: run through tools/desktop_session.sh\n", stderr);
        return kSkipped;
    }
    QApplication application(argc, argv);
    QApplication::setFont(kavenda::interfaceFont());
    if (!kavenda::measureDesktopFrame()) {
        std::fputs("no window manager framed a window\n", stderr);
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
