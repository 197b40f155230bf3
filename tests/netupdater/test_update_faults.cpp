// Failure paths of the update: each ends with the right lines, sends nothing it should not, and never hangs.
#include "tests/netupdater/UpdateFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

using namespace tess;
using namespace tess::test;

// The model check must come before the first POST, whether or not the internet can be reached,
// since files for one model must not go to another.
TEST_F(Update_Fixture, WrongModelEndsBeforeAnyUploadOnlineAndOffline)
{
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        // The log is emptied for each pass, so the line positions below refer to this run alone.
        ui.log.Clear();
        device->Config().model = "DVQ4K23";
        pinger = std::make_unique<Script_Pinger>(device.get());
        pinger->internet = online;
        const QStringList lines = Run();
        // Stops the test before the index size - 2 could become negative.
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[lines.size() - 2], QStringLiteral(
            "Aborting Update, Device Model is not Equal (Hardware Tessarel : DVQ4K09-R71-E, Device Model : DVQ4K23"));
        EXPECT_EQ(lines.last(), QStringLiteral("... Update Finished"));
        // Only POSTs are ruled out: reading the state with a GET is how the model became known.
        EXPECT_TRUE(Device_Posts().empty());
    }
}

// One refused configuration file does not stop the run. Its line shows the HTTP status line with
// the answer's body in brackets, and the uploads after it still take place.
TEST_F(Update_Fixture, RejectedConfigurationUploadShowsStatusLineAndBodyAndTheNextFollows)
{
    device->Config().post_faults["/api/configuration/mqttBroker"] = {401, "Wrong user or password"};
    const QStringList lines = Run();
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "Update Configuration MQTT Broker...HTTP Error: HTTP/1.1 401 Unauthorized (Wrong user or password)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Update Configuration MQTT Client...OK")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Update Configuration Network...OK")));
    EXPECT_EQ(lines.last(), QStringLiteral("... Update Finished"));
}

