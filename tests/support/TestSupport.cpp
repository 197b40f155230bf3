/*
 * Small helpers for files, test folders and waiting. The folders come from environment variables,
 * which must be set before a test asks for them.
 */
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>

namespace tess::test {

QByteArray Read_All(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool Write_All(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write counts as failure too.
    return f.write(data) == data.size();
}

QString Bin_Dir() { return qEnvironmentVariable("TESS_TEST_BIN_DIR"); }
QString Data_Dir() { return qEnvironmentVariable("TESS_TEST_DATA_DIR"); }

bool Wait_For(const std::function<bool()>& cond, int ms)
{
    QElapsedTimer t;
    t.start();
    // Events are processed between checks, so work queued on this thread can make the condition
    // true.
    while (!cond() && t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    // Asked once more, so the condition must tolerate repeated calls.
    return cond();
}

std::string Hex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

} // namespace tess::test
