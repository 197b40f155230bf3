/*
 * Starts a Qt application, passes the first command-line argument, if given, on as the description
 * path, and shows one window.
 */
#include "netupdater/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tess::Updater_Setup setup;
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) setup.description_path = args.at(1);
    tess::TFMain w(setup);
    w.show();
    return app.exec();
}