TEST_F(Update_Fixture, DeviceStateNotReadable)
{
    // arrange runs after the resets in the loop, and tail holds the lines expected just before the
    // final one.
    struct Case { const char* name; std::function<void()> arrange; QStringList tail; };
    const QString head = QStringLiteral("Read Version of Main Firmware from device 127.0.0.1...");
    // An answer that is not JSON is shown as it came, and the run goes on to the model comparison,
    // which fails with an empty device model. The other three cases end with the read itself. A
    // refused connection is reported as a timeout, the same as a device that accepts the request
    // and stays silent.
    const Case cases[] = {
        {"not JSON", [&] { device->Config().state_body = "Unable to Read"; },
         {head + "Unable to Read",
          QStringLiteral("Aborting Update, Device Model is not Equal (Hardware Tessarel : DVQ4K09-R71-E, Device Model : ")}},
        {"no model", [&] { device->Config().state_body = R"({"version":"1.1.0"})"; },
         {head + "Failed [Answer without version or model]"}},
        {"no answer", [&] { device->Config().state_no_answer = true; }, {head + "Failed [Timeout]"}},
        {"refused", [&] { set.Device_Port = sim::Free_Port(); }, {head + "Failed [Timeout]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the whole configuration clears the fault of the previous case. The port is
        // restored as well, and both must happen before arrange, which would otherwise be undone.
        device->Config() = sim::Device_Config();
        set.Device_Port = device->Port();
        ui.log.Clear();
        c.arrange();
        QElapsedTimer timer;
        timer.start();
        const QStringList lines = Run();
        // The upper bound turns a wait without end, or one with the full production time-outs,
        // into a failure.
        EXPECT_LT(timer.elapsed(), 5000);
        // Takes the tail and the closing line: with two tail lines these are the last three of the
        // run, so an extra line between or after them fails the comparison.
        EXPECT_EQ(lines.mid(lines.size() - c.tail.size() - 1), c.tail + QStringList{QStringLiteral("... Update Finished")});
        EXPECT_TRUE(Device_Posts().empty());
    }
}

// A microcontroller that does not report completion costs only its own step: the wait runs out, an
// error line follows, and the configuration files are still sent.
TEST_F(Update_Fixture, MicrocontrollerProgressThatNeverCompletes)
{
    timings.Micro_Wait_Ms = 1000;
    for (bool json : {true, false}) {
        SCOPED_TRACE(json);
        ui.log.Clear();
        // The last text repeats, so the polls get No info once and then Writing until the updater
        // gives up.
        device->Config().progress = {"No info", "Writing"};
        // A progress_body that is not empty replaces the progress texts, so the second pass
        // answers each poll with HTML.
        device->Config().progress_body = json ? "" : "<html>busy</html>";
        const QStringList lines = Run();
        // A readable progress text stays on the line when the time runs out, while the HTML answer
        // leaves nothing after the dots.
        const QString micro = json ? QStringLiteral("Update Microcontroller...Writing") : QStringLiteral("Update Microcontroller...");
        const qsizetype at = lines.indexOf(micro);
        ASSERT_GE(at, 0) << lines.join('\n').toStdString();
        // QStringList::value gives an empty string past the end, so a missing line fails the
        // comparison and does not crash.
        EXPECT_EQ(lines.value(at + 1), QStringLiteral("Error when try to update the Microcontroller"));
        EXPECT_TRUE(lines.contains(QStringLiteral("Update Configuration Network...OK")));
    }
}

TEST_F(Update_Fixture, DeviceThatNeverComesBackAfterTheReboot)
{
    device->Config().version = "1.0.0";
    // With -1 the device no longer answers a ping once it has got the firmware.
    device->Config().reboot_silent_pings = -1;
    // List and image are both in the cache, so the firmware can be flashed without a download.
    Put_Cache(QStringLiteral("versions.json"), QByteArray::fromStdString(Versions_Json("kvx-1.1.0.img", "1.1.0")));
    Put_Cache(QStringLiteral("kvx-1.1.0.img"), image);
    const QStringList lines = Run();
    EXPECT_EQ(lines.mid(lines.size() - 4), (QStringList{
        QStringLiteral("Update Main Firmware to device 127.0.0.1...OK"),
        QStringLiteral("Waiting reboot...Failed"),
        QStringLiteral("Something gone wrong"),
        QStringLiteral("... Update Finished")}));
    // The upload itself was OK, but configuration files may follow only when the device has
    // answered again after its reboot.
    EXPECT_TRUE(device->Requests_To("/api/configuration").empty());
}

// A device takes long to answer an upload it got whole ("40 s" against the "30 s" stall limit, scaled).
TEST_F(Update_Fixture, UploadsAnsweredAfterTheStallLimitSucceed)
{
    device->Config().version = "1.0.0";
    Put_Cache(QStringLiteral("versions.json"), QByteArray::fromStdString(Versions_Json("kvx-1.1.0.img", "1.1.0")));
    Put_Cache(QStringLiteral("kvx-1.1.0.img"), image);
    // Multiplying first keeps the ratio in whole numbers: 30000 * 4 / 3 is 40000, while 4 / 3 on
    // its own would be 1 and the delay no longer than the limit.
    const int late = timings.Stall_Timeout_Ms * 4 / 3;
    // One path of each kind of upload: microcontroller, main firmware and configuration. The pause
    // starts after the body was read, so during it the updater sees no traffic although the
    // transfer is complete.
    for (const char* path : {"/api/microcontrollers/0/updateFile", "/api/firmware/updateFile", "/api/configuration/network"})
        device->Config().answer_delay_ms[path] = late;
    QStringList lines = Run();
    for (const char* line : {"Update Microcontroller...Ok", "Update Main Firmware to device 127.0.0.1...OK",
                             "Update Configuration Network...OK"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line << "\n" << lines.join('\n').toStdString();

    // The wait for the answer still ends.
    ui.log.Clear();
    // Drops the three delays of the first half, so that only the one set next is left.
    device->Config() = sim::Device_Config();
    device->Config().answer_delay_ms["/api/configuration/network"] = 1000;
    // The device answers after 1000 ms, the updater waits 300 ms, so its own limit ends the wait.
    // The number in the expected line is this value.
    timings.Upload_Answer_Timeout_Ms = 300;
    lines = Run();
    EXPECT_TRUE(lines.contains(QStringLiteral("Update Configuration Network...Socket Error: No answer within 300 ms")))
        << lines.join('\n').toStdString();
}

TEST_F(Update_Fixture, MissingFilesAreReportedAndNotSent)
{
    // No microcontroller upload takes place here, so a short limit keeps a wait for its completion
    // from slowing the test.
    timings.Micro_Wait_Ms = 200;
    ASSERT_TRUE(QFile::remove(Bin("Ethernet_Update.xml")));
    ASSERT_TRUE(QFile::remove(Bin("mqttClientConverter.json")));
    // A missing file is noted at its turn, and the run carries on with the next operation.
    const QStringList lines = Run();
    const qsizetype at = lines.indexOf(QStringLiteral("Update Microcontroller...File not Find"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.value(at + 1), QStringLiteral("Error when try to update the Microcontroller"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Update Configuration MQTT Client...File Not Found (%1)").arg(Bin("mqttClientConverter.json"))));
    const auto posts = Device_Posts();
    // Of the four operations two have lost their file. The remaining POSTs must be the first and
    // the third configuration upload, in the order of the description.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].target, "/api/configuration/mqttBroker");
    EXPECT_EQ(posts[1].target, "/api/configuration/network");
}

TEST_F(Update_Fixture, ChangedDeviceCertificateSendsNothing)
{
    // A pin that does not belong to the device's key is stored before the run, so the very first
    // connection meets a mismatch.
    set.Device_Pins.insert(QStringLiteral("127.0.0.1"), QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="));
    const QStringList lines = Run();
    const QString pin_line = QStringLiteral(
        "The certificate of device 127.0.0.1 has changed, nothing was sent. To accept the new certificate remove the Pin of 127.0.0.1 from %1")
        .arg(QDir::toNativeSeparators(settings->Path()));
    // The explanation appears exactly once, even if more than one connection attempt fails for
    // this reason.
    EXPECT_EQ(lines.count(pin_line), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Read Version of Main Firmware from device 127.0.0.1...Failed [Timeout]")));
    EXPECT_TRUE(device->Requests().empty());  // no request, so no password, reached it
    // The stored pin stays as it was: accepting a new certificate is left to the user, who has to
    // remove the entry.
    EXPECT_EQ(settings->Pin_Of(QStringLiteral("127.0.0.1")), QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="));
}

// A device that presents a new key: accepted once only after this run flashed its main firmware
// and saw it come back; every other change ends the update with nothing sent.
TEST_F(Update_Fixture, DeviceKeyChangedAcrossItsOwnFirmwareRebootIsPinnedOnce)
{
    // change_after is the path after whose answer the device switches to its second key;
    // flash_refused makes the device reject the firmware.
    struct Case { const char* name; const char* change_after; bool flash_refused; bool accepted; };
    // Only the first row has both a firmware upload that succeeded and a key change after it. In
    // the second the key changes although the flash was answered with 500, in the third it changes
    // right after the state was read, before any reboot.
    const Case cases[] = {
        {"after its new main firmware", "/api/firmware/updateFile", false, true},
        {"with a main firmware it refused", "/api/firmware/updateFile", true, false},
        {"without a reboot", "/api/state", false, false},
    };
    const QString accepted = QStringLiteral(
        "The certificate of device 127.0.0.1 changed with its new main firmware; the new certificate is pinned");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once per test, so the loop calls it again before each case. It
        // has to come before the lines that set up the case.
        SetUp();
        ui.log.Clear();
        device->Config().version = "1.0.0";
        device->Config().new_key_after = c.change_after;
        if (c.flash_refused) device->Config().post_faults["/api/firmware/updateFile"] = {500, "Bad image"};
        Put_Cache(QStringLiteral("versions.json"), QByteArray::fromStdString(Versions_Json("kvx-1.1.0.img", "1.1.0")));
        Put_Cache(QStringLiteral("kvx-1.1.0.img"), image);
        // With no pin at the start, the first contact of this run pins the first key; that is the
        // pin the refused cases must still hold at the end.
        set.Device_Pins.clear();
        const QStringList lines = Run();
        const QString pin = settings->Pin_Of(QStringLiteral("127.0.0.1"));
        const auto configs = device->Requests_To("/api/configuration");
        if (c.accepted) {
            EXPECT_EQ(lines.count(accepted), 1) << lines.join('\n').toStdString();
            // The new pin must be that of the second key, not merely a different one.
            EXPECT_EQ(pin.toStdString(), device->Second_Identity().Pin());
            // All three configuration files arrive over the connection with the new key, so the
            // new pin is in use within the same run.
            EXPECT_EQ(configs.size(), 3u);
            EXPECT_TRUE(lines.contains(QStringLiteral("Update Configuration Network...OK")));
        } else {
            EXPECT_FALSE(lines.contains(accepted));
            EXPECT_EQ(lines.count(QStringLiteral(
                "The certificate of device 127.0.0.1 has changed, nothing was sent. To accept the new certificate remove the Pin of 127.0.0.1 from %1")
                .arg(QDir::toNativeSeparators(settings->Path()))), 1) << lines.join('\n').toStdString();
            EXPECT_EQ(pin.toStdString(), device->Identity().Pin());
            // Once the change is refused, no configuration file and thus no password goes out
            // under the unknown key.
            EXPECT_TRUE(configs.empty());
        }
        EXPECT_EQ(lines.last(), QStringLiteral("... Update Finished"));
    }
}

TEST_F(Update_Fixture, HostileFileNameInTheServerListIsIgnored)
{
    // One name climbs out of the cache folder, the other is an absolute path. Their versions are
    // above the device's 1.0.0, so it is the names and not the versions that rule them out.
    maker->Config().files["versions.json"] =
        R"({"versions":[{"file_name":"../../outside.img","version":"9.0.0"},{"file_name":"/tmp/abs.img","version":"8.0.0"}]})";
    device->Config().version = "1.0.0";
    // A Yes is ready in case the updater asks; the check that no question came up shows that the
    // entries were dropped before the user could accept them.
    ui.answers = {Answer_Yes};
    const QStringList lines = Run();
    EXPECT_TRUE(lines.contains(QStringLiteral("Read Last Version of Main Firmware...")));
    EXPECT_TRUE(ui.questions.isEmpty());
    // The one request is for the list itself; neither image was asked for.
    EXPECT_EQ(maker->Download().Requests().size(), 1u);
    EXPECT_TRUE(device->Requests_To("/api/firmware").empty());
    EXPECT_FALSE(QFile::exists(QDir(tmp.path()).filePath("outside.img")));
    EXPECT_EQ(lines.last(), QStringLiteral("... Update Finished"));
}

TEST_F(Update_Fixture, DownloadBrokenHalfwayLeavesNoFileAndFlashesNothing)
{
    device->Config().version = "1.0.0";
    // The server breaks off the transfer of the image in the middle, while the list still arrives
    // whole.
    maker->Config().cut_halfway = {"kvx-1.1.0.img"};
    ui.answers = {Answer_Yes};
    const QStringList lines = Run();
    ASSERT_GE(lines.size(), 2);
    // Only the start of the line is compared, since the reason in the brackets comes from the
    // network layer.
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("Download file kvx-1.1.0.img...Failed ["))) << lines[lines.size() - 2].toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("... Update Finished"));
    // Neither a part of the image nor a list that names it.
    EXPECT_EQ(QDir(QDir(tmp.path()).filePath("cache")).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(Device_Posts().empty());
}

TEST_F(Update_Fixture, DownloadBrokenHalfwayKeepsTheCachedFileByteEqual)
{
    // The cached list names an older version, so the image is fetched again and its transfer breaks.
    const QByteArray old_image(120000, 'o');
    // The list gives the same file name an older version, 1.0.5. The name alone therefore cannot
    // tell whether the cached image is current; the version beside it has to.
    const QByteArray old_list = QByteArray::fromStdString(Versions_Json("kvx-1.1.0.img", "1.0.5"));
    device->Config().version = "1.0.0";
    maker->Config().cut_halfway = {"kvx-1.1.0.img"};
    Put_Cache(QStringLiteral("versions.json"), old_list);
    Put_Cache(QStringLiteral("kvx-1.1.0.img"), old_image);
    ui.answers = {Answer_Yes};
    const QStringList lines = Run();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("Download file kvx-1.1.0.img...Failed [")))
        << lines.join('\n').toStdString();
    // The cached image may be replaced only after the new one has arrived completely.
    EXPECT_EQ(Read_All(Cache(QStringLiteral("kvx-1.1.0.img"))), old_image);
    // The list does not claim the new version, so the next update does not take the old image for it.
    EXPECT_EQ(Read_All(Cache(QStringLiteral("versions.json"))), old_list);
    EXPECT_EQ(QDir(QDir(tmp.path()).filePath("cache")).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no leftover
    EXPECT_TRUE(Device_Posts().empty());

    // Whole, the new image replaces the old one.
    ui.log.Clear();
    Put_Cache(QStringLiteral("versions.json"), QByteArray::fromStdString(Versions_Json("kvx-1.1.0.img", "1.0.5")));
    // From here the same download is allowed to finish; the Yes is supplied anew for this run.
    maker->Config().cut_halfway.clear();
    ui.answers = {Answer_Yes};
    const QStringList again = Run();
    // The line about deleting the old file directly precedes the finished download, and in the
    // failed run above the old file was still there at the end.
    const qsizetype at = again.indexOf(QStringLiteral("Deleting file... kvx-1.1.0.img"));
    ASSERT_GE(at, 0) << again.join('\n').toStdString();
    EXPECT_EQ(again.value(at + 1), QStringLiteral("Download file kvx-1.1.0.img...Finished"));
    EXPECT_EQ(Read_All(Cache(QStringLiteral("kvx-1.1.0.img"))), image);
}

// Unlike a transfer that breaks, an error status for the image does not end the run: the firmware
// step is reported as failed and the configuration files are still sent.
TEST_F(Update_Fixture, DownloadAnsweredWithAnErrorStatusGoesOnWithoutFlashing)
{
    device->Config().version = "1.0.0";
    maker->Config().file_status["kvx-1.1.0.img"] = 404;
    // A chunked answer carries no total length, so this also covers a download whose size is
    // unknown in advance.
    maker->Config().chunked = {"versions.json"};
    ui.answers = {Answer_Yes};
    const QStringList lines = Run();
    EXPECT_TRUE(lines.contains(QStringLiteral("Download file versions.json...Finished")));
    EXPECT_FALSE(ui.history.contains(QStringLiteral("Download file versions.json...100%")));  // chunked: no percentage
    EXPECT_TRUE(lines.contains(QStringLiteral("Read Last Version of Main Firmware...Failed [HTTP/1.1 404 Not Found]")));
    // The body of the 404 answer must not be stored under the image's name, or a later run could
    // take it for firmware.
    EXPECT_FALSE(QFile::exists(Cache("kvx-1.1.0.img")));
    EXPECT_TRUE(device->Requests_To("/api/firmware").empty());
    EXPECT_TRUE(lines.contains(QStringLiteral("Update Configuration Network...OK")));
}

TEST_F(Update_Fixture, DownloadServerWithoutTrustedCertificateEndsTheUpdate)
{
    // The download server's certificate comes from the test's own CA, so without this file the TLS
    // handshake cannot be verified.
    set.Download_CA_File.clear();  // the system store does not know the test CA
    const QStringList lines = Run();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Read Last Version of Main Firmware...Failed ["))) << lines[2].toStdString();
    // Four lines in all: the failure at index 2 is followed by the closing line alone. The update
    // stops before it contacts the device.
    EXPECT_EQ(lines.size(), 4);
    EXPECT_TRUE(device->Requests().empty());
}

TEST_F(Update_Fixture, DescriptionValuesThatWouldChangeAUrlEndTheUpdate)
{
    struct Case { std::function<void()> arrange; QString line; };
    // Each value would change the meaning of a URL put together from it: the address brings its
    // own path and query, and the end point climbs out of /api.
    const Case cases[] = {
        {[&] { desc.Ip_Device = QStringLiteral("127.0.0.1/evil?"); },
         QStringLiteral("Aborting Update, Device Address is not Valid (127.0.0.1/evil?)")},
        {[&] { desc.Operations_Sitara[2].EndPoint = QStringLiteral("/api/../admin"); },
         QStringLiteral("Aborting Update, End Point is not Valid (/api/../admin)")},
    };
    for (const Case& c : cases) {
        // Restores the description first, so that each case has one wrong value and not also that
        // of the case before.
        SetUp();
        ui.log.Clear();
        c.arrange();
        // The whole log is compared, so the refusal must be the only thing that happens between
        // the first and the last line.
        EXPECT_EQ(Run(), (QStringList{QStringLiteral("Init Update..."), c.line, QStringLiteral("... Update Finished")}));
        // Not even a ping goes out, because the values are checked before any host is contacted.
        EXPECT_TRUE(pinger->hosts.isEmpty());
        EXPECT_TRUE(device->Requests().empty());
    }
}

// Only the device files the configurator writes, from one bin folder, and the updater's own cache.
TEST_F(Update_Fixture, DescriptionPathsOutsideTheBinFolderOrTheOwnCacheEndTheUpdate)
{
    const QString secret = Join(tmp.path(), "secret.txt");
    const QString other_bin = QDir(tmp.path()).filePath(QStringLiteral("other/bin"));
    struct Case { const char* name; std::function<QString()> arrange; };  // gives the refused value
    // Each case breaks one rule: file name, folder name, one common folder, absolute path, no
    // parent steps, and a plain file that is neither a link nor a folder. Where the assignment is
    // returned, its value is the text expected in the log line.
    const Case cases[] = {
        {"any readable file", [&] { return desc.Operations_Sitara[0].FileName = secret; }},
        {"not a device file name", [&] { return desc.Operations_Sitara[1].FileName = Bin(QStringLiteral("secret.txt")); }},
        {"microcontroller file of another name", [&] { return desc.Operations_Kinetis[0].FileName = Bin(QStringLiteral("network.json")); }},
        {"a document in a folder not named bin", [&] {
             // The file name is a permitted one; it is the folder, the temporary one itself, that
             // is not called bin.
             return desc.Operations_Sitara[2].FileName = QDir(tmp.path()).filePath(QStringLiteral("network.json")); }},
        {"a second bin folder", [&] {
             // The file exists and its folder is called bin, so the only thing wrong is that the
             // other operations point to a different bin folder.
             EXPECT_TRUE(Write_All(QDir(other_bin).filePath(QStringLiteral("network.json")), "{}"));
             return desc.Operations_Sitara[2].FileName = QDir(other_bin).filePath(QStringLiteral("network.json")); }},
        {"a relative path", [&] { return desc.Operations_Sitara[2].FileName = QStringLiteral("bin/network.json"); }},
        {"through the parent folder", [&] {
             // The text begins with the bin folder, so a mere comparison of the prefix would let
             // it pass.
             return desc.Operations_Sitara[2].FileName = Bin(QStringLiteral("../network.json")); }},
        {"a symbolic link", [&] {
             // Name and folder are right, but reading the file would give the content of
             // secret.txt. The description already names this path, so only the file behind it is
             // exchanged.
             EXPECT_TRUE(QFile::remove(Bin(QStringLiteral("network.json"))));
             EXPECT_TRUE(QFile::link(secret, Bin(QStringLiteral("network.json"))));
             return Bin(QStringLiteral("network.json")); }},
        {"a folder", [&] {
             // The permitted name now belongs to a folder, which has no content to send.
             EXPECT_TRUE(QFile::remove(Bin(QStringLiteral("mqttBroker.json"))));
             EXPECT_TRUE(QDir().mkpath(Bin(QStringLiteral("mqttBroker.json"))));
             return Bin(QStringLiteral("mqttBroker.json")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(Write_All(secret, "secret"));
        ui.log.Clear();
        // The arrangement must run before the update and is therefore not put into the comparison
        // below.
        const QString value = c.arrange();
        EXPECT_EQ(Run(), (QStringList{QStringLiteral("Init Update..."),
                                      QStringLiteral("Aborting Update, FileName is not Valid (%1)").arg(value),
                                      QStringLiteral("... Update Finished")}));
        EXPECT_TRUE(pinger->hosts.isEmpty());
        EXPECT_TRUE(device->Requests().empty());
        EXPECT_TRUE(maker->Download().Requests().empty());
        // Clears away the link and the folder, so that they do not stand in the way when files of
        // these names are needed again. QFile::remove deletes the link and not its target. It
        // cannot delete a folder, hence the second call, which does nothing when the path is an
        // ordinary file.
        QFile::remove(Bin(QStringLiteral("network.json")));
        QDir(Bin(QStringLiteral("mqttBroker.json"))).removeRecursively();
    }

    // A cache folder other than the updater's own, also an empty one.
    for (const QString& foreign : {Join(tmp.path(), "foreign") + QDir::separator(), QDir::rootPath(), QString()}) {
        SCOPED_TRACE(foreign.toStdString());
        SetUp();
        ui.log.Clear();
        desc.PathFirmwareSitara = foreign;
        EXPECT_EQ(Run(), (QStringList{QStringLiteral("Init Update..."),
                                      QStringLiteral("Aborting Update, PathFirmwareSitara is not Valid (%1)").arg(foreign),
                                      QStringLiteral("... Update Finished")}));
        EXPECT_TRUE(device->Requests().empty());
        EXPECT_TRUE(maker->Download().Requests().empty());
    }

    // The own folder written another way, and missing device files, are accepted.
    SetUp();
    ui.log.Clear();
    // The path is compared after it was resolved: x/../cache leads to cache, even though x does
    // not exist and the closing slash is absent.
    desc.PathFirmwareSitara = QDir(tmp.path()).filePath(QStringLiteral("x/../cache"));
    // A missing file is no reason to refuse the description. It is reported at its own upload, and
    // the one after it still succeeds.
    ASSERT_TRUE(QFile::remove(Bin(QStringLiteral("mqttClientConverter.json"))));
    const QStringList lines = Run();
    EXPECT_TRUE(lines.contains(QStringLiteral("Update Configuration MQTT Client...File Not Found (%1)").arg(Bin("mqttClientConverter.json"))));
    EXPECT_TRUE(lines.contains(QStringLiteral("Update Configuration Network...OK")));
}
