/*
 * Carries out an update as a chain of steps on a worker thread, where each step returns the next
 * and DoExit ends the loop. The path leads from the version lists through the device's model check
 * and an optional download to microcontroller uploads, main firmware and configuration. Device
 * requests share one function that checks and remembers the certificate pin. During a
 * microcontroller upload a second thread polls the progress, and it is joined before the next
 * operation. Index_OutText names the log line that the current action overwrites with its result.
 */
#include "netupdater/UpdateThread.h"
#include "common/Version.h"
#include "common/VersionCheck.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSaveFile>
#include <iterator>

namespace tess {

namespace {

// Used by both the upload and the status poller, which write to the same log line.
const QString Micro_Prefix = QStringLiteral("Update Microcontroller...");

} // namespace

TUpdateThread::TUpdateThread(Update_Services services, QObject* parent) : QThread(parent), s_(std::move(services))
{
    // The waits and cancel checks use the clock without testing it, so there has to be one.
    if (!s_.clock) s_.clock = std::make_shared<Update_Clock>();
}

TUpdateThread::~TUpdateThread()
{
    // Destroying a std::thread that is still joinable ends the program, so the poller is joined
    // first.
    Stop_Status_Thread();
}

// Copies without a lock, so it has to be called before the thread is started, as the window does.
void TUpdateThread::Set_Description(const Update_Description& d)
{
    Ip_Device = d.Ip_Device;
    PathFirmwareSitara = d.PathFirmwareSitara;
    Soft_Name = d.Soft_Name;
    Version_Soft = d.Version_Soft;
    Hard_Name = d.Hard_Name;
    Operations_Kinetis = d.Operations_Kinetis;
    Operations_Sitara = d.Operations_Sitara;
}

Update_Description TUpdateThread::Description() const
{
    Update_Description d;
    d.Ip_Device = Ip_Device;
    d.PathFirmwareSitara = PathFirmwareSitara;
    d.Soft_Name = Soft_Name;
    d.Version_Soft = Version_Soft;
    d.Hard_Name = Hard_Name;
    d.Operations_Kinetis = Operations_Kinetis;
    d.Operations_Sitara = Operations_Sitara;
    return d;
}

// ---------------------------------------------------------------------------------------------
// Step machine

void TUpdateThread::Execute()
{
    // If the window was closed before the thread got going, nothing is logged or sent.
    if (DoExit) return;
    Diplay_Update(QStringLiteral("Init Update..."), -1);
    Step = Update_Step::Check_Internet;
    Int_Con = false;
    Need_Update_Firmware_Sitara = false;
    // Checked before the first step, so no request is made with a description that fails.
    if (!Check_Description()) DoExit = true;
    while (!DoExit) {
        Run_Step();
        // Steps cut short by an abort return as usual; here the abort becomes the end of the loop.
        if (s_.clock->Aborted()) DoExit = true;
        QThread::yieldCurrentThread();
    }
    // Joined before the closing line is written, so the poller cannot add a status after it.
    Stop_Status_Thread();
    Diplay_Update(QStringLiteral("... Update Finished"), -1);
    s_.ui->Diplay_Button();
    s_.clock->Sleep_Ms(s_.timings.Finish_Sleep_Ms);
}

bool TUpdateThread::Check_Description()
{
    // URLs and pins use this canonical form, so one device has one pin however its address was
    // written. Ip_Device keeps the original text for the log.
    device_host_ = Parse_Ipv4(Ip_Device, Ipv4_Rule::Four_Numbers).Canonical();
    if (device_host_.isEmpty()) {
        Diplay_Update(QStringLiteral("Aborting Update, Device Address is not Valid (%1)").arg(Ip_Device), -1);
        return false;
    }
    for (const TOperation& op : Operations_Kinetis) {
        // These operations have two paths, one for the upload and one that the status thread
        // polls.
        for (const QString& path : {op.EndPoint, op.EndPointStatus}) {
            if (!Is_Safe_End_Point(path)) {
                Diplay_Update(QStringLiteral("Aborting Update, End Point is not Valid (%1)").arg(path), -1);
                return false;
            }
        }
    }
    for (const TOperation& op : Operations_Sitara) {
        if (!Is_Safe_End_Point(op.EndPoint)) {
            Diplay_Update(QStringLiteral("Aborting Update, End Point is not Valid (%1)").arg(op.EndPoint), -1);
            return false;
        }
    }
    QString element, value;
    if (!Check_Description_Paths(Description(), s_.firmware_cache_dir, &element, &value)) {
        Diplay_Update(QStringLiteral("Aborting Update, %1 is not Valid (%2)").arg(element, value), -1);
        return false;
    }
    return true;
}

void TUpdateThread::Run_Step()
{
    using Fn = Update_Step (TUpdateThread::*)();
    // The order must match the values of Update_Step from Check_Internet on, since the step's
    // number selects the entry. A new step needs its place in both.
    static const Fn kSteps[] = {
        &TUpdateThread::Step_Check_Internet,        &TUpdateThread::Step_Read_Server_Version,
        &TUpdateThread::Step_Check_Device,          &TUpdateThread::Step_Read_Cached_Version,
        &TUpdateThread::Step_Ask_Download,          &TUpdateThread::Step_Check_Configurator,
        &TUpdateThread::Step_Download,              &TUpdateThread::Step_Start_Microcontroller,
        &TUpdateThread::Step_Update_Microcontroller, &TUpdateThread::Step_Wait_Microcontroller,
        &TUpdateThread::Step_Update_Main_Firmware,  &TUpdateThread::Step_Wait_Reboot,
        &TUpdateThread::Step_Upload_Configuration,  &TUpdateThread::Step_Done,
    };
    // Check_Internet gives 0 and, with these 14 entries, 13 is the last valid index; a step
    // outside the table ends the run instead of calling through a wrong pointer.
    const int index = int(Step) - int(Update_Step::Check_Internet);
    if (index < 0 || index >= int(std::size(kSteps))) {
        DoExit = true;
        return;
    }
    Step = (this->*kSteps[index])();
}

// Returns the current step only so that a step can write "return Stop()"; the loop ends before it
// would run again.
Update_Step TUpdateThread::Stop()
{
    DoExit = true;
    return Step;
}

Update_Step TUpdateThread::Step_Check_Internet()
{
    // The result is written to this line by the next step, which finds the line's index in
    // Index_OutText.
    Index_OutText = Diplay_Update(QStringLiteral("Check Internet Connection..."), -1);
    Int_Con = Check_Internet_Connection(s_.settings->Get().Internet_Check_Host);
    return Update_Step::Read_Server_Version;
}

Update_Step TUpdateThread::Step_Read_Server_Version()
{
    if (!Int_Con) {
        Diplay_Update(QStringLiteral("Check Internet Connection... Not Available"), Index_OutText);
        return Update_Step::Read_Cached_Version;
    }
    Diplay_Update(QStringLiteral("Check Internet Connection... OK"), Index_OutText);
    Last_Firm_Ver = Read_Last_Firmware_Version();
    // Without a usable server version the cached one is tried. If the request failed below the
    // HTTP level, DoExit is already set and the loop ends before that step runs.
    return Last_Firm_Ver.Empty() ? Update_Step::Read_Cached_Version : Update_Step::Check_Device;
}

Update_Step TUpdateThread::Step_Check_Device()
{
    QString model;
    const QString device_version = Read_Device_State(Ip_Device, model);
    // The reader has already logged the reason, so no model message is added.
    if (DoExit) return Step;
    // An empty Hard_Name is refused explicitly, because every string contains the empty one and
    // the test would pass for any device. An unreadable answer leaves the model empty and stops
    // here as well.
    if (Hard_Name.isEmpty() || !model.contains(Hard_Name)) {
        Diplay_Update(QStringLiteral("Aborting Update, Device Model is not Equal (Hardware Tessarel : %1, Device Model : %2")
                          .arg(Hard_Name, model), -1);
        return Stop();
    }
    // A device that is up to date skips only the main firmware; microcontroller and configuration
    // operations still follow.
    if (!Is_Version_Newer(Last_Firm_Ver.version, device_version)) return Update_Step::Start_Microcontroller;
    Need_Update_Firmware_Sitara = true;
    // Off-line, the version came from the cache and its image was checked there, so there is
    // nothing to download.
    if (!Int_Con) return Update_Step::Start_Microcontroller;
    TFirmSitaraVersion local;
    // The download is skipped only if the cached list names the same version and the image file
    // exists and is not empty.
    const bool cached = Read_Local_Firmware_Version(local) && local.version.trimmed() == Last_Firm_Ver.version.trimmed() &&
                        Cached_Image_Ok(Last_Firm_Ver.file_name);
    return cached ? Update_Step::Start_Microcontroller : Update_Step::Ask_Download;
}

Update_Step TUpdateThread::Step_Read_Cached_Version()
{
    // The model check always runs before anything is sent, also off-line without a cache.
    TFirmSitaraVersion local;
    if (Read_Local_Firmware_Version(local) && Cached_Image_Ok(local.file_name)) Last_Firm_Ver = local;
    else Last_Firm_Ver = TFirmSitaraVersion();
    return Update_Step::Check_Device;
}

Update_Step TUpdateThread::Step_Ask_Download()
{
    // Blocks until the user answers. Yes leads to the download, No drops only the main firmware,
    // and Cancel or a closed window ends the whole update.
    const int answer = s_.ui->Ask_User_Confirmation(
        QStringLiteral("A New Main Firmware Version is Available. Do you Want to Download it (About 100Mb)?"));
    if (answer == Answer_Yes) return Update_Step::Check_Configurator;
    if (answer == Answer_No) {
        Diplay_Update(QStringLiteral("Aborting Download New Version of Main Firmware"), -1);
        Need_Update_Firmware_Sitara = false;
        return Update_Step::Start_Microcontroller;
    }
    Diplay_Update(QStringLiteral("Aborting Update"), -1);
    return Stop();
}

Update_Step TUpdateThread::Step_Check_Configurator()
{
    if (Check_Software_Version()) return Update_Step::Download;
    // False has two meanings: with DoExit set the request failed and was logged; without it the
    // installed program is too old and the user is told so.
    if (DoExit) return Step;
    s_.ui->Show_MessageDLG(QStringLiteral("Have to download the last version before continue the Update"));
    Diplay_Update(QStringLiteral("Download the last version. Go to Options (Button in Main Form) -> Connection Options"), -1);
    return Stop();
}

Update_Step TUpdateThread::Step_Download()
{
    // The old list is read into memory before the download replaces it, so it can be put back if
    // the image does not arrive.
    const QString list = Cache_Path(QStringLiteral("versions.json"));
    QFile old_list(list);
    const bool had_list = !list.isEmpty() && old_list.open(QIODevice::ReadOnly);
    const QByteArray old_text = had_list ? old_list.readAll() : QByteArray();
    old_list.close();
    const bool list_ok = Download_File(PathFirmwareSitara, QStringLiteral("versions.json"));
    // The new image is flashed only when it arrived whole; without it the cached list must not
    // name it, or a later update would take the old file for it.
    const bool image_ok = !DoExit && Download_File(PathFirmwareSitara, Last_Firm_Ver.file_name);
    if (!image_ok) {
        Need_Update_Firmware_Sitara = false;
        // Only a list that was really replaced needs restoring; a failed download left the old one
        // in place.
        if (list_ok) Restore_Cached_List(list, had_list, old_text);
    }
    return DoExit ? Step : Update_Step::Start_Microcontroller;
}

void TUpdateThread::Restore_Cached_List(const QString& path, bool had_list, const QByteArray& text)
{
    // There was no list before, so having none is the earlier state.
    if (!had_list) {
        QFile::remove(path);
        return;
    }
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    // If the old text cannot be written back completely, the list is removed: a missing list only
    // means no cached version, while the new one would name an image that is not there.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) QFile::remove(path);
}

Update_Step TUpdateThread::Step_Start_Microcontroller()
{
    Index_Ope = 0;
    return Update_Step::Update_Microcontroller;
}

Update_Step TUpdateThread::Step_Update_Microcontroller()
{
    // Alternates with the waiting step. With two operations the index runs 0, 1, 2, and at 2 the
    // main firmware follows; an empty list goes there at once.
    if (Index_Ope >= Operations_Kinetis.size()) return Update_Step::Update_Main_Firmware;
    Update_Microcontroller();
    Index_Ope += 1;
    return Update_Step::Wait_Microcontroller;
}

Update_Step TUpdateThread::Step_Wait_Microcontroller()
{
    const bool signalled = s_.clock->Wait_Micro_Event(s_.timings.Micro_Wait_Ms);
    // Joined on success and on time-out alike, so no late status overwrites the result.
    Stop_Status_Thread();
    if (signalled) Diplay_Update(QStringLiteral("Update Microcontroller...Ok"), Index_OutText);
    else Diplay_Update(QStringLiteral("Error when try to update the Microcontroller"), -1);
    return Update_Step::Update_Microcontroller;
}

Update_Step TUpdateThread::Step_Update_Main_Firmware()
{
    // The index is shared with the microcontroller loop, so it restarts here for the configuration
    // operations.
    Index_Ope = 0;
    if (!Need_Update_Firmware_Sitara) return Update_Step::Upload_Configuration;
    // Returns no result: unless DoExit was set, the reboot wait follows even a failed upload, and
    // main_firmware_flashed_ keeps the outcome.
    Update_Main_Firmware(Ip_Device, Cache_Path(Last_Firm_Ver.file_name));
    Index_OutText = Diplay_Update(QStringLiteral("Waiting reboot..."), -1);
    return Update_Step::Wait_Reboot;
}

Update_Step TUpdateThread::Step_Wait_Reboot()
{
    if (Wait_Reboot(device_host_, quint32(s_.timings.Reboot_Timeout_Ms))) {
        Diplay_Update(QStringLiteral("Waiting reboot...ok"), Index_OutText);
        // A new device certificate is acceptable only after this run's upload succeeded and the
        // device answered again; Perform_Device() uses the permission up.
        key_change_allowed_ = main_firmware_flashed_;
        return Update_Step::Upload_Configuration;
    }
    Diplay_Update(QStringLiteral("Waiting reboot...Failed"), Index_OutText);
    Diplay_Update(QStringLiteral("Something gone wrong"), -1);
    return Stop();
}

Update_Step TUpdateThread::Step_Upload_Configuration()
{
    if (Index_Ope >= Operations_Sitara.size()) return Update_Step::Done;
    Update_Configuration();
    Index_Ope += 1;
    // Gives the device a pause between two configuration files; an abort cuts it short.
    s_.clock->Sleep_Ms(s_.timings.Config_Pause_Ms);
    return Update_Step::Upload_Configuration;
}

Update_Step TUpdateThread::Step_Done() { return Stop(); }

// ---------------------------------------------------------------------------------------------
// Connectivity and versions

bool TUpdateThread::Check_Internet_Connection(const QString& host)
{
    // The callback holds its own share of the clock, so it does not depend on this object.
    auto clock = s_.clock;
    return s_.pinger->Ping(host, s_.timings.Internet_Ping_Timeout_Ms, [clock] { return clock->Aborted(); });
}

bool TUpdateThread::Wait_Reboot(const QString& host, quint32 timeout_ms)
{
    auto clock = s_.clock;
    // Waits before the first ping, since a device that has not gone down yet would answer and pass
    // for restarted.
    if (!clock->Sleep_Ms(s_.timings.Reboot_Down_Ms)) return false;
    const qint64 start = clock->Now_Ms();
    bool answered = false;
    // Pings at least once, even with a time limit of 0. The limit counts from after the first
    // sleep, and the pause also follows a successful ping.
    do {
        answered = s_.pinger->Ping(host, s_.timings.Reboot_Ping_Timeout_Ms, [clock] { return clock->Aborted(); });
        if (!clock->Sleep_Ms(s_.timings.Reboot_Ping_Pause_Ms)) return false;
    } while (!answered && clock->Now_Ms() - start < qint64(timeout_ms));
    return answered;
}

QString TUpdateThread::Cache_Path(const QString& name) const
{
    // An empty result stands for "no such file", and callers test for it. The name may come from a
    // downloaded list, so it is checked before it becomes part of a path.
    if (PathFirmwareSitara.trimmed().isEmpty() || !Is_Safe_Firmware_Name(name)) return QString();
    return Join_Path(QDir::fromNativeSeparators(PathFirmwareSitara), name);
}

bool TUpdateThread::Cached_Image_Ok(const QString& name) const
{
    const QString path = Cache_Path(name);
    if (path.isEmpty()) return false;
    const QFileInfo fi(path);
    // An empty file does not count as an image.
    return fi.isFile() && fi.size() > 0;
}

TFirmSitaraVersion TUpdateThread::Read_Last_Firmware_Version()
{
    const QString head = QStringLiteral("Read Last Version of Main Firmware...");
    Index_OutText = Diplay_Update(head, -1);
    const Updater_Settings set = s_.settings->Get();
    Http_Request req = Server_Request(set.Versions_Server + QLatin1String(Firmware_Server_Folder) + QStringLiteral("versions.json"),
                                      Tls_Kind::Verified);
    const Http_Result res = s_.http->Perform(req);
    if (!res.ok()) {
        Diplay_Update(head + QStringLiteral("Failed [") + res.error + QStringLiteral("]"), Index_OutText);
        // A server that answered with an error status leaves the cached version as a way on; any
        // other failure ends the update.
        if (res.failure != Http_Failure::Http_Status) DoExit = true;
        return {};
    }
    const TFirmSitaraVersion v = Parse_Versions_Json(res.body);
    Diplay_Update(head + v.version, Index_OutText);
    return v;
}

bool TUpdateThread::Read_Local_Firmware_Version(TFirmSitaraVersion& out)
{
    const QString head = QStringLiteral("Read Last Version of Local Main Firmware...");
    Index_OutText = Diplay_Update(head, -1);
    const QString path = Cache_Path(QStringLiteral("versions.json"));
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QFile f(path);
        QByteArray text;
        // Reads at most 1,048,576 bytes, which bounds the memory an oversized file can take.
        if (f.open(QIODevice::ReadOnly)) text = f.read(1 << 20);
        out = Parse_Versions_Json(text);
        Diplay_Update(head + out.version, Index_OutText);
        // True means that the list file exists; if it could not be read, the version comes from
        // parsing an empty text. Callers therefore check the image or the version too.
        return true;
    }
    Diplay_Update(head + QStringLiteral("Not Present"), Index_OutText);
    return false;
}

