#pragma once
// The update step machine: one update of one device as the update description describes it.
// It reaches the window only through Update_Ui and takes its time, HTTP client and pinger from outside.
#include "common/Http.h"
#include "netupdater/Ping.h"
#include "netupdater/Settings.h"
#include "netupdater/StatusUpdate.h"
#include "netupdater/UpdateClock.h"
#include "netupdater/UpdateData.h"
#include "netupdater/Versions.h"

#include <QThread>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace tess {

// Answers of Ask_User_Confirmation.
inline constexpr int Answer_Yes = 6;
inline constexpr int Answer_No = 7;
inline constexpr int Answer_Cancel = 2;

// The five calls to the window, each executed on the user-interface thread while the caller waits.
class Update_Ui {
public:
    virtual ~Update_Ui() = default;
    // Row -1 appends a line and returns its index; an existing row is replaced; any other row: nothing.
    virtual int Diplay_Update(const QString& text, int row) = 0;
    virtual int Show_MessageDLG(const QString& text) = 0;
    virtual int Diplay_Progress(int position) = 0;
    virtual int Ask_User_Confirmation(const QString& text) = 0;
    virtual int Diplay_Button() = 0;
};

struct Update_Timings {
    int Micro_Wait_Ms = 120000;
    int Reboot_Down_Ms = 10000;
    int Reboot_Timeout_Ms = 40000;
    int Reboot_Ping_Timeout_Ms = 200;
    int Reboot_Ping_Pause_Ms = 300;
    int Internet_Ping_Timeout_Ms = 2000;
    int Config_Pause_Ms = 500;
    int Status_First_Sleep_Ms = 200;
    int Status_Poll_Pause_Ms = 250;
    int Finish_Sleep_Ms = 100;
    int Connect_Timeout_Ms = 10000;
    int Stall_Timeout_Ms = 30000;
    // Wait for the device's answer once an upload was sent whole: the microcontroller and main
    // firmware uploads, and the others.
    int Flash_Answer_Timeout_Ms = 600000;
    int Upload_Answer_Timeout_Ms = 120000;
};

// Folder of versions.json and the images on the download server.
inline constexpr const char* Firmware_Server_Folder = "/download/filefold/lin/kvx-am335x/";

struct Update_Services {
    Update_Ui* ui = nullptr;
    Settings_Store* settings = nullptr;
    Http_Client* http = nullptr;
    Net_Pinger* pinger = nullptr;
    std::shared_ptr<Update_Clock> clock;
    Update_Timings timings;
    // The only folder a description may name as PathFirmwareSitara.
    QString firmware_cache_dir = Firmware_Cache_Dir();
};

// The fourteen steps of one update.
enum class Update_Step : int {
    Check_Internet = 1,
    Read_Server_Version = 2,
    Check_Device = 3,
    Read_Cached_Version = 4,
    Ask_Download = 5,
    Check_Configurator = 6,
    Download = 7,
    Start_Microcontroller = 8,
    Update_Microcontroller = 9,
    Wait_Microcontroller = 10,
    Update_Main_Firmware = 11,
    Wait_Reboot = 12,
    Upload_Configuration = 13,
    Done = 14,
};

class TUpdateThread : public QThread {
    Q_OBJECT
public:
    explicit TUpdateThread(Update_Services services, QObject* parent = nullptr);
    ~TUpdateThread() override;

    // From the update description.
    QString Ip_Device, PathFirmwareSitara, Soft_Name, Version_Soft, Hard_Name;
    QList<TOperation> Operations_Kinetis, Operations_Sitara;
    void Set_Description(const Update_Description& d);
    Update_Description Description() const;

    std::atomic<bool> DoExit{false};

    // The thread body; tests call it directly.
    void Execute();
    void Run_Step();

    // Operations of the steps.
    bool Check_Internet_Connection(const QString& host);
    bool Wait_Reboot(const QString& host, quint32 timeout_ms);
    TFirmSitaraVersion Read_Last_Firmware_Version();
    bool Read_Local_Firmware_Version(TFirmSitaraVersion& out);
    bool Download_File(const QString& folder, const QString& name);
    void Download_Work(qint64 received, qint64 total);
    bool Check_Software_Version();
    QString Read_Device_State(const QString& address, QString& model);
    // Works operation `Index_Ope` of Operations_Kinetis.
    void Update_Microcontroller();
    void Update_Main_Firmware(const QString& address, const QString& image);
    void Upload_Work(qint64 sent, qint64 total);
    // Works operation `Index_Ope` of Operations_Sitara.
    void Update_Configuration();
    // False (with a failure on the step's line, and the update ending) when the file cannot be opened.
    bool Upload_File_Readable(const QString& head, const QString& file);

    int Diplay_Update(const QString& text, int row) { return s_.ui->Diplay_Update(text, row); }

    Update_Step Step = Update_Step::Check_Internet;
    bool Int_Con = false;
    TFirmSitaraVersion Last_Firm_Ver;
    int Index_OutText = -1;
    int IndexPerCent = 0;
    int OldIndexPerCent = -1;
    QString NameFileDownload;
    bool Need_Update_Firmware_Sitara = false;
    int Index_Ope = 0;

protected:
    void run() override { Execute(); }

private:
    // One function per step; each gives the next step. Stop() ends the update after this step.
    Update_Step Stop();
    Update_Step Step_Check_Internet();
    Update_Step Step_Read_Server_Version();
    Update_Step Step_Check_Device();
    Update_Step Step_Read_Cached_Version();
    Update_Step Step_Ask_Download();
    Update_Step Step_Check_Configurator();
    Update_Step Step_Download();
    Update_Step Step_Start_Microcontroller();
    Update_Step Step_Update_Microcontroller();
    Update_Step Step_Wait_Microcontroller();
    Update_Step Step_Update_Main_Firmware();
    Update_Step Step_Wait_Reboot();
    Update_Step Step_Upload_Configuration();
    Update_Step Step_Done();

    // Puts back the cached versions.json as it was before a download (none: removed).
    void Restore_Cached_List(const QString& path, bool had_list, const QByteArray& text);
    bool Check_Description();
    QString Device_Url(const QString& path) const;
    // A request to the download or web server (no device credentials).
    Http_Request Server_Request(const QString& url, Tls_Kind tls) const;
    Http_Request Device_Request(const QByteArray& method, const QString& path) const;
    Http_Result Perform_Device(const Http_Request& req);
    QString Cache_Path(const QString& name) const;
    bool Cached_Image_Ok(const QString& name) const;
    void Stop_Status_Thread();
    void Post_File_Outcome(const QString& prefix, const Http_Result& res);

    Update_Services s_;
    QString device_host_;  // the address without leading zeros
    std::unique_ptr<TStatusUpdate> status_;
    std::thread status_thread_;
    std::atomic<bool> pin_reported_{false};
    bool main_firmware_flashed_ = false;  // the device accepted this run's main firmware
    // Until the first device answer after that firmware's reboot: a new device key is accepted once.
    std::atomic<bool> key_change_allowed_{false};
};

} // namespace tess
