#include "ui/ui_font.h"

#include <QApplication>
#include <gtest/gtest.h>

// Window tests run without a display. The platform must be chosen before
// the application object exists, also when the test list is read at build time.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setFont(kavenda::interfaceFont());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