bool TUpdateThread::Download_File(const QString& folder, const QString& name)
{
    IndexPerCent = 0;
    // Below any percentage, so 0% is also shown once.
    OldIndexPerCent = -1;
    NameFileDownload = name;
    const QString dir = QDir::fromNativeSeparators(folder);
    // A bad folder or name fails only this download, whereas the folder and file errors below also
    // end the update.
    if (folder.trimmed().isEmpty() || !Is_Safe_Firmware_Name(name)) {
        Index_OutText = Diplay_Update(QStringLiteral("Download file %1...").arg(name), -1);
        Diplay_Update(QStringLiteral("Download file %1...Failed [No valid firmware folder or file name]").arg(name), Index_OutText);
        return false;
    }
    const QString target = Join_Path(dir, name);
    // An earlier file stays until the new one arrived whole; the rename of the commit replaces it.
    if (QFileInfo::exists(target)) Index_OutText = Diplay_Update(QStringLiteral("Deleting file... %1").arg(name), -1);
    Index_OutText = Diplay_Update(QStringLiteral("Download file %1...").arg(name), -1);
    if (!QDir().mkpath(dir)) {
        Diplay_Update(QStringLiteral("Download file %1...Failed [Cannot create %2]").arg(name, dir), Index_OutText);
        DoExit = true;
        return false;
    }
    // Written beside the target and renamed only once the whole answer arrived.
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) {
        Diplay_Update(QStringLiteral("Download file %1...Failed [%2]").arg(name, out.errorString()), Index_OutText);
        DoExit = true;
        return false;
    }
    const Updater_Settings set = s_.settings->Get();
    Http_Request req = Server_Request(set.Files_Server + QLatin1String(Firmware_Server_Folder) + name, Tls_Kind::Verified);
    // The answer is streamed into the temporary file, so a large image does not have to fit in
    // memory.
    req.sink = &out;
    req.on_download = [this](qint64 received, qint64 total) { Download_Work(received, total); };
    Http_Result res = s_.http->Perform(req);
    // A transfer can end without an error and still be short: 900 bytes of an announced 1000
    // become a failure here. A negative length means none was announced, and the check is left
    // out.
    if (res.ok() && res.content_length >= 0 && res.received != res.content_length) {
        res.failure = Http_Failure::Socket;
        res.error = QStringLiteral("Received %1 of %2 bytes").arg(res.received).arg(res.content_length);
    }
    // Comes after the length check, because the commit is what replaces the earlier file. If it
    // fails, the download counts as failed.
    if (res.ok() && !out.commit()) {
        res.failure = Http_Failure::General;
        res.error = out.errorString();
    }
    if (res.ok()) {
        Diplay_Update(QStringLiteral("Download file %1...Finished").arg(name), Index_OutText);
        return true;
    }
    out.cancelWriting();
    if (res.failure == Http_Failure::Http_Status) {
        Diplay_Update(QStringLiteral("Read Last Version of Main Firmware...Failed [") + res.error + QStringLiteral("]"), Index_OutText);
    } else {
        Diplay_Update(QStringLiteral("Download file %1...Failed [%2]").arg(name, res.error), Index_OutText);
        // Anything but an HTTP status, including a failed commit, ends the update.
        DoExit = true;
    }
    return false;
}

