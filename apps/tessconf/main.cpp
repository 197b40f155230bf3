#include "shell/AllTexts.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tess::Register_All_Texts();
    QWidget w;
    w.show();
    return app.exec();
}
