#include "platform/Services.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#endif

namespace tess {

namespace {

class QtMessageService : public MessageService {
public:
    MsgResult Show(QWidget* parent, const QString& text, MsgIcon icon, MsgButtons buttons) override
    {
        QMessageBox box(parent);
        switch (icon) {
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); box.setWindowTitle(QStringLiteral("Error")); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); box.setWindowTitle(QStringLiteral("Warning")); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); box.setWindowTitle(QStringLiteral("Information")); break;
        case MsgIcon::Confirmation: box.setIcon(QMessageBox::Question); box.setWindowTitle(QStringLiteral("Confirm")); break;
        }
        box.setText(text);
        switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        default: return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
        }
    }
};

class QtFileDialogService : public FileDialogService {
public:
    QString Open_File(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override
    { return QFileDialog::getOpenFileName(parent, title, dir, filter); }
    QString Save_File(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override
    { return QFileDialog::getSaveFileName(parent, title, dir, filter); }
};

class QtShellService : public ShellService {
public:
    bool Open_Url(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
    qint64 Start_Detached(const QString& program, const QStringList& args, const QString& work_dir) override
    {
        qint64 pid = 0;
        if (!QProcess::startDetached(program, args, work_dir, &pid)) return 0;
        return pid;
    }
    bool Is_Running(qint64 pid) override
    {
#ifdef Q_OS_UNIX
        if (pid <= 0) return false;
        if (!(::kill(pid_t(pid), 0) == 0 || errno == EPERM)) return false;
#ifdef Q_OS_LINUX
        // An ended program that nobody has reaped yet is no longer running.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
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

QtMessageService g_qt_messages;
QtFileDialogService g_qt_files;
QtShellService g_qt_shell;
MessageService* g_messages = nullptr;
FileDialogService* g_files = nullptr;
ShellService* g_shell = nullptr;

} // namespace

MessageService& Messages() { return g_messages ? *g_messages : g_qt_messages; }
FileDialogService& File_Dialogs() { return g_files ? *g_files : g_qt_files; }
ShellService& Shell() { return g_shell ? *g_shell : g_qt_shell; }
void Set_Message_Service(MessageService* s) { g_messages = s; }
void Set_File_Dialog_Service(FileDialogService* s) { g_files = s; }
void Set_Shell_Service(ShellService* s) { g_shell = s; }

void Error_Box(const QString& text, QWidget* parent) { Messages().Show(parent, text, MsgIcon::Error, MsgButtons::Ok); }
void Warning_Box(const QString& text, QWidget* parent) { Messages().Show(parent, text, MsgIcon::Warning, MsgButtons::Ok); }
void Info_Box(const QString& text, QWidget* parent) { Messages().Show(parent, text, MsgIcon::Information, MsgButtons::Ok); }
bool Ask_Yes_No(const QString& text, QWidget* parent)
{ return Messages().Show(parent, text, MsgIcon::Confirmation, MsgButtons::YesNo) == MsgResult::Yes; }
MsgResult Ask_Yes_No_Cancel(const QString& text, QWidget* parent)
{ return Messages().Show(parent, text, MsgIcon::Confirmation, MsgButtons::YesNoCancel); }

MsgResult RecordingMessageService::Show(QWidget*, const QString& text, MsgIcon icon, MsgButtons buttons)
{
    shown.push_back({text, icon, buttons});
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    if (answers.empty()) return default_answer;
    MsgResult r = answers.front();
    answers.pop_front();
    return r;
}

QString RecordingFileDialogService::Open_File(QWidget*, const QString& title, const QString& dir, const QString& filter)
{
    asked.push_back({title, dir, filter, false});
    if (answers.empty()) return {};
    QString r = answers.front();
    answers.pop_front();
    return r;
}

QString RecordingFileDialogService::Save_File(QWidget*, const QString& title, const QString& dir, const QString& filter)
{
    asked.push_back({title, dir, filter, true});
    if (answers.empty()) return {};
    QString r = answers.front();
    answers.pop_front();
    return r;
}

} // namespace tess
