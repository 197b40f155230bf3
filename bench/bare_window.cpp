// The reference: a bare Qt window of the configurator's main-window size (model 9 layout).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(694, 572);
    w.show();
    return app.exec();
}
