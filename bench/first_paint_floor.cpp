// The least a Qt Widgets program of this build can spend from process start
// to its first paint: the same libraries, compiler and link options as
// kavenda, one top-level window, and the same exit once it has painted.
//   kavenda_first_paint_floor [--label]
// With --label the window holds one line of text in the interface font, so
// that the font database is loaded as for any window of the program.
#include "common/process_cpu_time.h"
#include "ui/first_paint.h"
#include "ui/ui_font.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[])
{
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(642, 513);
    if (label) {
        auto* text = new QLabel("Suite of Spectacle Lens Analysis Programs", &window);
        text->setFont(kavenda::interfaceFont(12.0, true));
        text->move(16, 16);
    }
    kavenda::afterFirstPaint(window, [] {
        kavenda::reportFirstPaintTime();
        QCoreApplication::quit();
    });
    window.show();
    return QApplication::exec();
}