void TUpdateThread::Download_Work(qint64 received, qint64 total)
{
    // Without a known total there is no percentage, and the division needs a positive one.
    if (total <= 0) return;
    // Rounds down, so 999 of 1000 bytes show 99% and 100% appears only at the end.
    const int percent = int(100 * received / total);
    IndexPerCent = percent;
    // Each report makes this thread wait for the window, so repeated percentages are left out.
    if (percent != OldIndexPerCent) {
        Diplay_Update(QStringLiteral("Download file %1...%2%").arg(NameFileDownload).arg(percent), Index_OutText);
        s_.ui->Diplay_Progress(percent);
        OldIndexPerCent = percent;
    }
}

bool TUpdateThread::Check_Software_Version()
{
    const QString head = QStringLiteral("Check Software Version %1...").arg(Soft_Name);
    Index_OutText = Diplay_Update(head, -1);
    const Updater_Settings set = s_.settings->Get();
    Http_Request req = Server_Request(
        set.Web_Server + QStringLiteral("/home/download/GetversionSW.asp?nomesw=") + Url_Query_Value(Soft_Name),
        set.Web_Server.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ? Tls_Kind::Verified : Tls_Kind::Plain);
    const Http_Result res = s_.http->Perform(req);
    if (!res.ok()) {
        Diplay_Update(head + QStringLiteral("Failed"), Index_OutText);
        DoExit = true;
        return false;
    }
    const int newest = Answer_Version(QString::fromUtf8(res.body));
    const int own = Conv_Version(Version_Soft.trimmed());
    // If either version cannot be determined, the check counts as passed and the download goes on.
    if (newest == -1 || own == -1) {
        Diplay_Update(head + QStringLiteral(" Not Available"), Index_OutText);
        return true;
    }
    if (own < newest) {
        Diplay_Update(head + QStringLiteral(" Not Last Version Installed"), Index_OutText);
        return false;
    }
    Diplay_Update(head + QStringLiteral(" Last Version Already Available"), Index_OutText);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Device requests

QString TUpdateThread::Device_Url(const QString& path) const
{
    const int port = s_.settings->Get().Device_Port;
    QString url = QStringLiteral("https://") + device_host_;
    // The port is written only if it differs from the https default; 8443 adds ":8443" before the
    // path.
    if (port != 443) url += QLatin1Char(':') + QString::number(port);
    return url + path;
}

Http_Request TUpdateThread::Server_Request(const QString& url, Tls_Kind tls) const
{
    Http_Request req;
    req.url = url;
    req.tls = tls;
    // Requests to the servers carry the certificate file from the settings and no device
    // credentials.
    req.ca_file = s_.settings->Get().Download_CA_File;
    req.connect_timeout_ms = s_.timings.Connect_Timeout_Ms;
    req.stall_timeout_ms = s_.timings.Stall_Timeout_Ms;
    auto clock = s_.clock;
    req.cancelled = [clock] { return clock->Aborted(); };
    return req;
}

Http_Request TUpdateThread::Device_Request(const QByteArray& method, const QString& path) const
{
    const Updater_Settings set = s_.settings->Get();
    Http_Request req;
    req.method = method;
    req.url = Device_Url(path);
    req.tls = Tls_Kind::Device;
    req.user = set.Device_User;
    req.password = set.Device_Password;
    // Empty for a device not seen before, which Perform_Device() takes as a first contact.
    req.expected_pin = set.Device_Pins.value(device_host_);
    req.connect_timeout_ms = s_.timings.Connect_Timeout_Ms;
    req.stall_timeout_ms = s_.timings.Stall_Timeout_Ms;
    auto clock = s_.clock;
    req.cancelled = [clock] { return clock->Aborted(); };
    // Uploads get their own time limit for the answer; the flashing requests replace it with a
    // longer-running operation's setting.
    if (method == "POST") {
        req.headers << QByteArray("Connection: keep-alive");
        req.answer_timeout_ms = s_.timings.Upload_Answer_Timeout_Ms;
    }
    return req;
}

// Runs on the update thread and on the status thread, possibly at the same time, so its flags are
// changed by atomic exchange.
Http_Result TUpdateThread::Perform_Device(const Http_Request& req)
{
    Http_Result res = s_.http->Perform(req);
    // The exchange takes the permission away while testing it, so only one thread can use it and
    // only once. The repeated call below therefore cannot loop: a second mismatch goes on to the
    // error.
    if (res.failure == Http_Failure::Pin_Mismatch && !res.peer_pin.isEmpty() && key_change_allowed_.exchange(false)) {
        // This run flashed the main firmware and saw the device come back: its new key is its own.
        s_.settings->Remember_Pin(device_host_, res.peer_pin);
        Diplay_Update(QStringLiteral("The certificate of device %1 changed with its new main firmware; the new certificate is pinned")
                          .arg(Ip_Device), -1);
        Http_Request again = req;
        again.expected_pin = res.peer_pin;
        return Perform_Device(again);
    }
    // The device has shown the expected certificate or a first one, so the permission left from
    // the reboot is withdrawn and a later change is refused.
    if (!res.peer_pin.isEmpty() && res.failure != Http_Failure::Pin_Mismatch) key_change_allowed_ = false;
    if (res.failure == Http_Failure::Pin_Mismatch) {
        DoExit = true;
        // Both threads can meet the same mismatch; the first one reports it.
        if (!pin_reported_.exchange(true)) {
            Diplay_Update(QStringLiteral("The certificate of device %1 has changed, nothing was sent. "
                                         "To accept the new certificate remove the Pin of %2 from %3")
                              .arg(Ip_Device, device_host_, QDir::toNativeSeparators(s_.settings->Path())), -1);
        }
    } else if (req.expected_pin.isEmpty() && !res.peer_pin.isEmpty()) {
        // First contact: the certificate seen now is stored and expected from the next request on.
        s_.settings->Remember_Pin(device_host_, res.peer_pin);
    }
    return res;
}

QString TUpdateThread::Read_Device_State(const QString& address, QString& model)
{
    const QString head = QStringLiteral("Read Version of Main Firmware from device %1...").arg(address);
    Index_OutText = Diplay_Update(head, -1);
    // Cleared first, so that on every failure the caller's model check sees an empty model.
    model.clear();
    const Http_Result res = Perform_Device(Device_Request("GET", QStringLiteral("/api/state")));
    if (!res.ok()) {
        Diplay_Update(head + QStringLiteral("Failed [Timeout]"), Index_OutText);
        DoExit = true;
        return QString();
    }
    bool is_object = false;
    const QJsonObject o = Json_Object_Of(res.body, &is_object);
    if (!is_object) {
        Diplay_Update(head + QStringLiteral("Unable to Read"), Index_OutText);
        // Does not set DoExit; the empty model makes Step_Check_Device() end the update.
        return QString();
    }
    // Both values are needed, the model to confirm the right device and the version to decide on
    // the main firmware.
    if (!o.contains(QLatin1String("version")) || !o.contains(QLatin1String("model"))) {
        Diplay_Update(head + QStringLiteral("Failed [Answer without version or model]"), Index_OutText);
        DoExit = true;
        return QString();
    }
    const QString version = o.value(QLatin1String("version")).toString();
    Diplay_Update(head + version, Index_OutText);
    model = o.value(QLatin1String("model")).toString();
    return version;
}

bool TUpdateThread::Upload_File_Readable(const QString& head, const QString& file)
{
    QFile probe(file);
    // The earlier file test shows only that the file exists. Opening it here finds a locked or
    // forbidden file before any request is made, and that ends the update.
    if (probe.open(QIODevice::ReadOnly)) return true;
    Diplay_Update(head + QStringLiteral("Failed [Cannot open %1]").arg(file), Index_OutText);
    DoExit = true;
    return false;
}

void TUpdateThread::Update_Microcontroller()
{
    const TOperation op = Operations_Kinetis.value(Index_Ope);
    Index_OutText = Diplay_Update(Micro_Prefix, -1);
    // Reset before anything else, so an operation that sends nothing never sees an earlier flash.
    s_.clock->Reset_Micro_Event();
    // A missing file only skips the upload. No event will be raised for it, so the waiting step
    // that follows ends by time-out.
    if (!QFileInfo(op.FileName).isFile()) {
        Diplay_Update(Micro_Prefix + QStringLiteral("File not Find"), Index_OutText);
        return;
    }
    if (!Upload_File_Readable(Micro_Prefix, op.FileName)) return;
    Http_Request req = Device_Request("POST", op.EndPoint);
    req.body_file = op.FileName;
    req.content_type = "application/xml";
    req.answer_timeout_ms = s_.timings.Flash_Answer_Timeout_Ms;
    // The previous poller must be joined before status_ is replaced, because its thread works on
    // that object.
    Stop_Status_Thread();
    Status_Poll poll;
    poll.get = [this](const QString& url, const std::function<bool()>& cancelled) {
        // Built anew for each poll, so a pin stored in the meantime is used. The path is empty
        // because the full URL is set on the next line.
        Http_Request get = Device_Request("GET", QString());
        get.url = url;
        get.cancelled = cancelled;
        return Perform_Device(get);
    };
    poll.display = [this](const QString& text, int row) { return Diplay_Update(text, row); };
    poll.clock = s_.clock;
    poll.first_sleep_ms = s_.timings.Status_First_Sleep_Ms;
    poll.poll_pause_ms = s_.timings.Status_Poll_Pause_Ms;
    status_ = std::make_unique<TStatusUpdate>(std::move(poll));
    status_->Index_RichEdit = Index_OutText;
    status_->MessageStr = Micro_Prefix;
    status_->EndPoint = Device_Url(op.EndPointStatus);
    // Started before the upload, since that request blocks this thread while progress is to be
    // shown. The thread holds a plain pointer, so status_ may be freed only after the join.
    status_thread_ = std::thread([st = status_.get()] { st->Execute(); });
    const Http_Result res = Perform_Device(req);
    if (!res.ok()) {
        // Joined before the failure is written, or a late status could overwrite it on the same
        // line.
        Stop_Status_Thread();
        Diplay_Update(Micro_Prefix + QStringLiteral("Failed [Timeout]"), Index_OutText);
        DoExit = true;
    }
}

void TUpdateThread::Stop_Status_Thread()
{
    // The order matters: ask it to stop, wait for its end, then free the object it uses. Without a
    // running poller nothing happens, so extra calls do no harm.
    if (status_) status_->Stop();
    if (status_thread_.joinable()) status_thread_.join();
    status_.reset();
}

void TUpdateThread::Post_File_Outcome(const QString& prefix, const Http_Result& res)
{
    switch (res.failure) {
    case Http_Failure::None:
        Diplay_Update(prefix + QStringLiteral("OK"), Index_OutText);
        break;
    case Http_Failure::Http_Status:
        // For a status error the device's answer text is shown too; its line breaks become blanks
        // in the log.
        Diplay_Update(prefix + QStringLiteral("HTTP Error: %1 (%2)").arg(res.error, QString::fromUtf8(res.body)), Index_OutText);
        break;
    case Http_Failure::Socket:
        Diplay_Update(prefix + QStringLiteral("Socket Error: %1").arg(res.error), Index_OutText);
        break;
    default:
        Diplay_Update(prefix + QStringLiteral("General Errore: %1").arg(res.error), Index_OutText);
        break;
    }
}

void TUpdateThread::Update_Main_Firmware(const QString& address, const QString& image)
{
    const QString head = QStringLiteral("Update Main Firmware to device %1...").arg(address);
    Index_OutText = Diplay_Update(head, -1);
    // An empty path means Cache_Path() refused the folder or name. Nothing is sent, and the
    // flashed flag stays as it was.
    if (image.isEmpty() || !QFileInfo(image).isFile()) {
        Diplay_Update(head + QStringLiteral("File Not Found (%1)").arg(QDir::toNativeSeparators(image)), Index_OutText);
        return;
    }
    Http_Request req = Device_Request("POST", QStringLiteral("/api/firmware/updateFile"));
    req.multipart_file = image;
    req.multipart_name = "firmware";
    req.answer_timeout_ms = s_.timings.Flash_Answer_Timeout_Ms;
    // The download used the same field and may have left it at 100, which would suppress the
    // upload's progress.
    OldIndexPerCent = -1;
    req.on_upload = [this](qint64 sent, qint64 total) { Upload_Work(sent, total); };
    const Http_Result res = Perform_Device(req);
    // Remembered for the reboot step, which accepts a changed certificate only after a successful
    // flash.
    main_firmware_flashed_ = res.ok();
    Post_File_Outcome(head, res);
}

void TUpdateThread::Upload_Work(qint64 sent, qint64 total)
{
    if (total <= 0) return;
    // Nearest integer of sent * 100 / total, halves to even, in exact integer arithmetic.
    const qint64 scaled = sent * 100;
    qint64 q = scaled / total;
    const qint64 twice_rest = 2 * (scaled % total);
    // With a total of 200, 1 sent gives 0.5 and stays 0, while 3 sent gives 1.5 and becomes 2: on
    // a tie only an odd quotient is raised.
    if (twice_rest > total || (twice_rest == total && (q % 2) != 0)) ++q;
    const int percent = int(q);
    IndexPerCent = percent;
    // Only a higher percentage is shown, so the bar does not move back during an upload.
    if (percent > OldIndexPerCent) {
        Diplay_Update(QStringLiteral("Update Main Firmware to device %1...%2%").arg(Ip_Device).arg(percent), Index_OutText);
        s_.ui->Diplay_Progress(percent);
        OldIndexPerCent = percent;
    }
}

void TUpdateThread::Update_Configuration()
{
    const TOperation op = Operations_Sitara.value(Index_Ope);
    const QString head = QStringLiteral("Update Configuration %1...").arg(op.Description);
    Index_OutText = Diplay_Update(head, -1);
    // A missing file skips this operation and the next one follows; a file that exists but cannot
    // be opened ends the update.
    if (!QFileInfo(op.FileName).isFile()) {
        Diplay_Update(head + QStringLiteral("File Not Found (%1)").arg(op.FileName), Index_OutText);
        return;
    }
    if (!Upload_File_Readable(head, op.FileName)) return;
    Http_Request req = Device_Request("POST", op.EndPoint);
    req.body_file = op.FileName;
    req.content_type = "application/json";
    // The outcome is only logged here: an error answer to one file does not keep the remaining
    // files from being sent, but a certificate mismatch ends the run through DoExit.
    Post_File_Outcome(head, Perform_Device(req));
}

} // namespace tess
