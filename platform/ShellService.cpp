/*
 * Implements the shell service on top of QProcess and an installable URL opener, and lets callers
 * swap the whole service.
 */
#include "platform/Services.h"

#include <QFile>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#endif

namespace tess {

namespace {

Url_Opener g_url_opener = nullptr;

class SystemShellService : public ShellService {
public:
    // Gives false while no opener is installed.
    bool Open_Url(const QString& url) override { return g_url_opener && g_url_opener(url); }
    qint64 Start_Detached(const QString& program, const QStringList& args, const QString& work_dir) override
    {
        qint64 pid = 0;
        if (!QProcess::startDetached(program, args, work_dir, &pid)) return 0;
        return pid;
    }
    bool Is_Running(qint64 pid) override
    {
#ifdef Q_OS_UNIX
        // To kill(), zero and negative ids mean process groups, so they must not get that far.
        if (pid <= 0) return false;
        // Signal 0 only tests for existence; EPERM means that the process exists but belongs to
        // someone else.
        if (!(::kill(pid_t(pid), 0) == 0 || errno == EPERM)) return false;
#ifdef Q_OS_LINUX
        // An ended program that nobody has reaped yet is no longer running.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            // The program name stands in brackets and may contain ")" itself, so the last one
            // counts: in "12 (a) b) S 1" the state is "S".
            const qsizetype close = line.lastIndexOf(')');
            if (close >= 0 && close + 2 < line.size()) {
                const char state = line.at(close + 2);
                if (state == 'Z' || state == 'X') return false;
            }
        }
#endif
        return true;
#else
        return false;
#endif
    }
};

SystemShellService g_system_shell;
ShellService* g_shell = nullptr;

} // namespace

ShellService& Shell() { return g_shell ? *g_shell : g_system_shell; }
void Set_Shell_Service(ShellService* s) { g_shell = s; }
void Set_Url_Opener(Url_Opener opener) { g_url_opener = opener; }

} // namespace tess
