/*
 * Starts a program through Shell() in the program's own folder, then polls until it ends or the
 * time-out passes. True means that the start worked, not that the program has finished.
 */
#include "platform/StartProgram.h"
#include "platform/Services.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace tess {

bool Start_Program(const QString& program, const QStringList& args, int timeout_ms, qint64* pid_out,
                   const std::function<void(int)>& sleep_ms)
{
    const qint64 pid = Shell().Start_Detached(program, args, QFileInfo(program).absolutePath());
    if (pid_out) *pid_out = pid;
    if (pid == 0) return false;
    QElapsedTimer t;
    t.start();
    while (Shell().Is_Running(pid) && t.elapsed() < timeout_ms) {
        if (sleep_ms) sleep_ms(10);
        else QThread::msleep(10);
    }
    return true;
}

} // namespace tess
