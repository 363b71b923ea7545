#include "ui/help_dialog.h"
#include "ui/program_directory.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdint>
#include <cstdlib>

// Rich text as the help viewer reads it: written as help.rtf into the
// program directory, read by a new help dialog, filled into its document and
// shown at a heading, as each Help button does.
namespace {

QTemporaryDir* programDirectory;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication application(*argc, *argv);
    programDirectory = new QTemporaryDir();
    kavenda::setProgramDirectory(programDirectory->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(programDirectory->filePath("help.rtf"));
    if (!file.open(QIODevice::WriteOnly))
        __builtin_trap();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    kavenda::HelpDialog dialog;
    dialog.setHeading("OPTICAL ANALYSIS");
    dialog.show();
    QApplication::processEvents();
    // The whole manual laid out, as scrolling through it would.
    if (dialog.viewer()->document()->size().height() < 0)
        __builtin_trap();
    dialog.hide();
    return 0;
}
