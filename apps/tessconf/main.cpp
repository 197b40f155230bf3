#include "shell/AllTexts.h"
#include "shell/Forms.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QTimer>

#ifdef TESS_WARM_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <thread>
#endif

int main(int argc, char** argv)
{
#ifdef TESS_WARM_FONTCONFIG
    // The first text of the main window waits for the font configuration; reading it meanwhile
    // shortens the start. Safe to run beside the application's own use of fontconfig.
    std::thread warm_fonts([] { FcInit(); });
#endif
    QApplication app(argc, argv);
#ifdef TESS_WARM_FONTCONFIG
    warm_fonts.join();
#endif
    tess::Register_All_Texts();
    // The main window shows first; the other forms are built right after its first paint.
    tess::Create_Forms_Main_First();
    tess::TFTessareleFirmWare* main_window = tess::FTessareleFirmWare();
    main_window->show();
    // TESS_AUTOCLOSE_MS closes the main window after that many milliseconds (unattended runs).
    bool ok = false;
    const int autoclose_ms = qEnvironmentVariableIntValue("TESS_AUTOCLOSE_MS", &ok);
    if (ok && autoclose_ms >= 0) QTimer::singleShot(autoclose_ms, main_window, [main_window] { main_window->close(); });
    const int rc = app.exec();
    tess::Destroy_Forms();
    return rc;
}
