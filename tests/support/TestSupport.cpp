/*
 * Small helpers for tests: reading and writing whole files, waiting while events are processed,
 * and reading or setting permission state, which has real effect only on Unix.
 */
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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
    return f.write(data) == data.size();
}

QString Bin_Dir() { return qEnvironmentVariable("TESS_TEST_BIN_DIR"); }
QString Data_Dir() { return qEnvironmentVariable("TESS_TEST_DATA_DIR"); }

bool Wait_For(const std::function<bool()>& cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    // Checked once more, so a condition met during the last round still counts when the time is
    // up.
    return cond();
}

std::string Hex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

std::string Mode_Of(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    // lstat looks at a symbolic link itself, not at its target.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return "none";
    // The mask drops the file type bits: 0100600 becomes "600" in octal, and the added zero makes
    // it "0600".
    return "0" + QString::number(st.st_mode & 07777, 8).toStdString();
#else
    return QFileInfo::exists(path) ? "unknown" : "none";
#endif
}

#ifdef Q_OS_UNIX
// umask() returns the mask it replaces, which the destructor puts back.
Scoped_Umask::Scoped_Umask(unsigned mask) : old_(::umask(mode_t(mask))) {}
Scoped_Umask::~Scoped_Umask() { ::umask(mode_t(old_)); }
#else
Scoped_Umask::Scoped_Umask(unsigned) {}
Scoped_Umask::~Scoped_Umask() {}
#endif

} // namespace tess::test
