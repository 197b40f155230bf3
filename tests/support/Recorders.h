#pragma once
// Recording doubles of the desktop services: every box, file dialog and started program is kept;
// answers come from a script.
#include "platform/Services.h"

#include <deque>
#include <vector>

namespace tess {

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
