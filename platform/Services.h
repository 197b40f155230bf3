#pragma once
// Seams to the desktop: message boxes, file dialogs and the shell.
// The program installs the real services; tests install recorders that answer scripted.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class QWidget;

namespace tess {

enum class MsgIcon { Error, Warning, Information, Confirmation };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgResult { Ok, Yes, No, Cancel };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgResult Show(QWidget* parent, const QString& text, MsgIcon icon, MsgButtons buttons) = 0;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Returns the chosen path, or an empty text when the user cancels.
    virtual QString Open_File(QWidget* parent, const QString& title, const QString& dir, const QString& filter) = 0;
    virtual QString Save_File(QWidget* parent, const QString& title, const QString& dir, const QString& filter) = 0;
};

class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens a web address in the user's browser.
    virtual bool Open_Url(const QString& url) = 0;
    // Starts a program directly (never through a command interpreter) and returns its process id, or 0.
    virtual qint64 Start_Detached(const QString& program, const QStringList& args, const QString& work_dir) = 0;
    // True while a process started by Start_Detached is still running.
    virtual bool Is_Running(qint64 pid) = 0;
};

MessageService& Messages();
FileDialogService& File_Dialogs();
ShellService& Shell();
// Replace a service (nullptr restores the real one). The caller keeps ownership.
void Set_Message_Service(MessageService* s);
void Set_File_Dialog_Service(FileDialogService* s);
void Set_Shell_Service(ShellService* s);

// Shorthands used by the forms.
void Error_Box(const QString& text, QWidget* parent = nullptr);
void Warning_Box(const QString& text, QWidget* parent = nullptr);
void Info_Box(const QString& text, QWidget* parent = nullptr);
// Confirmation question with Yes and No; true on Yes.
bool Ask_Yes_No(const QString& text, QWidget* parent = nullptr);
MsgResult Ask_Yes_No_Cancel(const QString& text, QWidget* parent = nullptr);

// Test doubles -------------------------------------------------------------

// Records every box and answers from a script (default answer when the script is empty).
class RecordingMessageService : public MessageService {
public:
    struct Entry { QString text; MsgIcon icon; MsgButtons buttons; };
    std::vector<Entry> shown;
    std::deque<MsgResult> answers;
    MsgResult default_answer = MsgResult::Yes;
    MsgResult Show(QWidget*, const QString& text, MsgIcon icon, MsgButtons buttons) override;
    QString Last_Text() const { return shown.empty() ? QString() : shown.back().text; }
};

class RecordingFileDialogService : public FileDialogService {
public:
    struct Entry { QString title, dir, filter; bool save; };
    std::vector<Entry> asked;
    std::deque<QString> answers;
    QString Open_File(QWidget*, const QString& title, const QString& dir, const QString& filter) override;
    QString Save_File(QWidget*, const QString& title, const QString& dir, const QString& filter) override;
};

class RecordingShellService : public ShellService {
public:
    QStringList opened_urls;
    struct Start { QString program; QStringList args; QString work_dir; };
    std::vector<Start> started;
    qint64 next_pid = 4242;
    int running_polls = 0;  // how many Is_Running calls answer true
    bool Open_Url(const QString& url) override { opened_urls << url; return true; }
    qint64 Start_Detached(const QString& p, const QStringList& a, const QString& w) override
    { started.push_back({p, a, w}); return next_pid; }
    bool Is_Running(qint64) override { if (running_polls > 0) { --running_polls; return true; } return false; }
};

// Installs the recorders for the lifetime of the object (tests).
struct Scoped_Recorders {
    RecordingMessageService messages;
    RecordingFileDialogService files;
    RecordingShellService shell;
    Scoped_Recorders() { Set_Message_Service(&messages); Set_File_Dialog_Service(&files); Set_Shell_Service(&shell); }
    ~Scoped_Recorders() { Set_Message_Service(nullptr); Set_File_Dialog_Service(nullptr); Set_Shell_Service(nullptr); }
    Scoped_Recorders(const Scoped_Recorders&) = delete;
    Scoped_Recorders& operator=(const Scoped_Recorders&) = delete;
};

} // namespace tess
