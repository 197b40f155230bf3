#pragma once
// Seams to the desktop: message boxes, file dialogs and the shell.
// The program installs the real services; tests install recorders that answer scripted.
// Shell() and its process calls live in tess_platform (Core); the boxes, the file dialogs and
// the browser hand-off of Open_Url live in tess_platform_ui.
#include <QString>
#include <QStringList>

class QFileDialog;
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
    // Never asks about an existing file: the caller, which may still change the name, does.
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
// How the system shell opens a web address; tess_platform_ui installs the desktop's browser.
// Without it the system shell's Open_Url gives false.
using Url_Opener = bool (*)(const QString& url);
void Set_Url_Opener(Url_Opener opener);

// Sets the name filter of a file dialog as the real file-dialog service does. A filter text is
// "Caption (p1 p2);;Other (p3)". Where "*.*" would skip names without a dot (everywhere but
// Windows), it matches every name, while the dialog still shows the filter's text as given.
void Apply_Name_Filter(QFileDialog& dialog, const QString& filter);

// Shorthands used by the forms.
void Error_Box(const QString& text, QWidget* parent = nullptr);
void Warning_Box(const QString& text, QWidget* parent = nullptr);
void Info_Box(const QString& text, QWidget* parent = nullptr);
// Confirmation question with Yes and No; true on Yes.
bool Ask_Yes_No(const QString& text, QWidget* parent = nullptr);
MsgResult Ask_Yes_No_Cancel(const QString& text, QWidget* parent = nullptr);

} // namespace tess
