#include "app/main_form.h"
#include "ui/ui_font.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setFont(kavenda::interfaceFont());
    kavenda::MainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
