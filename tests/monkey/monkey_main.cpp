#include "tests/monkey/monkey.h"
#include "ui/ui_font.h"

#include <QApplication>
#include <exception>
#include <gtest/gtest.h>

namespace {

// An exception that escapes an event handler would end a real session; here
// it is caught where Qt delivers the event and counted as a fault.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            kavenda::escapedExceptions() << QString::fromUtf8(error.what());
        } catch (...) {
            kavenda::escapedExceptions() << QStringLiteral("an exception of unknown type");
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication application(argc, argv);
    QApplication::setFont(kavenda::interfaceFont());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
