#pragma once
// The updater's one window: title panel, log, progress bar and OK/Cancel.
#include "netupdater/LogLines.h"
#include "netupdater/UpdateThread.h"
#include "platform/FormBase.h"

#include <QPointer>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace tess {

class TFMain;

// Runs the worker threads' calls on the user-interface thread while the caller waits.
// After Close() every call returns at once, so no worker ever waits for a closed window.
class Ui_Bridge : public Update_Ui {
public:
    explicit Ui_Bridge(TFMain* window) : window_(window) {}
    int Diplay_Update(const QString& text, int row) override;
    int Show_MessageDLG(const QString& text) override;
    int Diplay_Progress(int position) override;
    int Ask_User_Confirmation(const QString& text) override;
    int Diplay_Button() override;
    void Close();

private:
    int Call(const std::function<int()>& fn, int fallback);
    TFMain* window_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool closed_ = false;
};

struct Updater_Setup {
    QString description_path;  // first command-line argument; empty: beside the program
    QString settings_path;     // empty: beside the program
    Http_Client* http = nullptr;       // empty: libcurl
    std::shared_ptr<Net_Pinger> pinger;    // empty: ICMP
    Update_Timings timings;
    QString firmware_cache_dir;  // empty: the per-user folder
};

class TFMain : public TessForm {
    Q_OBJECT
public:
    explicit TFMain(Updater_Setup setup = {}, QWidget* parent = nullptr);
    ~TFMain() override;

    bool ReadUpdateData();

    // The five calls, on the user-interface thread.
    int Diplay_Update(const QString& text, int row);
    int Show_MessageDLG(const QString& text);
    int Diplay_Progress(int position);
    int Ask_User_Confirmation(const QString& text);
    int Diplay_Button();

    QString Updater_Dir;
    const QList<TOperation>& Operations_Kinetis() const { return description_.Operations_Kinetis; }
    const QList<TOperation>& Operations_Sitara() const { return description_.Operations_Sitara; }
    const QStringList& Log() const { return log_.Lines(); }
    TUpdateThread* UTTPS_Update() const { return thread_; }
    Settings_Store& Settings() { return *context_->settings; }
    // Ends the update and waits for its threads (the window closing). Safe to call twice.
    void Shut_Down();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void FormShow();
    struct Context {
        std::unique_ptr<Settings_Store> settings;
        std::shared_ptr<Net_Pinger> pinger;
        std::shared_ptr<Update_Clock> clock;
        Http_Client* http = nullptr;
    };
    Updater_Setup setup_;
    std::unique_ptr<Context> context_;
    std::unique_ptr<Ui_Bridge> bridge_;
    TUpdateThread* thread_ = nullptr;
    Update_Description description_;
    Log_Lines log_;
    bool shown_once_ = false;
    bool shut_down_ = false;

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* LVer = nullptr;
    QWidget* PMain = nullptr;
    QTextEdit* RE_UpdateOutput = nullptr;
    QWidget* PProgress = nullptr;
    QProgressBar* PB_Update = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

} // namespace tess
