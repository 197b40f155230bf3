/*
 * Sets up an update run against local simulators. SetUp starts the device and the maker's servers
 * first, because the ports they bind and the CA they create go into the settings and the
 * description. A test may then change set, desc, timings or the UI's scripted answers before Run,
 * which builds the step machine through Make_Thread, executes it and returns the log. The step
 * machine reaches the outside through Recording_Ui and Script_Pinger, which note each call under a
 * mutex so that a test can check them afterwards.
 */
#include "tests/netupdater/UpdateFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>

namespace tess::test {

// history keeps texts that a later write may replace in log; the caller gets the result of
// log.Update.
int Recording_Ui::Diplay_Update(const QString& text, int row)
{
    std::lock_guard<std::mutex> lock(mutex);
    history << text;
    return log.Update(text, row);
}

int Recording_Ui::Show_MessageDLG(const QString& text)
{
    std::lock_guard<std::mutex> lock(mutex);
    boxes << text;
    return 0;
}

int Recording_Ui::Diplay_Progress(int position)
{
    std::lock_guard<std::mutex> lock(mutex);
    progress << position;
    return 0;
}

int Recording_Ui::Ask_User_Confirmation(const QString& text)
{
    std::lock_guard<std::mutex> lock(mutex);
    questions << text;
    // The question is recorded even when the script has run out. With one scripted answer, the
    // first question takes it and the second gets Answer_Cancel.
    if (answers.empty()) return Answer_Cancel;
    const int a = answers.front();
    answers.pop_front();
    return a;
}

int Recording_Ui::Diplay_Button()
{
    std::lock_guard<std::mutex> lock(mutex);
    button_shown = true;
    return 0;
}

QStringList Recording_Ui::Lines() const
{
    return log.Lines();
}

bool Script_Pinger::Ping(const QString& host, int, const std::function<bool()>&)
{
    std::lock_guard<std::mutex> lock(mutex_);
    hosts << host;
    // The host is added before the count is checked, so size 1 means this is the first call. Later
    // calls ask the device, and each may use up one of its silent pings; a null device counts as
    // unreachable. The timeout argument is ignored, so a failed ping returns at once.
    if (hosts.size() == 1) return internet;
    return device_ && device_->Answers_Ping();
}

Update_Timings Fast_Timings()
{
    // The pauses shrink to a few milliseconds, but connect, stall and answer limits stay between
    // 1.5 and 30 seconds because the HTTP traffic with the simulators is real.
    Update_Timings t;
    t.Micro_Wait_Ms = 3000;
    t.Reboot_Down_Ms = 5;
    t.Reboot_Timeout_Ms = 300;
    t.Reboot_Ping_Timeout_Ms = 5;
    t.Reboot_Ping_Pause_Ms = 5;
    t.Internet_Ping_Timeout_Ms = 5;
    t.Config_Pause_Ms = 5;
    t.Status_First_Sleep_Ms = 5;
    t.Status_Poll_Pause_Ms = 5;
    t.Finish_Sleep_Ms = 0;
    t.Connect_Timeout_Ms = 2000;
    t.Stall_Timeout_Ms = 1500;  // the limits scaled by 1/20
    t.Flash_Answer_Timeout_Ms = 30000;
    t.Upload_Answer_Timeout_Ms = 6000;
    return t;
}

Update_Fixture::Update_Fixture() : timings(Fast_Timings()) {}

void Update_Fixture::SetUp()
{
    // A failed ASSERT here leaves SetUp early, and GoogleTest then skips the test body.
    ASSERT_TRUE(tmp.isValid());
    sim::Device_Config dc;
    dc.version = "1.1.0";
    device = std::make_unique<sim::Device_Sim>(dc);
    image = QByteArray(300000, 'F');
    // Every seventh byte depends on its position, for example image[7] is 7 and image[252] is 1,
    // so misplaced blocks change the hash where plain filler would hide them.
    for (int i = 0; i < image.size(); i += 7) image[i] = char(i % 251);
    sim::Maker_Config mc;
    mc.files["versions.json"] = Versions_Json("kvx-1.1.0.img", "1.1.0");
    mc.files["kvx-1.1.0.img"] = image.toStdString();
    maker = std::make_unique<sim::Maker_Sim>(mc);

    // The CA is new for each Maker_Sim, so its certificate can be written out only after maker
    // exists.
    const QString ca = Join(tmp.path(), "ca.pem");
    ASSERT_TRUE(Write_All(ca, QByteArray::fromStdString(maker->Ca().Cert_Pem())));
    set.Device_Port = device->Port();
    set.Internet_Check_Host = QStringLiteral("127.0.0.1");
    set.Versions_Server = QStringLiteral("https://127.0.0.1:%1").arg(maker->Download_Port());
    set.Files_Server = set.Versions_Server;
    set.Web_Server = QStringLiteral("http://127.0.0.1:%1").arg(maker->Web_Port());
    set.Download_CA_File = ca;
    settings = std::make_unique<Settings_Store>(Join(tmp.path(), "netupdater_settings.xml"));

    ASSERT_TRUE(Write_All(Bin("Ethernet_Update.xml"), "<Ethernet_Update><Operation/></Ethernet_Update>\r\n"));
    ASSERT_TRUE(Write_All(Bin("mqttBroker.json"), "{\"broker\":1}\r\n"));
    ASSERT_TRUE(Write_All(Bin("mqttClientConverter.json"), "{\"client\":2}\r\n"));
    ASSERT_TRUE(Write_All(Bin("network.json"), "{\"network\":3}\r\n"));

    desc.Title = QStringLiteral("Kavrix - PKQ4K09 Ethernet Update");
    desc.Ip_Device = QStringLiteral("127.0.0.1");
    // The description and the step machine's firmware_cache_dir share this string, and Cache()
    // resolves to the same folder.
    own_cache = Join(tmp.path(), "cache") + QDir::separator();
    desc.PathFirmwareSitara = own_cache;
    desc.Soft_Name = QStringLiteral("PKQ4K09");
    desc.Version_Soft = QStringLiteral("1.000");
    desc.Hard_Name = QStringLiteral("DVQ4K09-R71-E");
    // The paths here and below must match the routes Device_Sim registers, otherwise the posts end
    // in 404.
    desc.Operations_Kinetis = {{QStringLiteral("/api/microcontrollers/0/updateFile"), Bin("Ethernet_Update.xml"),
                                QStringLiteral("/api/microcontrollers/0/updateFileProgress"), QString()}};
    desc.Operations_Sitara = {
        {QStringLiteral("/api/configuration/mqttBroker"), Bin("mqttBroker.json"), QString(), QStringLiteral("MQTT Broker")},
        {QStringLiteral("/api/configuration/mqttClientConverter"), Bin("mqttClientConverter.json"), QString(), QStringLiteral("MQTT Client")},
        {QStringLiteral("/api/configuration/network"), Bin("network.json"), QString(), QStringLiteral("Network")},
    };
    // The pinger keeps a raw pointer; device is declared before it and is therefore destroyed
    // after it.
    pinger = std::make_unique<Script_Pinger>(device.get());
}

QString Update_Fixture::Join(const QString& a, const char* b) { return QDir(a).filePath(QString::fromLatin1(b)); }

TUpdateThread& Update_Fixture::Make_Thread()
{
    // Changes to set, desc or timings count only if made before this call. A second call replaces
    // the earlier thread object and invalidates references to it.
    settings->Set(set);
    Update_Services s;
    s.ui = &ui;
    s.settings = settings.get();
    s.http = &Curl_Client();
    s.pinger = pinger.get();
    s.clock = std::make_shared<Update_Clock>();
    s.timings = timings;
    s.firmware_cache_dir = own_cache;
    thread = std::make_unique<TUpdateThread>(s);
    thread->Set_Description(desc);
    return *thread;
}

QStringList Update_Fixture::Run()
{
    Make_Thread().Execute();
    // This check is not fatal, so the log lines still reach the test when the button is missing.
    EXPECT_TRUE(ui.button_shown);
    return ui.Lines();
}

QString Update_Fixture::Bin(const QString& name) const { return QDir(tmp.path()).filePath(QStringLiteral("bin/") + name); }
QString Update_Fixture::Cache(const QString& name) const { return QDir(tmp.path()).filePath(QStringLiteral("cache/") + name); }

std::string Update_Fixture::Versions_Json(const std::string& file, const std::string& version)
{
    // The values go in unescaped, so they must not contain quotes or backslashes.
    return "{\"versions\":[{\"file_name\":\"" + file + "\",\"version\":\"" + version + "\"}]}";
}

void Update_Fixture::Put_Cache(const QString& name, const QByteArray& data)
{
    // A failure ends this helper but not the calling test, which carries on marked as failed.
    ASSERT_TRUE(Write_All(Cache(name), data));
}

std::vector<sim::Recorded_Request> Update_Fixture::Device_Posts() const
{
    std::vector<sim::Recorded_Request> out;
    // Status is not filtered, so refused posts are in the result too.
    for (const auto& r : device->Requests())
        if (r.method == "POST") out.push_back(r);
    return out;
}

} // namespace tess::test
